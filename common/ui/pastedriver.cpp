#include "pastedriver.h"

#include "keystrokes.h"
#include "notepaddriver.h"
#include "textbox.h"
#include "widgets3d.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
#include <QPushButton>

namespace {

const QString fallbackTitle = QStringLiteral("Untitled - Notepad");
const QString newLineKeys = QStringLiteral("^{END}{ENTER}");

QString escaped(const QString& userText)
{
    return QString::fromStdString(keys::escapeLiteral(userText.toStdString()));
}

// The disabled button keeps the window's grey face and shows its caption in
// the disabled text colour: the desktop's disabled colours may be anything
// against the calculators' own grey, a blank block on some.
void showDisabled(QPushButton* button)
{
    QPalette palette = button->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (const auto colourRole = QPalette::ColorRole(role); colourRole != QPalette::NoRole)
            palette.setColor(QPalette::Disabled, colourRole, palette.color(QPalette::Active, colourRole));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ui3d::shadowGrey);
    button->setPalette(palette);
}

}  // namespace

QString PasteDriver::separator() { return QString(66, u'=') + QStringLiteral("{ENTER}"); }

PasteSettings PasteSettings::ohmfall()
{
    PasteSettings s;
    s.itemNameAtStart = QStringLiteral("01");
    s.itemPrompt = QStringLiteral("Please type a Feeder name or number.");
    s.itemPromptTitle = QStringLiteral("Feeder name or number ?");
    s.itemHeading = [](const QString& item) {
        return QStringLiteral("^{END}Feeder - ") + item + QStringLiteral("{ENTER}");
    };
    s.firstStartHeader = [](const QString& job, const QString& date) {
        return QStringList{
            QStringLiteral("Voltage Drop Calculations for ") + job + QStringLiteral("{ENTER}"),
            QStringLiteral("Date: ") + date + QStringLiteral("{ENTER}"),
            PasteDriver::separator(),
            QStringLiteral("The Minimum Conduit Size data is based a 40 percent fill, average{ENTER}"),
            QStringLiteral("cable dimensions. Verify with data for the actual cable used.{ENTER}"),
            PasteDriver::separator(),
        };
    };
    s.restartHeader = [](const QString& job, const QString& date) {
        return QStringList{
            QStringLiteral("Voltage Drop Calculations for ") + job + QStringLiteral(" Date: ") + date +
                QStringLiteral("{ENTER}"),
            PasteDriver::separator(),
        };
    };
    s.firstWarning = {40, QStringLiteral("Please Consider printing your work."), QStringLiteral("Ohmfall"),
                      BoxIcon::Exclamation};
    s.secondWarning = {60,
                       QStringLiteral("Printing your work is strongly recommended.\n"
                                      "The Notepad application has limited capacity"),
                       QStringLiteral("Ohmfall"), BoxIcon::Stop};
    s.productName = QStringLiteral("Ohmfall");
    s.defaultTitle = QStringLiteral("ohmfall");
    return s;
}

PasteSettings PasteSettings::lumora()
{
    PasteSettings s;
    s.itemNameAtStart = QStringLiteral("001");
    s.itemPrompt = QStringLiteral("Please type a room name or number.");
    s.itemPromptTitle = QStringLiteral("Room name or number ?");
    s.itemHeading = [](const QString& item) { return QStringLiteral("Room - ") + item + QStringLiteral("{ENTER}"); };
    s.firstStartHeader = [](const QString& job, const QString& date) {
        return QStringList{
            QStringLiteral("Lighting Calculations for ") + job + QStringLiteral(" Date: ") + date +
                QStringLiteral("{ENTER}"),
            PasteDriver::separator(),
        };
    };
    s.restartHeader = s.firstStartHeader;
    s.defaultTitle = QStringLiteral("lumora");
    s.firstWarning = {50, QStringLiteral("Please Consider printing your work."), s.defaultTitle, BoxIcon::None};
    s.secondWarning = {101,  // more than 100
                       QStringLiteral("Printing your work is strongly recommended. "
                                      "The Notepad application has limited capacity"),
                       s.defaultTitle, BoxIcon::None};
    s.productName = QStringLiteral("Lumora");
    return s;
}

PasteDriver::PasteDriver(PasteSettings settings, ModalGate& gate, NotepadPlatform& notepad, PastePanel panel,
                         QWidget* mainWindow)
    : settings_(std::move(settings)), gate_(gate), notepad_(notepad), panel_(panel), mainWindow_(mainWindow),
      itemName_(settings_.itemNameAtStart)
{
}

void PasteDriver::paste(const QString& blockKeys)
{
    if (disabled_)
        return;
    // The block is built by the program; a malformed one is its bug, shown
    // instead of being typed halfway.
    const auto parsed = keys::parseKeys(blockKeys.toStdString());
    if (const auto* failure = std::get_if<keys::ParseError>(&parsed)) {
        gate_.message(QStringLiteral("The report cannot be typed: ") + QString::fromStdString(failure->message),
                      settings_.defaultTitle, BoxIcon::Stop);
        return;
    }

    if (pasteCount_ == 0) {
        panel_.frame->show();
        panel_.nameBox->show();
        panel_.prompt->show();
        panel_.cmdPrint->setText(QStringLiteral("Paste to Notepad-Untitled"));
        jobName_ = askJobName();
        if (!startWithHeader(settings_.firstStartHeader)) {
            startFailure();
            return;
        }
    }
    takeItemName();
    if (!typeItem(blockKeys)) {
        // The editor is gone: one restart in a new editor, then give up.
        pasteCount_ = 0;
        jobName_ = askJobName();
        if (!startWithHeader(settings_.restartHeader) || !typeItem(blockKeys)) {
            startFailure();
            return;
        }
    }
    notepad_.returnTo(mainWindow_);
    warnAboutCapacity();
    ++pasteCount_;
    panel_.nameBox->setFocus();
    panel_.nameBox->selectWholeText();
}

QString PasteDriver::askJobName()
{
    return gate_.input(QStringLiteral("Please type a job name or number."), QStringLiteral("Job Name ?"), jobName_)
        .value_or(QString());
}

bool PasteDriver::activateWithFallback()
{
    if (notepad_.activate(notepadTitle_))
        return true;
    if (notepadTitle_ == fallbackTitle)
        return false;
    notepadTitle_ = fallbackTitle;
    return notepad_.activate(notepadTitle_);
}

bool PasteDriver::startWithHeader(const std::function<QStringList(const QString&, const QString&)>& header)
{
    if (!notepad_.start() || !activateWithFallback())
        return false;
    if (!notepad_.typeKeys(QString()) || !notepad_.typeKeys(newLineKeys))
        return false;
    const QString date = QLocale::system().toString(clock_(), QLocale::ShortFormat);
    for (const QString& line : header(escaped(jobName_), escaped(date)))
        if (!notepad_.typeKeys(line))
            return false;
    return true;
}

void PasteDriver::takeItemName()
{
    if (panel_.nameBox->text() == itemName_ && panel_.prompt->isChecked()) {
        itemName_ = gate_.input(settings_.itemPrompt, settings_.itemPromptTitle, itemName_).value_or(QString());
        panel_.nameBox->setProgramText(itemName_);
    }
    itemName_ = panel_.nameBox->text();
}

bool PasteDriver::typeItem(const QString& blockKeys)
{
    return notepad_.activate(notepadTitle_) && notepad_.typeKeys(QString()) && notepad_.typeKeys(newLineKeys) &&
           notepad_.typeKeys(settings_.itemHeading(escaped(itemName_))) && notepad_.typeKeys(blockKeys);
}

void PasteDriver::warnAboutCapacity()
{
    const CapacityWarning& first = settings_.firstWarning;
    const CapacityWarning& second = settings_.secondWarning;
    if (pasteCount_ == first.count)
        gate_.message(first.text, first.title, first.icon);
    if (pasteCount_ >= second.count)
        gate_.message(second.text, second.title, second.icon);
}

void PasteDriver::startFailure()
{
    // Names the editor program really looked for, and where.
    const QFileInfo program(notepad_.program());
    gate_.message(QStringLiteral("An unexpected error occurred while trying to activate the Notepad application "
                                 "(it may be installed in a non-typical directory). Please verify the location "
                                 "of the ") +
                      program.fileName() + QStringLiteral(" file in ") +
                      QDir::toNativeSeparators(program.absolutePath()) + QStringLiteral(" end restart the ") +
                      settings_.productName + QStringLiteral(" to enable pasting."),
                  settings_.defaultTitle, BoxIcon::None);
    const QRect failurePlace = ui3d::twipRect(0, settings_.failureTop, 0, settings_.failureHeight);
    QRect geometry = panel_.cmdPrint->geometry();
    geometry.moveTop(failurePlace.top());
    geometry.setHeight(failurePlace.height());
    panel_.cmdPrint->setGeometry(geometry);
    panel_.frame->hide();
    panel_.nameBox->hide();
    panel_.prompt->hide();
    panel_.cmdPrint->setText(QStringLiteral("Paste to Notepad"));
    panel_.cmdPrint->setEnabled(false);
    showDisabled(panel_.cmdPrint);
    disabled_ = true;
}
