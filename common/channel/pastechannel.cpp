/*
 * Prepares the private socket directory, maps pids to socket file names and back, and converts
 * between frames and bytes. socketDirectory chooses one path and hands it to makePrivateDirectory,
 * whose refusal is final: no second location is tried. Received bytes collect in FrameReader's
 * buffer through append, and next takes at most one frame per call. A caller therefore repeats
 * next until it gives nullopt, then asks failed() whether to wait for more bytes or give up.
 */
#include "common/channel/pastechannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace pastechannel {
namespace {

constexpr qsizetype maxHeader = 32;

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

bool makePrivateDirectory(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing entry is no error here, because the checks below decide whether it is
    // acceptable.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("Cannot create %1: %2").arg(path, systemError(errno));
        return false;
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test
    // instead of passing as its target.
    if (::lstat(native.constData(), &info) != 0) {
        *error = QStringLiteral("Cannot inspect %1: %2").arg(path, systemError(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("%1 is not a directory").arg(path);
        return false;
    }
    if (info.st_uid != ::getuid()) {
        *error = QStringLiteral("%1 belongs to another user").arg(path);
        return false;
    }
    // Any group or other bit refuses the directory: mode 0750 leaves 050 under the mask, while
    // 0700 leaves 0.
    if ((info.st_mode & 077) != 0) {
        *error = QStringLiteral("%1 is open to other users (mode %2)")
                     .arg(path, QString::number(info.st_mode & 0777, 8));
        return false;
    }
    return true;
}

std::optional<QString> socketDirectory(QString* error)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString path;
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        path = QDir(runtime).filePath(QStringLiteral("elcal-notepad"));
    else
        path = QDir(QDir::tempPath()).filePath(QStringLiteral("elcal-notepad-%1").arg(::getuid()));
    if (!makePrivateDirectory(path, error))
        return std::nullopt;
    return path;
}

QString socketPath(const QString& directory, qint64 pid) { return QDir(directory).filePath(QString::number(pid)); }

std::optional<qint64> pidOfSocket(const QString& fileName)
{
    // Ten digits at most keep toLongLong from overflowing.
    if (fileName.isEmpty() || fileName.size() > 10)
        return std::nullopt;
    for (const QChar c : fileName)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 pid = fileName.toLongLong();
    if (pid <= 0)
        return std::nullopt;
    return pid;
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and just tests for the process; EPERM means it exists but may not
    // be signalled.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A killed process nobody has reaped yet is gone all the same.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself contain ')' or spaces, so the state
    // letter is found from the last ')': in "12 (a) b) Z 1" it is the Z two places on.
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) != "Z";
}

QByteArray encode(const QByteArray& word, const QByteArray& payload)
{
    return word + ' ' + QByteArray::number(payload.size()) + '\n' + payload;
}

void FrameReader::append(const QByteArray& bytes)
{
    if (buffer_.isEmpty())
        buffer_ = bytes;  // shared, not copied
    else
        buffer_.append(bytes);
}

std::optional<Frame> FrameReader::next()
{
    if (failed_)
        return std::nullopt;
    const qsizetype newline = buffer_.indexOf('\n');
    if (newline < 0) {
        // Up to 32 bytes may still be a header awaiting its newline; a 33rd without one fails the
        // stream.
        failed_ = buffer_.size() > maxHeader;
        return std::nullopt;
    }
    const QByteArray header = buffer_.left(newline);
    const qsizetype space = header.indexOf(' ');
    const QByteArray word = header.left(space);
    // Without a space, word is the whole header and the empty digits make the frame malformed.
    const QByteArray digits = space < 0 ? QByteArray() : header.mid(space + 1);
    bool wordOk = !word.isEmpty();
    for (const char c : word)
        wordOk = wordOk && c >= 'A' && c <= 'Z';
    bool digitsOk = !digits.isEmpty() && digits.size() <= 10;
    for (const char c : digits)
        digitsOk = digitsOk && c >= '0' && c <= '9';
    const qsizetype length = digitsOk ? digits.toLongLong() : -1;
    // The length is checked before any room is reserved for it, so a header cannot demand more
    // than maxPayload.
    if (newline > maxHeader || !wordOk || !digitsOk || length > maxPayload) {
        failed_ = true;
        return std::nullopt;
    }
    // For "OK 3\nabc" newline is 4 and end is 8, the first byte of the next frame.
    const qsizetype end = newline + 1 + length;
    if (buffer_.size() < end) {
        buffer_.reserve(end);  // room for the whole frame at once
        return std::nullopt;
    }
    Frame frame{word, buffer_.mid(newline + 1, length)};
    buffer_ = buffer_.size() == end ? QByteArray() : buffer_.mid(end);  // without the frame's room
    return frame;
}

}  // namespace pastechannel
