#include "common/ui/textbox.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // After the user's own edit the limit is back to the typing limit, or to
    // the length of a longer text the program wrote, so it can only shrink.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (typingLimit_ > 0)
            setMaxLength(qMax(typingLimit_, int(text.size())));
    });
}

void TextBox::setProgramText(const QString& text)
{
    if (text == this->text())
        return;
    // One change: the limit never cuts the new text nor the text it
    // replaces (shrinking it under a longer text would be a change of its
    // own). The change handling may nest further writes, so the limit
    // follows whatever the box holds afterwards.
    if (typingLimit_ > 0)
        setMaxLength(qMax(typingLimit_, int(qMax(text.size(), this->text().size()))));
    setText(text);
    if (typingLimit_ > 0)
        setMaxLength(qMax(typingLimit_, int(this->text().size())));
}

void TextBox::setTypingLimit(int characters)
{
    typingLimit_ = characters;
    setMaxLength(characters > 0 ? qMax(characters, int(text().size())) : 32767);
}

void TextBox::selectRange(int start, int length)
{
    start = qBound(0, start, int(text().size()));
    length = qBound(0, length, int(text().size()) - start);
    setSelection(start, length);
}

void TextBox::selectWholeText() { selectRange(0, text().trimmed().size()); }

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const bool resumed = focusSuspended_ && isWindowSwitch(event->reason());
    focusSuspended_ = false;
    if (!resumed)
        emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (isWindowSwitch(event->reason())) {
        focusSuspended_ = true;
        return;
    }
    emit lostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (keyDownHandler && keyDownHandler(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit mousePressed();
}
