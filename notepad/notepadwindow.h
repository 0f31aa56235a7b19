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
// For a screen reader the text area is named "Text" and described by the
// document's name, with ", unsaved changes" while it has them.
//
// Line length: no string typed, file opened or text pasted may leave a
// line longer than maxLineLength characters; it is refused whole (only
// typing by hand goes past it). The window lays a line out whole each time
// it draws it, so that longer lines cost time in proportion.
//
// Document identity: every document gets a random identity, and a new one
// when it is replaced (New, Open) or its window closed; saving keeps it. A
// calculator types only into the document it started the editor with, or
// into one the user made with File > New in that window since.
//
// Recovery: with a RecoveryStore the window keeps a copy of the unsaved
// text on disk, written at most recoveryDelayMs after a change and removed
// once the document is saved or its changes discarded. At the start it
// takes over the copy an editor that is gone left behind and, once the
// window manager has placed the window, asks over it whether to recover it,
// in a window-modal box that does not stop the event loop, so pastes are
// served while it asks. Accepted, the recovered text opens unsaved in a
// window of its own, "Recovered report", which no calculator types into.
#pragma once

#include <QDateTime>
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
    // Whether the document shown was made by File > New in this window.
    bool madeByNew() const { return madeByNew_; }

    static constexpr int maxLineLength = 4096;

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
    // whether to recover it, over the window once it is shown and placed;
    // returns at once.
    void offerRecovery();
    // The question being asked, empty when none.
    QString recoveryQuestion() const;
    // Answers the open question as the user would; false when none is open.
    bool answerRecovery(bool recover);
    // The window of the last recovered report while it is open.
    NotepadWindow* recoveredWindow() const { return recovered_; }
    static constexpr int recoveryDelayMs = 500;
    // The longest first line the question quotes.
    static constexpr int quotedLineLength = 72;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // A modal box over this window; the button that closed it.
    QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    void scheduleRecoveryCopy();
    void writeRecoveryCopy();
    void askRecovery();
    void takeRecoveryAnswer(bool recover);
    void showRecovered(const QString& text, std::unique_ptr<RecoveryStore> store);
    QString documentName() const;
    // Where the Open and Save As dialogs start: the document's folder, else
    // the user's documents folder, else the home folder.
    QString dialogFolder() const;

    QPlainTextEdit* editor_;
    QString filePath_;
    QString documentId_;
    // Start of the characters typed by the current session that end at the
    // caret; none outside a session.
    std::optional<int> runStart_;
    bool applying_ = false;

    bool madeByNew_ = false;
    bool isRecovered_ = false;  // shows a recovered report not saved yet

    std::unique_ptr<RecoveryStore> recovery_;
    QTimer* recoveryTimer_;
    // The copy taken over, under a name of its own until it is answered.
    struct Offer {
        std::unique_ptr<RecoveryStore> store;
        QString text;
        QDateTime written;
    };
    std::optional<Offer> offer_;
    QTimer* askTimer_;  // asks if the window is not shown in time
    QPointer<QMessageBox> recoveryOffer_;
    QPointer<NotepadWindow> recovered_;
    bool warnedAboutRecovery_ = false;
};
