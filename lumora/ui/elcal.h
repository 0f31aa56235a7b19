// Main window of lumora: the zonal cavity method for one room.
//
// Pieces and how they meet:
// - lumora::Driver (core/driver.h) holds the state (box variables, units,
//   Timers, menuFocusTarget, the status line mode) and applies every
//   outcome of the core. Elcal is its lumora::View: it shows texts and
//   captions, opens message boxes through its ModalGate, selects and focuses
//   boxes, and lets Timer1 to Timer4 follow what the driver asks. It keeps
//   no value of its own and computes nothing.
// - elcal.cpp implements the View and turns the window's events (text
//   changes, keys, clicks, spin arrows, unit choices, timer ticks, menus)
//   into calls of the driver; a program write into a box runs its change
//   handling at once (TextBox::setProgramText), so the driver's calls nest.
// - elcal_layout.cpp builds the controls and the menu bar; the entries of
//   the menus (from the table of menus.h) follow right after the first
//   frame.
// - elcal_help.cpp wires the status-line help and the explanation clicks
//   of helptexts.h to the driver, and gives screen readers the same help.
// "Paste to Notepad" takes the driver's room record (report.h) to the
// PasteDriver, whose room-name panel stays hidden until the first paste; the
// How-to and read-me windows (helpwindows.h) and the About box are made when
// first opened. A photometric file (the command line, a drop on the window,
// a later copy) goes to the driver, whose next tick opens it.
#pragma once

#include "common/ui/dialogs.h"
#include "lumora/core/driver.h"
#include "lumora/core/helptexts.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class NotepadPlatform;
class PasteDriver;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class SpinButton;
class TextBox;
namespace ui3d {
class Frame3D;
class Panel3D;
class CheckBox3D;
}  // namespace ui3d

namespace lumora {

class Elcal : public QMainWindow, private lumora::View {
    Q_OBJECT
public:
    Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent = nullptr);
    ~Elcal() override;

    // The state of the calculation and its transitions.
    const lumora::Driver& driver() const { return driver_; }

    // The paste series into the editor (job name, room name, count).
    const PasteDriver& paste() const { return *paste_; }
    // The room record of the state shown now, as keystrokes.
    QString reportText() const;
    void pasteRoomReport();
    void showAbout();
    // A photometric file to open: its lamps and its CU from the next tick.
    void openPhotometryFile(const QString& path);
    // File > Open Photometric File: the file chosen in a file dialog that
    // starts in the folder of the last file, then as openPhotometryFile.
    void choosePhotometryFile();

    TextBox* box(lumora::Box b) const { return boxes_[index(b)]; }
    SpinButton* spin(lumora::Box b) const { return spins_[index(b)]; }
    QMenu* menu(const char* objectName) const;
    // The four length-unit captions, which share the name "Unit" (0 to 3).
    QLabel* unit(int i) const { return Unit[i]; }

    // The ticks of Timer1 and Timer2.
    void recalcFixturesFromLevel() { driver_.tick(lumora::Direction::FixturesFromLevel); }
    void recalcLevelFromFixtures() { driver_.tick(lumora::Direction::LevelFromFixtures); }

protected:
    // The arrow keys on Imperial and Metric; files dropped on a text box.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped on the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static int index(lumora::Box b) { return static_cast<int>(b); }
    void buildLayout();
    void buildMenus();
    void buildMenuEntries();
    void actOnShow(QMenu* menu, const lumora::MenuEntry* entry);
    void addMenuEntries(QMenu* menu, const lumora::MenuEntry* parent);
    void connectHandlers();
    void connectHelp();
    // Screen readers: names of the results, descriptions of the controls.
    void connectAccessibility();
    void describeControls();
    // The unit shown beside a box ("Ft" or "m", "FC" or "Lux"), or none.
    QWidget* unitOf(lumora::Box b) const;
    // The names of the boxes with a unit and of the level unit button: again
    // after each change of the units.
    void nameControls();
    // True when the event was a drag or drop of a local file, then handled.
    bool fileDragged(QEvent* event);

    // lumora::View
    std::string inputText(lumora::Box box) const override;
    void writeInput(lumora::Box box, const std::string& text) override;
    void selectInput(lumora::Box box, lumora::Selection selection) override;
    void focusInput(lumora::Box box) override;
    std::string caption(lumora::Caption caption) const override;
    void setCaption(lumora::Caption caption, std::string_view text) override;
    void showMessage(const lumora::Message& message) override;
    bool modalOpen() const override;
    void timersChanged(const lumora::Timers& timers) override;
    void startFocusTimer() override;
    void stopFocusTimer() override;
    void runCommand(lumora::MenuCommand command) override;

    ModalGate gate_;
    lumora::Driver driver_;
    std::unique_ptr<PasteDriver> paste_;
    std::array<TextBox*, 10> boxes_{};
    std::array<SpinButton*, 10> spins_{};
    std::vector<std::pair<QWidget*, lumora::Description>> described_;  // every control the focus reaches
    std::vector<std::pair<QMenu*, const lumora::MenuEntry*>> menuTitles_;
    bool menuEntriesBuilt_ = false;

    // Controls, named as their objectName.
    QLabel *RA = nullptr, *RCR = nullptr, *LLF = nullptr, *FS = nullptr, *Uniformity = nullptr, *Area = nullptr,
           *LabelTime = nullptr;
    std::array<QLabel*, 4> Unit{};
    QRadioButton *Imperial = nullptr, *Metric = nullptr;
    QPushButton *LU = nullptr, *CmdPrint = nullptr;
    ui3d::Frame3D* RmNmLabel = nullptr;
    ui3d::CheckBox3D* Prompt = nullptr;
    TextBox* RmName = nullptr;
    ui3d::Panel3D* Stat = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr;
};

}  // namespace lumora
