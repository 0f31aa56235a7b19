// The editor window of elcal-notepad: one plain-text document.
//
// Besides the usual File and Edit menus it applies keystroke strings (see
// keystrokes.h) sent by the calculators. Typing rule: a string is inserted
// at the caret (a selection is left alone, never replaced) and each string
// is one undo step. A backspace deletes only characters typed by the
// current typing session, right before the caret: a session begins when the
// window is activated for typing and ends as soon as the document or the
// caret is changed by anything else (the user, Undo, New, Open). So a "{BS}"
// at the start of a session deletes nothing, while within a paste a report
// line may still take back the line break typed before it.
//
// Document identity: every document gets a random identity, and a new one
// when it is replaced (New, Open); saving keeps it. A calculator types only
// into the document it started the editor with.
//
// Recovery: with a RecoveryStore the window keeps a copy of the unsaved
// text on disk, written at most recoveryDelayMs after a change and removed
// once the document is saved or its changes discarded. At the start it
// offers the copy an editor that is gone left behind, in a window-modal box
// that does not stop the event loop, so pastes are served while it asks;
// accepted, the recovered text goes before whatever was typed meanwhile.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QPrinter;
class QTimer;
class RecoveryStore;

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotepadWindow(QWidget* parent = nullptr);
    ~NotepadWindow() override;

    QPlainTextEdit* editor() const { return editor_; }
    const QString& documentId() const { return documentId_; }

    // False (with the reason in *error) for a refused string, which
    // changes nothing.
    bool applyKeys(const QString& keys, QString* error = nullptr);
    // Raises and activates the window and begins a typing session.
    void activateForTyping();
    void beginTypingSession() { runStart_.reset(); }

    // Empty while the document has no file.
    QString filePath() const { return filePath_; }
    bool openFile(const QString& path, QString* error = nullptr);
    // Atomic: on any failure the file keeps its old content and the
    // document stays unsaved.
    bool saveFile(const QString& path, QString* error = nullptr);
    void newDocument();
    void print(QPrinter& printer) const;

    // The file a Save As writes: the chosen name, with ".txt" added when the
    // file name has no extension and the text filter is chosen.
    static QString savePath(const QString& chosen, const QString& nameFilter);
    static QString textFilter();

    // Asked before unsaved text would be lost: Save, Discard or Cancel.
    std::function<QMessageBox::StandardButton()> askToSave;

    // Keeps recovery copies from now on.
    void keepRecoveryCopies(std::unique_ptr<RecoveryStore> store);
    // Takes over the copy of an editor that is gone, if any, and asks
    // whether to recover it; returns at once.
    void offerRecovery();
    // The question being asked, empty when none.
    QString recoveryQuestion() const;
    // Answers the open question as the user would; false when none is open.
    bool answerRecovery(bool recover);
    static constexpr int recoveryDelayMs = 500;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateTitle();
    void replaceDocumentId();
    bool maybeSave();
    void fileNew();
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void filePrint();
    void showError(const QString& text);
    void scheduleRecoveryCopy();
    void writeRecoveryCopy();
    void takeRecoveryAnswer(bool recover);

    QPlainTextEdit* editor_;
    QString filePath_;
    QString documentId_;
    // Start of the characters typed by the current session that end at the
    // caret; none outside a session.
    std::optional<int> runStart_;
    bool applying_ = false;

    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* recoveryTimer_;
    QString offeredText_;  // taken over, not yet answered
    QPointer<QMessageBox> recoveryOffer_;
    bool warnedAboutRecovery_ = false;
};
