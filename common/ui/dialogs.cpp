#include "common/ui/dialogs.h"

#include "common/window/dialogplacement.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QSpacerItem>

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

// Widens a box's layout to what its title needs: the box then takes that
// width whatever its own size rules (a message box sets its size anew as it
// shows, from its layout; an input box keeps to its layout's sizes). An
// input box lays itself out when first asked for its size.
void makeRoomForTitle(QDialog& box)
{
    box.minimumSizeHint();
    QLayout* layout = box.layout();
    if (!layout)
        return;
    const QMargins margins = layout->contentsMargins();
    const int width = titleBarWidth(box.windowTitle(), box.font()) - margins.left() - margins.right();
    auto* strut = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(strut);
}

}  // namespace

int titleBarWidth(const QString& title, const QFont& font)
{
    QFont titleFont = font;
    titleFont.setBold(true);
    constexpr int iconAndButtons = 160;
    return QFontMetrics(titleFont).horizontalAdvance(title) + iconAndButtons;
}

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
    makeRoomForTitle(box);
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
    makeRoomForTitle(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                                           const QString& filters)
{
    CentredBox<QFileDialog> box(parent, title, folder);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setNameFilters(filters.split(QLatin1Char('\n')));
    // Wide enough for the name, size and date columns.
    box.resize(box.sizeHint().expandedTo(QSize(box.fontMetrics().averageCharWidth() * 100, 0)));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return box.selectedFiles().constFirst();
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

std::optional<QString> ModalGate::openFile(const QString& title, const QString& folder, const QString& filters)
{
    OpenBox open(open_);
    return dialogs_.openFile(parent_, title, folder, filters);
}
