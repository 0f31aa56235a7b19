// A private XDG_RUNTIME_DIR for one test, so that the editors it starts
// never meet a user's own editors or those of a parallel test; every editor
// found there is killed at the end.
#pragma once

#include "pastechannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

class EditorSandbox {
public:
    EditorSandbox() : previous_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root_.path()));
    }
    ~EditorSandbox()
    {
        for (const qint64 pid : editorPids() + tracked_)
            kill(pid);
        if (previous_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", previous_);
    }

    QString root() const { return root_.path(); }
    QString socketDirectory() const { return QDir(root_.path()).filePath(QStringLiteral("elcal-notepad")); }
    QList<qint64> editorPids() const
    {
        QList<qint64> pids;
        for (const QString& name : QDir(socketDirectory()).entryList(QDir::System | QDir::Files))
            if (const auto pid = pastechannel::pidOfSocket(name))
                pids << *pid;
        return pids;
    }
    // Kills an editor started some other way at the end, too.
    void track(qint64 pid) { tracked_ << pid; }

    // SIGKILL, then waits until the process is gone.
    static bool kill(qint64 pid)
    {
        if (pid <= 0)
            return false;
        ::kill(pid_t(pid), SIGKILL);
        const QDeadlineTimer deadline(3000);
        while (pastechannel::processAlive(pid) && !deadline.hasExpired())
            QThread::msleep(10);
        return !pastechannel::processAlive(pid);
    }

private:
    QTemporaryDir root_;
    QByteArray previous_;
    QList<qint64> tracked_;
};
