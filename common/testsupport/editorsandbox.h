// A private XDG_RUNTIME_DIR and XDG_STATE_HOME for one test, so that the
// editors it starts never meet a user's own editors, recovery copies or
// those of a parallel test; every editor found there is killed at the end.
// The editors started meanwhile take the test requests of the channel.
#pragma once

#include "common/channel/pastechannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <iterator>

class EditorSandbox {
public:
    EditorSandbox()
    {
        for (const char* name : variables)
            previous_ << qgetenv(name);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root_.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome()));
        qputenv("ELCAL_NOTEPAD_TEST_REQUESTS", "1");
    }
    ~EditorSandbox()
    {
        for (const qint64 pid : editorPids() + tracked_)
            kill(pid);
        for (int i = 0; i < int(std::size(variables)); ++i) {
            if (previous_[i].isEmpty())
                qunsetenv(variables[i]);
            else
                qputenv(variables[i], previous_[i]);
        }
    }

    QString root() const { return root_.path(); }
    QString socketDirectory() const { return QDir(root_.path()).filePath(QStringLiteral("elcal-notepad")); }
    QString stateHome() const { return QDir(root_.path()).filePath(QStringLiteral("state")); }
    QString recoveryDirectory() const { return QDir(stateHome()).filePath(QStringLiteral("elcal-notepad")); }
    // The recovery copies there, by file name.
    QStringList recoveryCopies() const
    {
        return QDir(recoveryDirectory()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    }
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
    static constexpr const char* variables[] = {"XDG_RUNTIME_DIR", "XDG_STATE_HOME", "ELCAL_NOTEPAD_TEST_REQUESTS"};
    QTemporaryDir root_;
    QList<QByteArray> previous_;
    QList<qint64> tracked_;
};
