// Recovery copies of unsaved documents, so that a crash or a kill of the
// editor loses no report.
//
// Every running editor owns one name in a private directory of this user,
// $XDG_STATE_HOME/elcal-notepad/ (~/.local/state/elcal-notepad/ without a
// usable XDG_STATE_HOME): "<pid>-<random>.lock", which it holds locked
// (flock) for as long as it runs, and "<pid>-<random>.txt", the copy of its
// unsaved text (mode 0600, replaced atomically). The kernel drops the lock
// when the process ends however it ends, so a copy whose lock can be taken
// (or that has none) belongs to an editor that is gone: only such copies
// are taken over by a starting editor, never the copy of one still running.
// Taking over renames the copy to the new owner's name, which is atomic: of
// several editors starting at once, one gets it.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class RecoveryStore {
public:
    // The directory of the copies (not created).
    static QString directoryPath();
    // Makes the directory private if missing and takes this editor's name;
    // nullptr (with the reason in *error) when that fails.
    static std::unique_ptr<RecoveryStore> create(QString* error);

    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;
    // Gives up the name; a copy left written stays for a later editor.
    ~RecoveryStore();

    // Replaces this editor's copy with text.
    bool write(const QString& text, QString* error);
    // Removes this editor's copy, if any.
    void remove();
    QString copyPath() const;

    struct Copy {
        QString text;
        QDateTime written;
    };
    // The most recently written copy of an editor that is gone, made this
    // editor's own copy (written stays its time); nullopt when there is none.
    // Clears away the locks such editors left without a copy.
    std::optional<Copy> takeOverNewestOrphan();

private:
    RecoveryStore(QString directory, QString name, int lockFd);

    QString directory_;
    QString name_;  // "<pid>-<random>"
    int lockFd_;
};
