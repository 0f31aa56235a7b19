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

class QWidget;

using BoxIcon = msg::Icon;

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
    // For the windows that keep files: Save, Discard and Cancel buttons; the
    // file to open or to save as (filter as QFileDialog takes it), nullopt
    // when cancelled. The calculators never ask.
    virtual SaveAnswer askToSave(QWidget* /*parent*/, const QString& /*text*/, const QString& /*title*/)
    {
        return SaveAnswer::Cancel;
    }
    virtual std::optional<QString> openFileName(QWidget* /*parent*/, const QString& /*title*/,
                                                const QString& /*filter*/)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> saveFileName(QWidget* /*parent*/, const QString& /*title*/,
                                                const QString& /*suggested*/, const QString& /*filter*/)
    {
        return std::nullopt;
    }
};

// QMessageBox and QInputDialog.
class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    SaveAnswer askToSave(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                        const QString& filter) override;
};

class ModalGate {
public:
    ModalGate(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    void message(const QString& text, const QString& title, BoxIcon icon);
    void message(const msg::Message& m);
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText);
    bool boxOpen() const { return open_ > 0; }

private:
    Dialogs& dialogs_;
    QWidget* parent_;
    int open_ = 0;
};
