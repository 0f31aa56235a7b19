// Files handed from a later copy of a single-instance program to the copy
// that runs: `lumora FILE` while lumora runs opens FILE in the running
// window.
//
// The channel is the local socket "open" in a private directory of this
// user beside the instance lock: <lock directory>/<name>-<uid>/, created
// with mode 0700 and refused unless it is a real directory of this user
// with no group or other permissions. The running copy also checks the
// user id of every peer (SO_PEERCRED) and serves only its own user.
//
// A later copy sends one frame "OPEN <length>\n<absolute path in UTF-8>"
// (the frames of pastechannel.h) and is answered "OK 0", or "ERR <reason>"
// for anything else. The path is data: the running copy only reads that
// file, as the user could open it there; nothing is run.
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

class FileHandover : public QObject {
    Q_OBJECT
public:
    // `directory`: where the instance lock of `name` lives.
    FileHandover(const QString& name, const QString& directory, QObject* parent = nullptr);
    ~FileHandover() override;
    FileHandover(const FileHandover&) = delete;
    FileHandover& operator=(const FileHandover&) = delete;

    // The running copy (holding the lock) starts to listen; false with the
    // reason in *error.
    bool listen(QString* error);

    // A later copy hands `path`, made absolute here, to the running copy:
    // false with the reason in *error when none has taken it within
    // `timeoutMs` (a copy that is just starting is waited for).
    static bool handOver(const QString& name, const QString& directory, const QString& path, QString* error,
                         int timeoutMs = 3000);

signals:
    // A file handed over, as an absolute path.
    void fileHandedOver(const QString& path);

private:
    class Connection;
    void accept();
    void serve(Connection* connection);

    QString name_;
    QString directory_;
    QString socketPath_;  // while listening
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
