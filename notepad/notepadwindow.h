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
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPrinter;

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotepadWindow(QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }

    // False (with the reason in *error) for a refused string, which
    // changes nothing.
    bool applyKeys(const QString& keys, QString* error = nullptr);
    // Raises and activates the window and begins a typing session.
    void activateForTyping();
    void beginTypingSession() { runStart_.reset(); }

    // Empty while the document has no file.
    QString filePath() const { return filePath_; }
    bool openFile(const QString& path, QString* error = nullptr);
    bool saveFile(const QString& path, QString* error = nullptr);
    void newDocument();
    void print(QPrinter& printer) const;

    // Asked before unsaved text would be lost: Save, Discard or Cancel.
    std::function<QMessageBox::StandardButton()> askToSave;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateTitle();
    bool maybeSave();
    void fileNew();
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void filePrint();
    void showError(const QString& text);

    QPlainTextEdit* editor_;
    QString filePath_;
    // Start of the characters typed by the current session that end at the
    // caret; none outside a session.
    std::optional<int> runStart_;
    bool applying_ = false;
};
