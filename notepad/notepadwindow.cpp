#include "notepad/notepadwindow.h"

#include "common/core/keystrokes.h"
#include "common/window/dialogplacement.h"
#include "notepad/recoverystore.h"
#include "notepad/savefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Marks the window's own edits, so that they do not end the typing session.
class Applying {
public:
    explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its former value, so two of these must not be nested on
    // one flag.
    ~Applying() { flag_ = false; }

private:
    bool& flag_;
};

// The desktop's fixed-pitch font, so that the reports' rules and tab
// columns line up; a generic monospace one if the desktop names none.
QFont fixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo describes the font really in use, which can differ from the one asked for.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    return font;
}

// The first line of a report that is not blank, shortened for a question.
QString firstLine(const QString& text, int length)
{
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty())
            continue;
        return trimmed.size() <= length ? trimmed : trimmed.left(length - 1) + QChar(0x2026);
    }
    return {};
}

constexpr int askAnywayMs = 2000;

// Follows the lengths of lines as text is typed at a caret: the line that
// holds the caret up to it, the lines finished above it and the longest of
// them. Breaks are those QTextCursor::insertText() makes blocks of.
struct LineLengths {
    explicit LineLengths(int caretColumn) : line(caretColumn) {}
    // The characters the text puts into the document.
    int type(QStringView text)
    {
        int typed = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                continue;  // one break with the line feed
            if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
                breakLine();
            else
                ++line;
            ++typed;
        }
        return typed;
    }
    void breakLine()
    {
        longest = std::max(longest, line);
        above.push_back(line);
        line = 0;
    }
    // The longest line so far, the caret's with `tail` characters after it.
    int longestWith(int tail = 0) const { return std::max(longest, line + tail); }
    int line;
    int longest = 0;
    std::vector<int> above;  // lines finished above the caret, last nearest
};

// The longest of the lines that `ops` type into at `cursor`, applied as
// applyKeys() applies them with its typing session starting at runStart;
// computed from the lengths of lines alone.
int longestLineTyped(const std::vector<keys::KeyOp>& ops, const QTextCursor& cursor, int runStart)
{
    const QTextDocument* document = cursor.document();
    int position = cursor.position();
    const QTextBlock block = cursor.block();
    LineLengths lines(position - block.position());
    int tail = block.length() - 1 - lines.line;            // after the caret on its line
    int rest = document->characterCount() - 1 - position;  // after the caret in the document
    QTextBlock previous = block.previous();                 // above the lines typed
    for (const keys::KeyOp& op : ops) {
        switch (op.kind) {
        case keys::KeyOp::Kind::Text: position += lines.type(QString::fromStdString(op.text)); break;
        case keys::KeyOp::Kind::Tab:
            ++lines.line;
            ++position;
            break;
        case keys::KeyOp::Kind::Enter:
            lines.breakLine();
            ++position;
            break;
        case keys::KeyOp::Kind::CtrlEnd:
            if (rest == 0)
                break;
            if (rest == tail) {
                lines.line += tail;  // the caret's line is the last
            } else {
                lines.longest = lines.longestWith(tail);
                const QTextBlock last = document->lastBlock();
                lines.line = last.length() - 1;
                lines.above.clear();
                previous = last.previous();
            }
            position += rest;
            rest = tail = 0;
            runStart = position;
            break;
        case keys::KeyOp::Kind::Backspace:
            if (position <= runStart)
                break;
            --position;
            if (lines.line > 0) {
                --lines.line;
            } else if (!lines.above.empty()) {  // joined to a line typed above
                lines.line = lines.above.back();
                lines.above.pop_back();
            } else if (previous.isValid()) {
                lines.line = previous.length() - 1;
                previous = previous.previous();
            }
            break;
        }
    }
    return lines.longestWith(tail);
}

// The text area: text pasted or dropped that would leave a line longer
// than maxLineLength is refused, and `refused` is called.
class TextArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> refused;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText() && longestLinePasted(source->text()) > NotepadWindow::maxLineLength) {
            if (refused)
                refused();
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    // The text replaces the selection.
    int longestLinePasted(const QString& text) const
    {
        const QTextCursor cursor = textCursor();
        const QTextBlock first = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        LineLengths lines(cursor.selectionStart() - first.position());
        lines.type(text);
        return lines.longestWith(last.position() + last.length() - 1 - cursor.selectionEnd());
    }
};

// The widest of the texts in `font`.
int widest(const QFont& font, const QStringList& texts)
{
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

// Gives the columns of a file dialog's detail view room for what they
// show (the file model's sizes, types and dates in the system's locale)
// and widens the dialog as it shows, when its children have their sizes,
// to show them all. Nothing for a dialog of the desktop, which has no such
// view. Event filters run last installed first: installed after the
// dialog's placement, it sizes the dialog before it is placed.
class FitColumns : public QObject {
public:
    explicit FitColumns(QFileDialog& dialog)
        : QObject(&dialog), tree_(dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
    {
        if (!tree_ || !tree_->model() || tree_->model()->columnCount() < 4)
            return;
        const QLocale locale = QLocale::system();
        QStringList sizes, dates;
        for (const qint64 bytes : {qint64(1023), qint64(1023) * 1024 + 1000, qint64(1023) * 1024 * 1024 + 1000000})
            sizes << locale.formattedDataSize(bytes);
        for (int month = 1; month <= 12; ++month)
            dates << locale.toString(QDateTime(QDate(2027, month, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
        const QMimeDatabase mime;
        const QStringList types{mime.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                                mime.mimeTypeForName(QStringLiteral("inode/directory")).comment()};
        // The cell's margins and the focus frame, with a character to spare.
        const int margins = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1) +
                            QFontMetrics(tree_->font()).averageCharWidth();
        QHeaderView* header = tree_->header();
        const int needed[] = {widest(tree_->font(), sizes), widest(tree_->font(), types),
                              widest(tree_->font(), dates)};
        width_ = header->sectionSize(0);  // the name's, as the dialog makes it
        for (int column = 1; column < 4; ++column) {
            const int width = std::max(needed[column - 1] + margins, header->sectionSizeHint(column));
            header->resizeSection(column, width);
            width_ += width;
        }
        dialog.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            const int missing = width_ + tree_->verticalScrollBar()->sizeHint().width() - tree_->viewport()->width();
            if (missing > 0)
                dialog->resize(dialog->width() + missing, dialog->height());
        }
        return false;
    }

private:
    QTreeView* tree_;
    int width_ = 0;
};

}  // namespace

NotepadWindow::NotepadWindow(QWidget* parent)
    : QMainWindow(parent), editor_(new TextArea(this)), recoveryTimer_(new QTimer(this)),
      askTimer_(new QTimer(this))
{
    const QFont font = fixedPitchFont();
    editor_->setFont(font);
    editor_->document()->setDefaultFont(font);  // also the printout's
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // What it is; the document it holds is its description.
    editor_->setAccessibleName(tr("Text"));
    static_cast<TextArea*>(editor_)->refused = [this] {
        // After the paste or drop has ended.
        QTimer::singleShot(0, this, [this] {
            showError(tr("Nothing was pasted: the text would make a line longer than %1 characters.")
                          .arg(maxLineLength));
        });
    };
    setCentralWidget(editor_);
    resize(720, 480);
    buildMenus();
    replaceDocumentId();
    updateTitle();

    recoveryTimer_->setObjectName(QStringLiteral("recoveryTimer"));
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(recoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &NotepadWindow::writeRecoveryCopy);
    askTimer_->setSingleShot(true);
    askTimer_->setInterval(askAnywayMs);
    connect(askTimer_, &QTimer::timeout, this, &NotepadWindow::askRecovery);
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &NotepadWindow::updateTitle);

    const auto endSession = [this] {
        if (!applying_)
            runStart_.reset();
    };
    connect(editor_->document(), &QTextDocument::contentsChanged, this, endSession);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, endSession);
}

// Defined here because deleting the store through its unique_ptr needs the complete RecoveryStore
// type.
NotepadWindow::~NotepadWindow() = default;

// Two random 64-bit numbers in hexadecimal, up to 32 digits together. They are not padded, so the
// length varies, but the id is not empty.
void NotepadWindow::replaceDocumentId()
{
    documentId_ = QString::number(QRandomGenerator::system()->generate64(), 16) +
                  QString::number(QRandomGenerator::system()->generate64(), 16);
}

void NotepadWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, &NotepadWindow::fileNew);
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &NotepadWindow::fileOpen);
    file->addAction(tr("&Save"), QKeySequence::Save, this, &NotepadWindow::fileSave);
    // Not every desktop's key bindings name one for Save As.
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &NotepadWindow::fileSaveAs);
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
    const auto& ops = std::get<std::vector<keys::KeyOp>>(parsed);
    QTextCursor cursor = editor_->textCursor();
    cursor.clearSelection();
    const int runStart = runStart_ && *runStart_ <= cursor.position() ? *runStart_ : cursor.position();
    if (longestLineTyped(ops, cursor, runStart) > maxLineLength) {
        if (error)
            *error = tr("The text would make a line longer than %1 characters").arg(maxLineLength);
        return false;
    }
    const Applying applying(applying_);
    runStart_ = runStart;
    cursor.beginEditBlock();
    for (const keys::KeyOp& op : ops) {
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
    const QString text = QString::fromUtf8(file.readAll());
    LineLengths lines(0);
    lines.type(text);
    if (lines.longestWith() > maxLineLength) {
        if (error)
            *error = tr("Cannot open %1: it has a line longer than %2 characters").arg(path).arg(maxLineLength);
        return false;
    }
    editor_->setPlainText(text);
    editor_->document()->setModified(false);
    replaceDocumentId();
    madeByNew_ = false;
    isRecovered_ = false;
    filePath_ = QFileInfo(path).absoluteFilePath();
    updateTitle();
    writeRecoveryCopy();  // the unsaved text was discarded
    return true;
}

// The document id stays the same, so a connection that has activated the document can go on typing
// after a save.
bool NotepadWindow::saveFile(const QString& path, QString* error)
{
    QString reason;
    if (!saveWholeFile(path, editor_->toPlainText().toUtf8(), &reason)) {
        if (error)
            *error = tr("Cannot save %1: %2").arg(path, reason);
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
    replaceDocumentId();
    madeByNew_ = true;
    isRecovered_ = false;
    filePath_.clear();
    updateTitle();
    writeRecoveryCopy();  // the unsaved text was discarded
}

void NotepadWindow::print(QPrinter& printer) const { editor_->print(&printer); }

void NotepadWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closed, the window is typed into no more, though the editor may go on
    // with a recovered report.
    replaceDocumentId();
    madeByNew_ = false;
    if (recovery_) {
        // The document is saved or discarded.
        recoveryTimer_->stop();
        recovery_->remove();
    }
    // An unanswered offer stays for the next start: its copy is left
    // before the question is closed.
    askTimer_->stop();
    offer_.reset();
    if (recoveryOffer_)
        recoveryOffer_->close();
}

QString NotepadWindow::documentName() const
{
    if (!filePath_.isEmpty())
        return QFileInfo(filePath_).fileName();
    return isRecovered_ ? tr("Recovered report") : tr("Untitled");
}

void NotepadWindow::updateTitle()
{
    const bool modified = editor_->document()->isModified();
    setWindowTitle((modified ? QStringLiteral("*") : QString()) + documentName() + QStringLiteral(" - Notepad"));
    // A screen reader is told of every change.
    const QString description = modified ? tr("%1, unsaved changes").arg(documentName()) : documentName();
    if (editor_->accessibleDescription() != description)
        editor_->setAccessibleDescription(description);
}

bool NotepadWindow::maybeSave()
{
    if (!editor_->document()->isModified())
        return true;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (askToSave) {
        answer = askToSave();
    } else {
        answer = showBox(QMessageBox::Warning, tr("Notepad"),
                         tr("Do you want to save changes to %1?").arg(documentName()),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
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
    QFileDialog dialog(this, tr("Open"), dialogFolder());
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({textFilter(), tr("All Files (*)")});
    centreOverMainWindowWhenShown(&dialog, this);
    new FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!openFile(dialog.selectedFiles().constFirst(), &error))
        showError(error);
}

QString NotepadWindow::dialogFolder() const
{
    if (!filePath_.isEmpty())
        return QFileInfo(filePath_).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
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

QString NotepadWindow::textFilter() { return tr("Text Documents (*.txt)"); }

// With the text filter, "report" becomes "report.txt". A name with a dot anywhere, such as
// "report.log" or "v1.2", is kept, as is any name under another filter.
QString NotepadWindow::savePath(const QString& chosen, const QString& nameFilter)
{
    if (nameFilter != textFilter() || QFileInfo(chosen).fileName().contains(u'.'))
        return chosen;
    return chosen + QStringLiteral(".txt");
}

bool NotepadWindow::fileSaveAs()
{
    const QString suggested =
        filePath_.isEmpty() ? QDir(dialogFolder()).filePath(documentName() + QStringLiteral(".txt")) : filePath_;
    QFileDialog dialog(this, tr("Save As"), suggested);
    dialog.setObjectName(QStringLiteral("saveAsDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({textFilter(), tr("All Files (*)")});
    // The dialog adds the suffix itself before it asks about replacing a
    // file; savePath() covers a dialog of the desktop that does not.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == textFilter() ? QStringLiteral("txt") : QString());
    });
    centreOverMainWindowWhenShown(&dialog, this);
    new FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString path = savePath(chosen, dialog.selectedNameFilter());
    if (path != chosen && QFileInfo::exists(path) &&
        showBox(QMessageBox::Warning, tr("Save As"),
                tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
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
    centreOverMainWindowWhenShown(&dialog, this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void NotepadWindow::showError(const QString& text) { showBox(QMessageBox::Warning, tr("Notepad"), text); }

QMessageBox::StandardButton NotepadWindow::showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, this);
    box.setTextFormat(Qt::PlainText);  // texts name files
    box.setDefaultButton(defaultButton);
    centreOverMainWindowWhenShown(&box, this);
    return QMessageBox::StandardButton(box.exec());
}

// To be called once, as each call would connect the signals again.
void NotepadWindow::keepRecoveryCopies(std::unique_ptr<RecoveryStore> store)
{
    recovery_ = std::move(store);
    QTextDocument* document = editor_->document();
    connect(document, &QTextDocument::contentsChanged, this, &NotepadWindow::scheduleRecoveryCopy);
    // Saved, or changed back to the saved text: the copy goes at once.
    connect(document, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified)
            writeRecoveryCopy();
    });
    // Changes made before the store arrived have already sent their signals, so they are scheduled
    // here.
    if (document->isModified())
        scheduleRecoveryCopy();
}

// At most recoveryDelayMs after the first change since the last write, not
// postponed by further changes, so that steady typing is saved too.
void NotepadWindow::scheduleRecoveryCopy()
{
    if (recovery_ && !recoveryTimer_->isActive())
        recoveryTimer_->start();
}

// The copy holds the unsaved document; it is removed when there is none.
void NotepadWindow::writeRecoveryCopy()
{
    if (!recovery_)
        return;
    recoveryTimer_->stop();
    if (!editor_->document()->isModified()) {
        recovery_->remove();
        return;
    }
    QString error;
    if (!recovery_->write(editor_->toPlainText(), &error) && !warnedAboutRecovery_) {
        warnedAboutRecovery_ = true;
        qWarning("elcal-notepad: unsaved text is not kept safe: %s", qPrintable(error));
    }
}

void NotepadWindow::offerRecovery()
{
    if (!recovery_ || offer_)
        return;
    // The copy is taken under a name of its own: not this document's, and
    // offered again if this editor ends before it is answered.
    QString error;
    std::unique_ptr<RecoveryStore> store = RecoveryStore::create(&error);
    if (!store) {
        qWarning("elcal-notepad: no unsaved report can be recovered: %s", qPrintable(error));
        return;
    }
    std::optional<RecoveryStore::Copy> copy = store->takeOverNewestOrphan();
    if (!copy)
        return;
    if (copy->text.isEmpty()) {
        store->remove();
        return;
    }
    offer_ = Offer{std::move(store), std::move(copy->text), copy->written};
    // Asked once the window manager has placed the window, so that the
    // question stands over it.
    QWindow* handle = windowHandle();
    if (handle && handle->isExposed()) {
        askRecovery();
        return;
    }
    if (handle)
        handle->installEventFilter(this);
    else
        installEventFilter(this);  // until it is shown
    askTimer_->start();
}

bool NotepadWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Show && windowHandle()) {
        removeEventFilter(this);
        windowHandle()->installEventFilter(this);
    } else if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // After the expose is handled, so that its frame is known.
        QTimer::singleShot(0, this, &NotepadWindow::askRecovery);
    }
    return QMainWindow::eventFilter(watched, event);
}

void NotepadWindow::askRecovery()
{
    askTimer_->stop();
    removeEventFilter(this);
    if (windowHandle())
        windowHandle()->removeEventFilter(this);
    if (!offer_ || recoveryOffer_)
        return;
    auto* box = new QMessageBox(
        QMessageBox::Question, tr("Notepad"),
        tr("Recover unsaved report from %1?").arg(QLocale::system().toString(offer_->written, QLocale::ShortFormat)),
        QMessageBox::Yes | QMessageBox::No, this);
    box->setInformativeText(tr("It begins with \"%1\".\nYes opens it in a window of its own.")
                                .arg(firstLine(offer_->text, quotedLineLength)));
    box->setObjectName(QStringLiteral("recoveryOffer"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Escape and the window's close button answer No.
    connect(box, &QDialog::finished, this,
            [this, box] { takeRecoveryAnswer(box->clickedButton() == box->button(QMessageBox::Yes)); });
    recoveryOffer_ = box;
    centreOverMainWindow(box, this);
    box->open();  // window-modal, without a loop of its own
}

QString NotepadWindow::recoveryQuestion() const
{
    return recoveryOffer_ ? recoveryOffer_->text() + u'\n' + recoveryOffer_->informativeText() : QString();
}

// Clicks the real button, so the answer takes the same path through finished as one given by the
// user. False when no question is open.
bool NotepadWindow::answerRecovery(bool recover)
{
    if (!recoveryOffer_)
        return false;
    recoveryOffer_->button(recover ? QMessageBox::Yes : QMessageBox::No)->click();
    return true;
}

void NotepadWindow::takeRecoveryAnswer(bool recover)
{
    recoveryOffer_ = nullptr;  // the box deletes itself
    if (!offer_)
        return;  // the window was closed meanwhile
    Offer offer = std::move(*offer_);
    offer_.reset();
    if (!recover) {
        offer.store->remove();
        return;
    }
    auto* window = new NotepadWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showRecovered(offer.text, std::move(offer.store));
    recovered_ = window;
}

void NotepadWindow::showRecovered(const QString& text, std::unique_ptr<RecoveryStore> store)
{
    editor_->setPlainText(text);
    editor_->document()->clearUndoRedoStacks();
    isRecovered_ = true;
    editor_->document()->setModified(true);
    updateTitle();
    keepRecoveryCopies(std::move(store));  // its copy holds the text already
    show();
}
