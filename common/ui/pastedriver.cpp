/*
 * Turns each paste into a fixed sequence of keystroke strings for the editor, stopping at the
 * first one that fails. pasteCount_ steers the sequence: at zero the job header has to be typed
 * first, and a failed item sets it back to zero so that the header is typed again. The title that
 * worked at the start is kept in notepadTitle_ and reused for each item. A second failure, or a
 * failed first start, ends in startFailure(), which sets disabled_ for the rest of the driver's
 * life.
 */
#include "common/ui/pastedriver.h"

#include "common/core/keystrokes.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/qtext.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPalette>
#include <QPushButton>

namespace {

const QString fallbackTitle = QStringLiteral("Untitled - Notepad");
// Goes to the end of the document before the new line, so a report is added after the existing
// text wherever the user left the cursor.
const QString newLineKeys = QStringLiteral("^{END}{ENTER}");

// For plain text only, here the names and the date. The block, the headings and the header lines
// are keystroke strings already, and escaping them would type their key codes as text.
std::string escaped(const QString& userText) { return keys::escapeLiteral(ss(userText)); }



// The disabled button keeps the window's grey face and shows its caption in
// the disabled text colour: the desktop's disabled colours may be anything
// against the calculators' own grey, a blank block on some.
void showDisabled(QPushButton* button)
{
    QPalette palette = button->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (const auto colourRole = QPalette::ColorRole(role); colourRole != QPalette::NoRole)
            palette.setColor(QPalette::Disabled, colourRole, palette.color(QPalette::Active, colourRole));
    // Has to follow the loop, which would otherwise overwrite this colour with the active one.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ui3d::shadowGrey);
    button->setPalette(palette);
}

}  // namespace

PasteDriver::PasteDriver(PasteSettings settings, ModalGate& gate, NotepadPlatform& notepad, PastePanel panel,
                         QWidget* mainWindow)
    : settings_(std::move(settings)), gate_(gate), notepad_(notepad), panel_(panel), mainWindow_(mainWindow),
      itemName_(qs(settings_.itemNameAtStart))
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
                      qs(settings_.defaultTitle), BoxIcon::Stop);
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
        // The document is gone: one restart, then give up.
        pasteCount_ = 0;
        jobName_ = askJobName();
        // The restart types the whole block again from its beginning, under a new header, even if
        // part of it had been typed before the failure.
        if (!startWithHeader(settings_.restartHeader, true) || !typeItem(blockKeys)) {
            startFailure();
            return;
        }
    }
    notepad_.returnTo(mainWindow_);
    // Runs before the count goes up, so it sees the pastes finished before this one: a warning
    // count of 3 is reached at the fourth paste. After a restart the count begins again at zero.
    warnAboutCapacity();
    ++pasteCount_;
    panel_.nameBox->setFocus();
    panel_.nameBox->selectWholeText();
}

QString PasteDriver::askJobName()
{
    // The last name is offered as the default. When the box returns no value the name becomes
    // empty, and the header is typed all the same.
    return gate_.input(QStringLiteral("Please type a job name or number."), QStringLiteral("Job Name ?"), jobName_)
        .value_or(QString());
}

bool PasteDriver::activateWithFallback()
{
    // Tries the current title, then the fallback once. The fallback stays in notepadTitle_ even if
    // it fails too, so later calls make a single attempt.
    if (notepad_.activate(notepadTitle_))
        return true;
    if (notepadTitle_ == fallbackTitle)
        return false;
    notepadTitle_ = fallbackTitle;
    return notepad_.activate(notepadTitle_);
}

bool PasteDriver::startWithHeader(
    const std::function<std::vector<std::string>(const std::string&, const std::string&)>& header,
    bool followNewDocument)
{
    // start() runs only when following was not asked for or did not succeed; a followed document
    // keeps the same editor.
    if (!(followNewDocument && notepad_.followNewDocument()) && !notepad_.start())
        return false;
    if (!activateWithFallback())
        return false;
    if (!notepad_.typeKeys(QString()) || !notepad_.typeKeys(newLineKeys))
        return false;
    const QString date = QLocale::system().toString(clock_(), QLocale::ShortFormat);
    for (const std::string& line : header(escaped(jobName_), escaped(date)))
        if (!notepad_.typeKeys(qs(line)))
            return false;
    return true;
}

void PasteDriver::takeItemName()
{
    // A box that differs from the last item name was edited by the user and is taken without
    // asking: after "R1", typing "R2" skips the question, while leaving "R1" brings it up if the
    // prompt is ticked.
    if (panel_.nameBox->text() == itemName_ && panel_.prompt->isChecked()) {
        itemName_ = gate_.input(qs(settings_.itemPrompt), qs(settings_.itemPromptTitle), itemName_).value_or(QString());
        panel_.nameBox->setProgramText(itemName_);
    }
    itemName_ = panel_.nameBox->text();
}

bool PasteDriver::typeItem(const QString& blockKeys)
{
    // The order matters: each step runs only if the one before succeeded, so no heading or block
    // is typed into an editor that was not activated.
    return notepad_.activate(notepadTitle_) && notepad_.typeKeys(QString()) && notepad_.typeKeys(newLineKeys) &&
           notepad_.typeKeys(qs(settings_.itemHeading(escaped(itemName_)))) && notepad_.typeKeys(blockKeys);
}

void PasteDriver::warnAboutCapacity()
{
    const CapacityWarning& first = settings_.firstWarning;
    const CapacityWarning& second = settings_.secondWarning;
    // The first warning appears at one exact count, the second at every paste from its count on.
    if (pasteCount_ == first.count)
        gate_.message(first.message);
    if (pasteCount_ >= second.count)
        gate_.message(second.message);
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
                      qs(settings_.productName) + QStringLiteral(" to enable pasting."),
                  qs(settings_.defaultTitle), BoxIcon::None);
    // Only the top and the height are used, so the button keeps its left edge and width.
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
