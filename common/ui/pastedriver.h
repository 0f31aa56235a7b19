// "Paste to Notepad": a series of reports typed into one editor window.
//
// The first paste shows the paste panel, asks for a job name, starts the
// editor and types the job header; every paste then takes the item name
// (asking for it while the name box is untouched and Prompt is ticked),
// activates the editor, types a blank line, the item heading and the
// item's block, returns to the calculator, warns about the editor's
// capacity and focuses the name box. When the editor's document is gone
// the series restarts once (new job name, after-restart header): in the
// same editor when the user made a new document there with File > New,
// else in a new editor. When no editor can be started or reached, pasting
// is disabled for the run. The editor is the one this driver's platform
// started: a save there keeps it the target, while a closed editor or a
// replaced document (File > New, File > Open) ends the series, and the
// next paste restarts.
//
// All texts are keystroke strings; job and item names typed by the user
// are escaped, so they arrive as typed. Every box goes through the main
// window's ModalGate.
#pragma once

#include "common/ui/dialogs.h"
#include "common/core/pastesettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class NotepadPlatform;
class QAbstractButton;
class QPushButton;
class QWidget;
class TextBox;

// The controls of the paste panel on the main window.
struct PastePanel {
    QWidget* frame = nullptr;  // holds the name box and the check box
    TextBox* nameBox = nullptr;
    QAbstractButton* prompt = nullptr;
    QPushButton* cmdPrint = nullptr;
};

class PasteDriver {
public:
    PasteDriver(PasteSettings settings, ModalGate& gate, NotepadPlatform& notepad, PastePanel panel,
                QWidget* mainWindow);

    // The click of CmdPrint, with the item's block already built.
    void paste(const QString& blockKeys);

    int pasteCount() const { return pasteCount_; }
    const QString& jobName() const { return jobName_; }
    const QString& itemName() const { return itemName_; }
    const QString& notepadTitle() const { return notepadTitle_; }
    bool disabled() const { return disabled_; }

    // The clock of the job header's date (tests).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }


private:
    QString askJobName();
    bool activateWithFallback();
    // In a new editor, or in the new document of the same one when
    // followNewDocument and the user made one there.
    bool startWithHeader(const std::function<std::vector<std::string>(const std::string&, const std::string&)>& header,
                         bool followNewDocument = false);
    bool typeItem(const QString& blockKeys);
    void takeItemName();
    void warnAboutCapacity();
    void startFailure();

    PasteSettings settings_;
    ModalGate& gate_;
    NotepadPlatform& notepad_;
    PastePanel panel_;
    QWidget* mainWindow_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };

    int pasteCount_ = 0;
    QString jobName_ = QStringLiteral("No name");
    QString itemName_;
    QString notepadTitle_ = QStringLiteral("Notepad - (Untitled)");
    bool disabled_ = false;
};
