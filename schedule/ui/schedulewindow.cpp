/*
 * Runs the main window: two tabs of lists, the menus, the recent files, and the questions asked
 * before unsaved changes are lost. Menu actions work on the current page, and each page has its
 * own undo stack. The rooms page is built only when it is first shown or a file has to be read as
 * a room list; until then a blank widget holds its tab. Pages signal their changes to updateTitle,
 * which sets the title and the state of the undo, redo and save-results actions. Opening reads the
 * file first and replaces a page's list only after mayDiscard has agreed.
 */
#include "schedule/ui/schedulewindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

#include "common/ui/dialogs.h"
#include "schedule/ui/schedulepage.h"
#include "schedule/ui/schedulepdf.h"

namespace sched {
namespace {

// addRecent cuts the list to this length, and updateRecentMenu numbers the entries from 1, so each
// gets a single digit as its access key.
constexpr int mostRecent = 8;
// The same choices in two forms: saveAs passes the one divided by ";;", the open action the one
// with a filter on each line.
const QString csvFilter = QStringLiteral("CSV lists (*.csv *.CSV);;All files (*)");
const QString csvFilters = QStringLiteral("CSV lists (*.csv *.CSV)\nAll files (*)");  // one a line

QString shownName(const QString& file)
{
    return file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).fileName();
}

}  // namespace

ScheduleWindow::ScheduleWindow(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("scheduleWindow"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    feeders_ = new SchedulePage(Kind::Feeders, tabs_);
    roomsPlaceholder_ = new QWidget(tabs_);
    tabs_->addTab(feeders_, QStringLiteral("&Feeders"));
    tabs_->addTab(roomsPlaceholder_, QStringLiteral("&Rooms"));
    setCentralWidget(tabs_);
    setAcceptDrops(true);
    // updateTitle uses the actions made here, so the menus come before the pages are connected and
    // before the first call to it.
    buildMenus();
    connectPage(feeders_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The first visit to the second tab swaps the blank widget for the real page; later visits
        // find it there.
        if (index == 1)
            page(Kind::Rooms);
        updateTitle();
    });
    resize(1100, 700);
    updateTitle();
}

ScheduleWindow::~ScheduleWindow()
{
    // The pages' stacks are cleared as they go.
    for (SchedulePage* p : pages()) {
        // The pages are children, deleted by the base class after this class's own part is gone. A
        // signal from a stack at that time would still call updateTitle, so the connections are
        // cut while the window is whole.
        disconnect(&p->model().undoStack(), nullptr, this, nullptr);
        disconnect(p, nullptr, this, nullptr);
    }
}

void ScheduleWindow::connectPage(SchedulePage* p)
{
    connect(p, &SchedulePage::modifiedChanged, this, &ScheduleWindow::updateTitle);
    // modifiedChanged tells of the clean state and the file name; indexChanged comes with each
    // step on the stack and keeps Undo and Redo enabled rightly in between.
    connect(&p->model().undoStack(), &QUndoStack::indexChanged, this, &ScheduleWindow::updateTitle);
}

// Lists only the pages that exist and, unlike page(), never creates the rooms page.
QList<SchedulePage*> ScheduleWindow::pages() const
{
    QList<SchedulePage*> list{feeders_};
    if (rooms_)
        list << rooms_;
    return list;
}

SchedulePage* ScheduleWindow::page(Kind kind)
{
    if (kind == Kind::Feeders)
        return feeders_;
    if (!rooms_) {
        rooms_ = new SchedulePage(Kind::Rooms, tabs_);
        const bool shown = tabs_->currentIndex() == 1;
        // Taking the tab out and putting another in changes the current tab for a moment. With the
        // signals blocked, the currentChanged handler does not run on that half-done state, and
        // the tab shown before is chosen again by hand.
        const QSignalBlocker quiet(tabs_);
        tabs_->removeTab(1);
        tabs_->insertTab(1, rooms_, QStringLiteral("&Rooms"));
        tabs_->setCurrentIndex(shown ? 1 : 0);
        // removeTab takes a widget out without deleting it. deleteLater puts the deletion off
        // until control is back in the event loop, as this can run in the middle of a tab change.
        roomsPlaceholder_->deleteLater();
        roomsPlaceholder_ = nullptr;
        connectPage(rooms_);
    }
    return rooms_;
}

SchedulePage* ScheduleWindow::currentPage() const
{
    // While the blank widget is the current tab this gives the feeders page, so callers always get
    // a page.
    return rooms_ && tabs_->currentWidget() == rooms_ ? rooms_ : feeders_;
}

void ScheduleWindow::buildMenus()
{
    // The slot may be a lambda with no parameter or with the bool of triggered, as the
    // save-results action has. The object names identify the actions apart from their texts.
    const auto action = [this](QMenu* menu, const QString& text, const QString& name, QKeySequence keys,
                               auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    action(file, QStringLiteral("&New"), QStringLiteral("newList"), QKeySequence::New, [this] { newList(); });
    action(file, QStringLiteral("&Open..."), QStringLiteral("open"), QKeySequence::Open, [this] {
        // A cancelled dialog gives no name, and nothing is done.
        if (const auto name = dialogs_.openFile(this, QStringLiteral("Open a list"), QString(), csvFilters))
            openFile(*name);
    });
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("recentFiles"));
    action(file, QStringLiteral("&Save"), QStringLiteral("save"), QKeySequence::Save, [this] { save(); });
    action(file, QStringLiteral("Save &As..."), QStringLiteral("saveAs"), QKeySequence::SaveAs, [this] { saveAs(); });
    // triggered comes from the user's click and not from setChecked, so updateTitle can set the
    // mark to match the page without writing back to the model.
    saveResults_ = action(file, QStringLiteral("Save the Res&ults Too"), QStringLiteral("saveResults"), {},
                          [this](bool on) { currentPage()->model().setWithResults(on); });
    saveResults_->setCheckable(true);
    file->addSeparator();
    action(file, QStringLiteral("&Export PDF..."), QStringLiteral("exportPdf"), QKeySequence(), [this] {
        const QString suggested = currentPage()->fileName().isEmpty()
                                      ? QString()
                                      : QFileInfo(currentPage()->fileName()).completeBaseName() + QStringLiteral(".pdf");
        if (const auto name = dialogs_.saveFileName(this, QStringLiteral("Export PDF"), suggested,
                                                    QStringLiteral("PDF files (*.pdf)")))
            exportPdfTo(*name);
    });
    action(file, QStringLiteral("&Print..."), QStringLiteral("print"), QKeySequence::Print, [this] {
        QPrinter printer(QPrinter::HighResolution);
        // Set here so that the dialog opens with landscape chosen; paintSchedule sets it again
        // before painting.
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog box(&printer, this);
        if (box.exec() == QDialog::Accepted)
            paintSchedule(printer, currentPage()->model(), currentPage()->titleBlock(), currentPage()->fileName());
    });
    file->addSeparator();
    action(file, QStringLiteral("&Quit"), QStringLiteral("quit"), QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    undo_ = action(edit, QStringLiteral("&Undo"), QStringLiteral("undo"), QKeySequence::Undo,
                   [this] { currentPage()->model().undoStack().undo(); });
    redo_ = action(edit, QStringLiteral("&Redo"), QStringLiteral("redo"), QKeySequence::Redo,
                   [this] { currentPage()->model().undoStack().redo(); });
    edit->addSeparator();
    action(edit, QStringLiteral("&Copy"), QStringLiteral("copy"), QKeySequence::Copy, [this] {
        const QString text = currentPage()->copyText();
        // With nothing selected the clipboard keeps what it holds.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    });
    action(edit, QStringLiteral("&Paste"), QStringLiteral("paste"), QKeySequence::Paste,
           [this] { currentPage()->pasteCells(QApplication::clipboard()->text()); });
    action(edit, QStringLiteral("Paste as New Ro&ws"), QStringLiteral("pasteRows"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
           [this] { currentPage()->pasteRows(QApplication::clipboard()->text()); });
    edit->addSeparator();
    action(edit, QStringLiteral("&Insert Row"), QStringLiteral("insertRow"), QKeySequence(Qt::CTRL | Qt::Key_I),
           [this] {
               SchedulePage* p = currentPage();
               const QList<int> rows = p->selectedRows();
               // The blank row goes above the topmost selected row, or to the end when there is
               // neither a selection nor a current cell.
               p->model().insertBlankRow(rows.isEmpty() ? p->model().rowCount() : rows.first());
           });
    action(edit, QStringLiteral("&Delete Rows"), QStringLiteral("deleteRows"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
           [this] { currentPage()->model().deleteRows(currentPage()->selectedRows()); });
    action(edit, QStringLiteral("D&uplicate Rows"), QStringLiteral("duplicateRows"),
           QKeySequence(Qt::CTRL | Qt::Key_D),
           [this] { currentPage()->model().duplicateRows(currentPage()->selectedRows()); });
    updateRecentMenu();
}

void ScheduleWindow::updateTitle()
{
    SchedulePage* p = currentPage();
    // Qt shows the [*] as a modified mark, or removes it, according to setWindowModified on the
    // next line.
    setWindowTitle(QStringLiteral("%1[*] - elcal-schedule").arg(shownName(p->fileName())));
    setWindowModified(p->modified());
    QUndoStack& stack = p->model().undoStack();
    undo_->setEnabled(stack.canUndo());
    redo_->setEnabled(stack.canRedo());
    saveResults_->setChecked(p->model().withResults());
}

QStringList ScheduleWindow::recentFiles() const
{
    return QSettings().value(QStringLiteral("recentFiles")).toStringList();
}

void ScheduleWindow::addRecent(const QString& file)
{
    QStringList list = recentFiles();
    // Paths are made absolute before comparing, so a file opened once by a relative and once by
    // its full path is listed once. Opening C again when the list is A, B, C gives C, A, B.
    const QString path = QFileInfo(file).absoluteFilePath();
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > mostRecent)
        list.removeLast();
    QSettings().setValue(QStringLiteral("recentFiles"), list);
    updateRecentMenu();
}

void ScheduleWindow::updateRecentMenu()
{
    // The menu is built anew from the stored settings each time, so addRecent has to store the
    // list before calling this.
    recentMenu_->clear();
    const QStringList list = recentFiles();
    for (int i = 0; i < list.size(); ++i) {
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(list[i]));
        // Each action keeps its own copy of the path, because the list is gone by the time the
        // action is chosen.
        const QString file = list[i];
        connect(a, &QAction::triggered, this, [this, file] { openFile(file); });
    }
    recentMenu_->setEnabled(!list.isEmpty());
}

// True means the page's list may be replaced or closed: it had no changes, they were saved, or the
// user gave them up. A failed save or a cancelled file dialog counts as a refusal, so the changes
// stay.
bool ScheduleWindow::mayDiscard(SchedulePage& page)
{
    if (!page.modified())
        return true;
    const QString what = page.kind() == Kind::Feeders ? QStringLiteral("feeder") : QStringLiteral("room");
    switch (dialogs_.askToSave(this,
                               QStringLiteral("The %1 list %2 has changes that are not saved. Save them?")
                                   .arg(what, shownName(page.fileName())),
                               QStringLiteral("elcal-schedule"))) {
    case SaveAnswer::Save: {
        // saveAs works on the current page, so this page must be brought to the front first; it
        // also lets the user see which list is meant.
        tabs_->setCurrentWidget(&page);
        return page.fileName().isEmpty() ? saveAs() : saveTo(page, page.fileName());
    }
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
    }
    return false;
}

// Cancelling the question on the feeders skips the one on the rooms. If the feeders are saved and
// the rooms cancelled, the window stays open with the feeders saved.
bool ScheduleWindow::mayClose() { return mayDiscard(*feeders_) && (!rooms_ || mayDiscard(*rooms_)); }

// The Quit action calls close(), which arrives here as well, so both ways out ask the same
// questions.
void ScheduleWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void ScheduleWindow::newList()
{
    SchedulePage* p = currentPage();
    if (mayDiscard(*p))
        p->clear();
}

bool ScheduleWindow::openFile(const QString& file)
{
    std::string error;
    Document doc;
    // Both backends may be tried, and the rooms page is created only if its backend is asked for.
    // The result goes to a local document, so a file that cannot be read leaves the lists on the
    // pages alone.
    const auto kind = readEitherList(
        file.toStdString(), feeders_->model().backend(),
        [this]() -> Backend& { return page(Kind::Rooms)->model().backend(); }, doc, error);
    // The backends read from where their lists are.
    const auto restoreFolders = [this] {
        // Called on each way out, as reading may have pointed a backend at the new file. After a
        // failure or refusal the pages still have their old names and the backends go back to
        // them; after setList the same call sets the new name.
        for (SchedulePage* p : pages())
            p->model().backend().setListFile(p->fileName().toStdString());
    };
    if (!kind) {
        restoreFolders();
        dialogs_.message(this, QString::fromStdString(error), QStringLiteral("elcal-schedule"), BoxIcon::Stop);
        return false;
    }
    SchedulePage* p = page(*kind);
    tabs_->setCurrentWidget(p);
    // Asked only now, when the file is known to be readable and its kind tells which page would
    // lose its list.
    if (!mayDiscard(*p)) {
        restoreFolders();
        return false;
    }
    p->setList(std::move(doc), file);
    restoreFolders();
    addRecent(file);
    updateTitle();
    return true;
}

bool ScheduleWindow::saveTo(SchedulePage& page, const QString& file)
{
    QString error;
    if (!page.save(file, error)) {
        dialogs_.message(this, error, QStringLiteral("elcal-schedule"), BoxIcon::Stop);
        return false;
    }
    // Reached only after both the list and its title block are written, so a failed save does not
    // enter the recent files.
    addRecent(file);
    updateTitle();
    return true;
}

bool ScheduleWindow::save()
{
    SchedulePage* p = currentPage();
    return p->fileName().isEmpty() ? saveAs() : saveTo(*p, p->fileName());
}

bool ScheduleWindow::saveAs()
{
    SchedulePage* p = currentPage();
    // The present name is offered as the start; a cancelled dialog gives false, which mayDiscard
    // takes as a refusal.
    const auto name = dialogs_.saveFileName(this, QStringLiteral("Save the list as"), p->fileName(), csvFilter);
    return name && saveTo(*p, *name);
}

// Exports the list as it stands in the window, saved or not, and changes neither the file name nor
// the modified state.
bool ScheduleWindow::exportPdfTo(const QString& file)
{
    SchedulePage* p = currentPage();
    if (!exportPdf(file, p->model(), p->titleBlock(), p->fileName())) {
        dialogs_.message(this, file + QStringLiteral(": cannot be written"), QStringLiteral("elcal-schedule"),
                         BoxIcon::Stop);
        return false;
    }
    return true;
}

void ScheduleWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first address decides, in line with dropEvent, which opens the first file and
    // ignores the others.
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void ScheduleWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // The drop is accepted before the file is opened, since openFile may stop at a message or a
    // question to the user.
    event->acceptProposedAction();
    openFile(urls.first().toLocalFile());
}

}  // namespace sched
