// A window that prints lines as a form does: cls clears the surface, each
// print writes one line below the last. Each time it becomes the active
// window it is placed (centred on the screen unless the window says
// otherwise), cleared and printed afresh, so covering and activating it
// again shows its text once; losing the activation closes it, as do its OK
// button and Escape. The disclaimers of both programs and lumora's How-to
// window are such pages. A screen reader reads the page's text as the
// window's description, printed once already as the window shows.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPushButton;

struct PrintedLine {
    QString text;
    QFont font;
    QColor colour;
};

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    // The lines on the surface, top to bottom.
    const QList<PrintedLine>& printed() const { return printed_; }

    QPushButton* Command3 = nullptr;

protected:
    // Client area and the OK button's place, in twips.
    PrintWindow(QWidget* parent, const char* name, int widthTwips, int heightTwips, QRect okTwips,
                const QString& okCaption);
    virtual void printText() = 0;
    // Where the window goes each time it becomes active.
    virtual void place();
    void cls();
    void print(const QString& text, const QFont& font, const QColor& colour = Qt::black);
    // The first line's top, and lines a line spacing apart instead of a
    // font height (the two differ by the leading of some sizes).
    void setPrintLayout(int top, bool lineSpacing);

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void printPage();

    QList<PrintedLine> printed_;
    int top_ = 0;
    bool lineSpacing_ = false;
};

// A printed page's body font: the captions' font at that size, regular.
QFont printFont(double points);
