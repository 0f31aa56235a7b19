/*
 * Passes a file path from a later copy of a program to the running one over a local socket. The
 * running copy calls listen, and from then on socket notifiers drive it from the event loop:
 * accept makes a Connection for each peer of the same user, and serve collects its bytes until a
 * frame is whole, answers and emits fileHandedOver. The later copy calls the static handOver,
 * which needs no event loop but blocks its thread until an answer, a failure or the deadline.
 */
#include "common/ui/filehandover.h"

#include "common/channel/pastechannel.h"
#include "common/channel/unixstream.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest path a peer may send (PATH_MAX), and the most bytes it may send.
constexpr qsizetype maxPath = 4096;
// Leaves room for the frame's head: the longest path needs 10 bytes more, for "OPEN 4096" and the
// line feed.
constexpr qsizetype maxRequest = maxPath + 64;

QString channelDirectory(const QString& name, const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("%1-%2").arg(name).arg(::getuid()));
}

QString socketPath(const QString& name, const QString& directory)
{
    return QDir(channelDirectory(name, directory)).filePath(QStringLiteral("open"));
}

// The path of an OPEN request, or an empty text when it is no usable path.
QString requestedPath(const pastechannel::Frame& frame)
{
    if (frame.word != "OPEN" || frame.payload.isEmpty() || frame.payload.size() > maxPath ||
        frame.payload.contains('\0'))
        return {};
    const QString path = QString::fromUtf8(frame.payload);
    // A relative path is refused, since it would be resolved against this copy's working directory
    // and not the sender's.
    return QDir::isAbsolutePath(path) ? path : QString();
}

// Reads errno, so call it before anything else that may change it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

// One peer: its socket (non-blocking), the bytes it sent so far.
class FileHandover::Connection : public QObject {
public:
    Connection(int fd, QObject* parent) : QObject(parent), fd(fd), notifier(fd, QSocketNotifier::Read, this) {}
    ~Connection() override
    {
        // The notifier stops before the descriptor closes, so it never watches a closed or reused
        // number.
        notifier.setEnabled(false);
        ::close(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const int fd;
    QSocketNotifier notifier;
    pastechannel::FrameReader reader;
    qsizetype received = 0;
};

FileHandover::FileHandover(const QString& name, const QString& directory, QObject* parent)
    : QObject(parent), name_(name), directory_(directory)
{
}

FileHandover::~FileHandover()
{
    // A copy that never listened must not remove the socket, which may belong to another one.
    if (fd_ < 0)
        return;
    notifier_->setEnabled(false);
    ::close(fd_);
    QFile::remove(socketPath_);
}

// On failure the reason is written through error unchecked, so it must not be null.
bool FileHandover::listen(QString* error)
{
    if (!pastechannel::makePrivateDirectory(channelDirectory(name_, directory_), error))
        return false;
    const QString path = socketPath(name_, directory_);
    const std::optional<sockaddr_un> address = unixAddress(path, error);
    if (!address)
        return false;
    // Only the copy holding the lock listens: a socket left there is stale.
    ::unlink(address->sun_path);
    // Non-blocking, because accept loops until no peer is waiting and would otherwise hang the
    // event loop there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(fd, 8) != 0) {
        *error = QStringLiteral("Cannot listen on %1: %2").arg(path, systemError());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::chmod(address->sun_path, 0600);
    // The members are set only once all steps have succeeded, so after a failure the destructor
    // has nothing to close or remove.
    fd_ = fd;
    socketPath_ = path;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FileHandover::accept);
    return true;
}

void FileHandover::accept()
{
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            // A peer of another user is dropped without an answer, and the next one waiting gets
            // its turn.
            continue;
        }
        // As a child of this object, a connection still open is closed when the handover goes.
        auto* connection = new Connection(fd, this);
        connect(&connection->notifier, &QSocketNotifier::activated, this, [this, connection] { serve(connection); });
    }
}

void FileHandover::serve(Connection* c)
{
    char buffer[1024];
    // Reads at most 1024 bytes per activation; a request of 3000 bytes takes at least three, and
    // the reader keeps the parts between them.
    const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    const auto done = [c] {
        c->notifier.setEnabled(false);
        // Deleted later, as serve runs inside a signal of the connection's own notifier.
        c->deleteLater();
    };
    if (n <= 0)
        return done();  // gone before a whole request
    c->received += n;
    c->reader.append(QByteArray(buffer, n));
    const std::optional<pastechannel::Frame> frame = c->reader.next();
    if (!frame && !c->reader.failed() && c->received <= maxRequest)
        return;  // more to come
    // No frame here means a malformed or overlong request; the empty path then selects the ERR
    // answer.
    const QString path = frame ? requestedPath(*frame) : QString();
    const QByteArray answer = path.isEmpty() ? pastechannel::encode("ERR", "Malformed request")
                                             : pastechannel::encode("OK", "0");
    // A few bytes into an empty socket buffer: never blocks.
    [[maybe_unused]] const ssize_t sent = ::send(c->fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
    // The connection is finished with before the signal, as its receivers may take long. OK
    // therefore says that the path was taken, not that the file could be opened.
    done();
    if (!path.isEmpty())
        emit fileHandedOver(path);
}

bool FileHandover::handOver(const QString& name, const QString& directory, const QString& path, QString* error,
                            int timeoutMs)
{
    // Made absolute here, where the working directory is the one the user's path refers to.
    const QByteArray request = pastechannel::encode("OPEN", QFileInfo(path).absoluteFilePath().toUtf8());
    const QString server = socketPath(name, directory);
    // One deadline covers connecting, writing and reading: if connecting takes 2000 of 3000 ms,
    // 1000 are left for the rest.
    const QDeadlineTimer deadline(timeoutMs);
    UnixStream stream;
    // The running copy may still be starting: try again until it listens.
    while (!stream.connect(server)) {
        // Checked only after a failed attempt, so even a timeout of 0 gets one try.
        if (deadline.hasExpired()) {
            *error = QStringLiteral("Cannot reach the running copy: %1").arg(stream.errorString());
            return false;
        }
        QThread::msleep(50);
    }
    if (!stream.writeAll(request, deadline)) {
        *error = stream.errorString();
        return false;
    }
    pastechannel::FrameReader reader;
    // The answer may arrive in pieces, which the reader joins until a frame is whole.
    while (const std::optional<QByteArray> bytes = stream.readSome(deadline)) {
        reader.append(*bytes);
        if (const std::optional<pastechannel::Frame> answer = reader.next()) {
            // Any other word counts as a refusal, with the payload as its reason.
            if (answer->word == "OK")
                return true;
            *error = QString::fromUtf8(answer->payload);
            return false;
        }
        if (reader.failed())
            break;
    }
    *error = QStringLiteral("No answer from the running copy: %1").arg(stream.errorString());
    return false;
}
