// The How-to and read-me windows: fixed, not modal, owned by the main
// window. Each time one becomes the active window it moves to the centre of
// the screen, clears its surface and prints its text afresh from the
// top-left corner; losing the activation closes it, as do its OK button and
// Escape (the How-to window also closes on a click into it).
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>

class QPushButton;

struct PrintedLine {
    QString text;
    QFont font;
    QColor colour;
};

// A window that prints lines as a form does: cls clears the surface, each
// print writes one line below the last.
class PrintWindow : public QDialog {
    Q_OBJECT
public:
    // The lines on the surface, top to bottom.
    const QList<PrintedLine>& printed() const { return printed_; }

    QPushButton* Command3 = nullptr;

protected:
    // Client area and the OK button's place, in twips.
    PrintWindow(QWidget* parent, const char* name, int widthTwips, int heightTwips, QRect okTwips);
    virtual void printText() = 0;
    void cls();
    void print(const QString& text, const QFont& font, const QColor& colour = Qt::black);

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centreOnScreen();

    QList<PrintedLine> printed_;
};

// Form Howto: the numbered instructions.
class HowToWindow final : public PrintWindow {
    Q_OBJECT
public:
    explicit HowToWindow(QWidget* parent);

protected:
    void printText() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Form Discl: the disclaimer under a red line.
class ReadMeWindow final : public PrintWindow {
    Q_OBJECT
public:
    explicit ReadMeWindow(QWidget* parent);

    QWidget* Line1 = nullptr;

protected:
    void printText() override;
};

// Opens the window of mainWindow (made on first use), or brings it to the
// front when it is open.
void showHowTo(QWidget* mainWindow);
void showReadMe(QWidget* mainWindow);
