#include "common/ui/dialogs.h"

#include "common/window/dialogplacement.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// A box centred over its main window by its outer frame, as the About box
// is. It is placed as it shows, once it has taken its final size, and again
// when the window manager has framed it.
template <typename Box>
class CentredBox final : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* event) override
    {
        Box::showEvent(event);
        if (const QWidget* parent = this->parentWidget())
            centreOverMainWindow(this, parent->window());
    }
};

}  // namespace

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case BoxIcon::None: qtIcon = QMessageBox::NoIcon; break;
    case BoxIcon::Exclamation: qtIcon = QMessageBox::Warning; break;
    case BoxIcon::Information: qtIcon = QMessageBox::Information; break;
    case BoxIcon::Stop: qtIcon = QMessageBox::Critical; break;
    }
    CentredBox<QMessageBox> box(qtIcon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // texts may name files
    box.exec();
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    CentredBox<QInputDialog> box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // A window manager draws the title in a bold font between its icon and
    // buttons and cuts it when the box is narrow: room for all of it. The
    // box takes its width from its layout, so the text field is widened.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int titleBarButtons = 160;
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + titleBarButtons;
    if (auto* field = box.findChild<QLineEdit*>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(width - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

SaveAnswer QtDialogs::askToSave(QWidget* parent, const QString& text, const QString& title)
{
    CentredBox<QMessageBox> box(QMessageBox::Warning, title, text,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    return answer == QMessageBox::Save ? SaveAnswer::Save
           : answer == QMessageBox::Discard ? SaveAnswer::Discard
                                            : SaveAnswer::Cancel;
}

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                               const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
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

void ModalGate::message(const msg::Message& m)
{
    message(QString::fromStdString(m.text), QString::fromStdString(m.title), m.icon);
}

std::optional<QString> ModalGate::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    OpenBox open(open_);
    return dialogs_.input(parent_, prompt, title, defaultText);
}
