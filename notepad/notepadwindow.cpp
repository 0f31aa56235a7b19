#include "notepadwindow.h"

#include "keystrokes.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace {

// Marks the window's own edits, so that they do not end the typing session.
class Applying {
public:
    explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
    ~Applying() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

NotepadWindow::NotepadWindow(QWidget* parent) : QMainWindow(parent), editor_(new QPlainTextEdit(this))
{
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(editor_);
    resize(720, 480);
    buildMenus();
    updateTitle();

    const auto endSession = [this] {
        if (!applying_)
            runStart_.reset();
    };
    connect(editor_->document(), &QTextDocument::contentsChanged, this, endSession);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, endSession);
}

void NotepadWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, &NotepadWindow::fileNew);
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &NotepadWindow::fileOpen);
    file->addAction(tr("&Save"), QKeySequence::Save, this, &NotepadWindow::fileSave);
    file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &NotepadWindow::fileSaveAs);
    file->addSeparator();
    file->addAction(tr("&Print..."), QKeySequence::Print, this, &NotepadWindow::filePrint);
    file->addSeparator();
    file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = edit->addAction(tr("&Undo"), QKeySequence::Undo, editor_, &QPlainTextEdit::undo);
    undo->setEnabled(false);
    connect(editor_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    edit->addSeparator();
    QAction* cut = edit->addAction(tr("Cu&t"), QKeySequence::Cut, editor_, &QPlainTextEdit::cut);
    QAction* copy = edit->addAction(tr("&Copy"), QKeySequence::Copy, editor_, &QPlainTextEdit::copy);
    edit->addAction(tr("&Paste"), QKeySequence::Paste, editor_, &QPlainTextEdit::paste);
    QAction* remove = edit->addAction(tr("De&lete"), QKeySequence::Delete, this, [this] {
        QTextCursor cursor = editor_->textCursor();
        cursor.deleteChar();  // the selection, or the character after the caret
        editor_->setTextCursor(cursor);
    });
    for (QAction* action : {cut, copy, remove}) {
        action->setEnabled(false);
        connect(editor_, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
    }
    edit->addSeparator();
    edit->addAction(tr("Select &All"), QKeySequence::SelectAll, editor_, &QPlainTextEdit::selectAll);
}

bool NotepadWindow::applyKeys(const QString& keys, QString* error)
{
    const QByteArray utf8 = keys.toUtf8();
    const auto parsed = keys::parseKeys(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (const auto* failure = std::get_if<keys::ParseError>(&parsed)) {
        if (error)
            *error = QString::fromStdString(failure->message);
        return false;
    }
    const Applying applying(applying_);
    QTextCursor cursor = editor_->textCursor();
    cursor.clearSelection();
    if (!runStart_ || *runStart_ > cursor.position())
        runStart_ = cursor.position();
    cursor.beginEditBlock();
    for (const keys::KeyOp& op : std::get<std::vector<keys::KeyOp>>(parsed)) {
        switch (op.kind) {
        case keys::KeyOp::Kind::Text: cursor.insertText(QString::fromStdString(op.text)); break;
        case keys::KeyOp::Kind::Enter: cursor.insertBlock(); break;
        case keys::KeyOp::Kind::Tab: cursor.insertText(QStringLiteral("\t")); break;
        case keys::KeyOp::Kind::CtrlEnd:
            if (!cursor.atEnd()) {
                cursor.movePosition(QTextCursor::End);
                runStart_ = cursor.position();
            }
            break;
        case keys::KeyOp::Kind::Backspace:
            if (cursor.position() > *runStart_) {
                QTextCursor previous = cursor;
                previous.movePosition(QTextCursor::PreviousCharacter);
                cursor.setPosition(std::max(previous.position(), *runStart_), QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
            break;
        }
    }
    cursor.endEditBlock();
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    return true;
}

void NotepadWindow::activateForTyping()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    editor_->setFocus();
    beginTypingSession();
}

bool NotepadWindow::openFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    editor_->setPlainText(QString::fromUtf8(file.readAll()));
    editor_->document()->setModified(false);
    filePath_ = QFileInfo(path).absoluteFilePath();
    updateTitle();
    return true;
}

bool NotepadWindow::saveFile(const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(editor_->toPlainText().toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = tr("Cannot save %1: %2").arg(path, file.errorString());
        return false;
    }
    editor_->document()->setModified(false);
    filePath_ = QFileInfo(path).absoluteFilePath();
    updateTitle();
    return true;
}

void NotepadWindow::newDocument()
{
    editor_->clear();
    editor_->document()->clearUndoRedoStacks();
    editor_->document()->setModified(false);
    filePath_.clear();
    updateTitle();
}

void NotepadWindow::print(QPrinter& printer) const { editor_->print(&printer); }

void NotepadWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void NotepadWindow::updateTitle()
{
    const QString name = filePath_.isEmpty() ? tr("Untitled") : QFileInfo(filePath_).fileName();
    setWindowTitle(name + QStringLiteral(" - Notepad"));
}

bool NotepadWindow::maybeSave()
{
    if (!editor_->document()->isModified())
        return true;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (askToSave) {
        answer = askToSave();
    } else {
        const QString name = filePath_.isEmpty() ? tr("Untitled") : QFileInfo(filePath_).fileName();
        answer = QMessageBox::warning(this, tr("Notepad"), tr("Do you want to save changes to %1?").arg(name),
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save);
    }
    switch (answer) {
    case QMessageBox::Save: return fileSave();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void NotepadWindow::fileNew()
{
    if (maybeSave())
        newDocument();
}

void NotepadWindow::fileOpen()
{
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QFileInfo(filePath_).path(),
                                                      tr("Text Documents (*.txt);;All Files (*)"));
    QString error;
    if (!path.isEmpty() && !openFile(path, &error))
        showError(error);
}

bool NotepadWindow::fileSave()
{
    if (filePath_.isEmpty())
        return fileSaveAs();
    QString error;
    if (saveFile(filePath_, &error))
        return true;
    showError(error);
    return false;
}

bool NotepadWindow::fileSaveAs()
{
    const QString suggested = filePath_.isEmpty() ? tr("Untitled.txt") : filePath_;
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save As"), suggested, tr("Text Documents (*.txt);;All Files (*)"));
    if (path.isEmpty())
        return false;
    QString error;
    if (saveFile(path, &error))
        return true;
    showError(error);
    return false;
}

void NotepadWindow::filePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void NotepadWindow::showError(const QString& text) { QMessageBox::warning(this, tr("Notepad"), text); }
