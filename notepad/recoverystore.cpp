/*
 * Keeps one editor's recovery copy on disk and uses lock files to tell whose editors are gone.
 * create() picks a name, locks it and hands the name and the open descriptor to the object, which
 * builds its paths from that name until the destructor gives it up. takeOverNewestOrphan() has to
 * come before the first write(), because once this editor has a copy it takes nothing over. Error
 * pointers are written to unchecked on failure, so callers pass a valid one.
 */
#include "notepad/recoverystore.h"

#include "common/channel/pastechannel.h"
#include "notepad/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString copySuffix = QStringLiteral(".txt");
const QString lockSuffix = QStringLiteral(".lock");

QByteArray native(const QString& path) { return QFile::encodeName(path); }
// Reads errno, so call it before any cleanup such as unlink or close can overwrite it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// An open descriptor of a lock file that is locked by this call, or -1:
// the file is missing, or its editor still runs and holds it.
int lockOfGoneEditor(const QString& path, bool* missing)
{
    // Without O_CREAT a missing lock file stays missing and is reported as such. O_CLOEXEC keeps a
    // started program from inheriting the descriptor, which would hold the lock after the editor
    // ended.
    const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
    *missing = fd < 0 && errno == ENOENT;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

QString RecoveryStore::directoryPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("elcal-notepad"));
}

std::unique_ptr<RecoveryStore> RecoveryStore::create(QString* error)
{
    const QString directory = directoryPath();
    QDir().mkpath(QFileInfo(directory).path());
    if (!pastechannel::makePrivateDirectory(directory, error))
        return nullptr;
    // Process id 4711 and random value 0xabc give "4711-0000000000000abc"; the random part keeps a
    // reused process id from meeting files left by an earlier editor.
    const QString name = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(
        QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // The lock is taken before its name appears, so every lock file others
    // can see is held from the start.
    const QString lock = QDir(directory).filePath(name + lockSuffix);
    // A name ending in ".new" escapes the "*.lock" scan of other editors, and the lock belongs to
    // the open file, so it survives the rename.
    const QString fresh = lock + QStringLiteral(".new");
    const int fd = ::open(native(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(native(fresh).constData(), native(lock).constData()) != 0) {
        *error = QStringLiteral("Cannot create %1: %2").arg(lock, systemError());
        if (fd >= 0) {
            ::unlink(native(fresh).constData());
            ::close(fd);
        }
        return nullptr;
    }
    return std::unique_ptr<RecoveryStore>(new RecoveryStore(directory, name, fd));
}

RecoveryStore::RecoveryStore(QString directory, QString name, int lockFd)
    : directory_(std::move(directory)), name_(std::move(name)), lockFd_(lockFd)
{
}

// Unlinks before closing, so the lock is still held while its name is visible. A copy left behind
// then has no lock file, which marks it as free to take.
RecoveryStore::~RecoveryStore()
{
    ::unlink(native(QDir(directory_).filePath(name_ + lockSuffix)).constData());
    ::close(lockFd_);
}

QString RecoveryStore::copyPath() const { return QDir(directory_).filePath(name_ + copySuffix); }

bool RecoveryStore::write(const QString& text, QString* error)
{
    QString reason;
    if (!saveWholeFile(copyPath(), text.toUtf8(), &reason, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(copyPath(), reason);
        return false;
    }
    return true;
}

void RecoveryStore::remove() { QFile::remove(copyPath()); }

std::optional<RecoveryStore::Copy> RecoveryStore::takeOverNewestOrphan()
{
    const QDir directory(directory_);
    for (const QString& lockName : directory.entryList({QLatin1Char('*') + lockSuffix}, QDir::Files)) {
        const QString owner = lockName.chopped(lockSuffix.size());
        // A lock beside a copy is left to the loop below, which needs it to judge that copy.
        if (owner == name_ || directory.exists(owner + copySuffix))
            continue;
        bool missing = false;
        const int fd = lockOfGoneEditor(directory.filePath(lockName), &missing);
        if (fd >= 0) {
            ::unlink(native(directory.filePath(lockName)).constData());
            ::close(fd);
        }
    }

    if (QFile::exists(copyPath()))
        return std::nullopt;  // never replaces a copy of our own
    const QFileInfoList copies =
        directory.entryInfoList({QLatin1Char('*') + copySuffix}, QDir::Files, QDir::Time);  // newest first
    for (const QFileInfo& copy : copies) {
        const QString owner = copy.fileName().chopped(copySuffix.size());
        if (owner == name_)
            continue;
        const QString lock = directory.filePath(owner + lockSuffix);
        bool missing = false;
        const int fd = lockOfGoneEditor(lock, &missing);
        // Any failure other than a missing lock file counts as a running editor, so a doubtful
        // copy stays where it is.
        if (fd < 0 && !missing)
            continue;  // its editor still runs
        const QDateTime written = copy.lastModified();
        const bool taken = ::rename(native(copy.filePath()).constData(), native(copyPath()).constData()) == 0;
        if (fd >= 0) {
            if (taken)
                ::unlink(native(lock).constData());
            ::close(fd);
        }
        if (!taken)
            continue;  // another editor took it first
        QFile file(copyPath());
        // An unreadable copy goes back to its old name, since under this editor's name the next
        // write() would replace it.
        if (!file.open(QIODevice::ReadOnly)) {
            ::rename(native(copyPath()).constData(), native(copy.filePath()).constData());
            continue;
        }
        return Copy{QString::fromUtf8(file.readAll()), written};
    }
    return std::nullopt;
}
