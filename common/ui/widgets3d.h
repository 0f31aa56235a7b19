// Bevelled 3-D controls on the grey window background, and layout helpers.
//
// Frame3D carries its caption in the top border and holds child controls
// placed relative to its own top-left corner. Option button, check box and
// command button are the Qt buttons with the calculators' fonts and colours;
// Panel3D is the sunken status line. Every control exposes its caption as
// the property "text". Positions come in twips (15 twips per pixel).
#pragma once

#include "common/core/placement.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

namespace ui3d {

using placement::twipsPerPixel;
inline int px(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / twipsPerPixel; }
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// A colour written &H00BBGGRR.
inline QColor bgr(unsigned value) { return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff); }

inline const QColor windowGrey = bgr(0xC0C0C0);
inline const QColor shadowGrey = bgr(0x808080);

// Sans font of the captions at the given point size.
QFont uiFont(double points);

// The calculators' own colours for a window and everything in it, whatever
// the desktop's theme: grey surfaces, black text, `base` behind text boxes,
// lists and option discs.
void setWindowColours(QWidget* window, const QColor& base = Qt::white);

// Fills a widget's background with a colour of its own.
void fillWith(QWidget* widget, const QColor& colour);

// Sets the text colour of a control (labels, buttons, lists, panels).
void setTextColour(QWidget* widget, const QColor& colour);
QColor textColour(const QWidget* widget);

// Draws a caption's raised 3-D text: a light copy below and right of it.
void drawRaisedText(QWidget* widget, const QRect& textRect, const QString& text, Qt::Alignment align, int style);

// Draws a bevel: light top-left, dark bottom-right (raised) or the reverse.
void drawBevel(class QPainter& painter, const QRect& rect, bool raised);

class Frame3D : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int textStyle READ textStyle WRITE setTextStyle)
public:
    explicit Frame3D(const QString& caption, QWidget* parent = nullptr);
    QString text() const { return caption_; }
    void setText(const QString& caption);
    // The control takes the caption, without its surrounding blanks, as its
    // accessible name, now and after every caption change (a screen reader
    // announces "Room Length").
    void labels(QWidget* control);
    int textStyle() const { return textStyle_; }
    void setTextStyle(int style);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    int textStyle_ = 0;
    QList<QPointer<QWidget>> labelled_;
};

// The 3-D text style of a caption: 0 flat, 1 raised, 2 raised heavier
// (the controls mark the focus with it).
//
// Within an option group (the option buttons of one parent) only the
// selected button is a tab stop, whoever selected it: the user, the program
// or a change of another option.
class OptionButton3D : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(int textStyle READ textStyle WRITE setTextStyle)
public:
    explicit OptionButton3D(const QString& caption, QWidget* parent = nullptr);
    int textStyle() const { return textStyle_; }
    void setTextStyle(int style);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTabStops();
    int textStyle_ = 0;
};

class CheckBox3D : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox3D(const QString& caption, QWidget* parent = nullptr);
};

class CommandButton3D : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int textStyle READ textStyle WRITE setTextStyle)
public:
    explicit CommandButton3D(const QString& caption, QWidget* parent = nullptr);
    int textStyle() const { return textStyle_; }
    void setTextStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Enter clicks, like Space

private:
    int textStyle_ = 0;
};

// Sunken panel with one line of text (the status line); one that takes the
// focus shows a focus frame inside its edge while it has it.
class Panel3D : public QLabel {
    Q_OBJECT
public:
    explicit Panel3D(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A widget of the given class, named, placed in twips.
template <typename W, typename... Args>
W* place(QWidget* parent, const char* name, QRect rect, Args&&... args)
{
    W* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(rect);
    return w;
}

// A straight line of the windows (a divider, a rule): a filled strip.
inline QWidget* line(QWidget* parent, const char* name, QRect rect, const QColor& colour)
{
    QWidget* w = place<QWidget>(parent, name, rect);
    fillWith(w, colour);
    return w;
}

}  // namespace ui3d
