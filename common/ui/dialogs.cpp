#include "dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case BoxIcon::None: qtIcon = QMessageBox::NoIcon; break;
    case BoxIcon::Exclamation: qtIcon = QMessageBox::Warning; break;
    case BoxIcon::Information: qtIcon = QMessageBox::Information; break;
    case BoxIcon::Stop: qtIcon = QMessageBox::Critical; break;
    }
    QMessageBox box(qtIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {
struct OpenBox {
    explicit OpenBox(int& count) : count_(count) { ++count_; }
    ~OpenBox() { --count_; }
    int& count_;
};
}  // namespace

void ModalGate::message(const QString& text, const QString& title, BoxIcon icon)
{
    OpenBox open(open_);
    dialogs_.message(parent_, text, title, icon);
}

std::optional<QString> ModalGate::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    OpenBox open(open_);
    return dialogs_.input(parent_, prompt, title, defaultText);
}
