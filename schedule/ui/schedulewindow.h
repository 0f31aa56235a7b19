// elcal-schedule's main window: feeder and room lists in two tabs.
//
// Pieces and how they meet:
// - schedulebackend.*: the only file that knows elcal: columns, computing a
//   row, reading and writing lists as elcal does;
// - schedulemodel.*: a list as a table model; every change an undo command
//   that recomputes its rows;
// - delegates.*: the cell editors; schedulepage.*: one tab (table, filter,
//   title block, problems, picture); plots.*: the pictures (Qt Charts);
// - schedulepdf.*: the pages of File > Export PDF and File > Print;
// - this window: menus, files (New, Open, Save, recent files, dropped
//   files), asking before changes are lost. Boxes go through Dialogs.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "schedule/ui/schedulebackend.h"

class Dialogs;
class QAction;
class QMenu;
class QTabWidget;

namespace sched {

class SchedulePage;

class ScheduleWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit ScheduleWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // The rooms tab is made when it is first shown or asked for.
    SchedulePage* page(Kind kind);
    SchedulePage* currentPage() const;
    QTabWidget* tabs() const { return tabs_; }

    // Opens a list into the tab of its kind (asking first about unsaved
    // changes there); false when it was not opened (the box said why).
    bool openFile(const QString& file);
    bool save();
    bool saveAs();
    void newList();
    bool exportPdfTo(const QString& file);
    // Asks about every tab with unsaved changes; true when the window may close.
    bool mayClose();

    QStringList recentFiles() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void connectPage(SchedulePage* page);
    QList<SchedulePage*> pages() const;
    void updateTitle();
    void updateRecentMenu();
    void addRecent(const QString& file);
    bool mayDiscard(SchedulePage& page);
    bool saveTo(SchedulePage& page, const QString& file);

    Dialogs& dialogs_;
    QTabWidget* tabs_ = nullptr;
    SchedulePage *feeders_ = nullptr, *rooms_ = nullptr;
    QWidget* roomsPlaceholder_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction *undo_ = nullptr, *redo_ = nullptr, *saveResults_ = nullptr;
};

}  // namespace sched
