// Single-line text box of the calculators' input fields.
//
// A QLineEdit with the event model the windows are built on:
// - gotFocus / lostFocus fire when the user or the program moves the focus,
//   not when the whole window is deactivated by a modal box or a popup;
// - a key-down handler sees each key first and may consume it;
// - setProgramText writes a text as the program does: the change handling
//   (textChanged) runs at once, writing the text already shown runs nothing,
//   and the text is never cut to the length limit, which only limits typing.
#pragma once

#include <QLineEdit>
#include <functional>

class QKeyEvent;

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setProgramText(const QString& text);
    // Longest text the user can type; 0 means no limit.
    void setTypingLimit(int characters);
    int typingLimit() const { return typingLimit_; }
    // Selects from start for length characters.
    void selectRange(int start, int length);
    // Selects the whole text without its leading and trailing blanks.
    void selectWholeText();

    // Returns true when the key is consumed.
    std::function<bool(QKeyEvent*)> keyDownHandler;

signals:
    void gotFocus();
    void lostFocus();
    void mousePressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int typingLimit_ = 0;
    bool focusSuspended_ = false;
};
