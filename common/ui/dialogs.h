// Modal message and input boxes, behind one small interface.
//
// Windows receive a Dialogs in their constructor and never call QMessageBox
// or QInputDialog themselves, so tests can script the answers. ModalGate
// counts the boxes a window has open: timer ticks look at it and do nothing
// while a box is open (Qt keeps delivering timer events inside a modal loop).
#pragma once

#include "common/core/message.h"

#include <QString>
#include <optional>

class QFont;
class QWidget;

using BoxIcon = msg::Icon;

// The width a window manager's title bar needs to show `title` whole: the
// title in the box's font made bold (as title bars draw it), beside the
// bar's icon and buttons. Message and input boxes are at least this wide.
int titleBarWidth(const QString& title, const QFont& font);

// The answer to "save the changes first?".
enum class SaveAnswer { Save, Discard, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Text, OK button, title, icon. Returns when the box is closed.
    virtual void message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) = 0;
    // Prompt, title and default text; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // An existing file to open: title, starting folder ("" the current
    // one) and name filters ("Photometric files (*.ies *.ldt)", one a line);
    // nullopt when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                            const QString& filters) = 0;
    // For the windows that keep files: Save, Discard and Cancel buttons; the
    // file to save as (filter as QFileDialog takes it), nullopt when
    // cancelled. The calculators never ask.
    virtual SaveAnswer askToSave(QWidget* /*parent*/, const QString& /*text*/, const QString& /*title*/)
    {
        return SaveAnswer::Cancel;
    }
    virtual std::optional<QString> saveFileName(QWidget* /*parent*/, const QString& /*title*/,
                                                const QString& /*suggested*/, const QString& /*filter*/)
    {
        return std::nullopt;
    }
};

// QMessageBox and QInputDialog, as wide as their titles need.
class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filters) override;
    SaveAnswer askToSave(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                        const QString& filter) override;
};

class ModalGate {
public:
    ModalGate(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    void message(const QString& text, const QString& title, BoxIcon icon);
    void message(const msg::Message& m);
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText);
    std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filters);
    bool boxOpen() const { return open_ > 0; }

private:
    Dialogs& dialogs_;
    QWidget* parent_;
    int open_ = 0;
};
