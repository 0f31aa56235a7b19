/*
 * Takes an exclusive lock on a named file and keeps its descriptor open as the sign of success. A
 * failure to open or lock the file leaves fd_ at -1, so acquired() is false in both cases.
 */
#include "common/ui/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& name, const QString& directory)
{
    QString dir = directory;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    directory_ = dir;
    const QByteArray path = QFile::encodeName(QDir(dir).filePath(name + QStringLiteral(".lock")));
    // Not inherited by the programs this one starts (the editor), so the
    // lock ends with this process.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_);
}
