/*
 * Implements the client end of a Unix stream socket and the user check on a connected peer.
 * connect sets fd_, which writeAll and readSome then use, each calling wait for readiness before
 * it touches the socket. Failures leave their reason in error_, but a failed read or write does
 * not close the descriptor; that is left to close, the next connect or the destructor.
 */
#include "common/channel/unixstream.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

std::optional<sockaddr_un> unixAddress(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name that exactly fills sun_path is refused too, which keeps a zero byte after the copied
    // name.
    if (name.size() >= qsizetype(sizeof address.sun_path)) {
        *error = QStringLiteral("socket path too long");
        return std::nullopt;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

bool peerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The length must match as well, so that a partly filled structure is never compared.
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::getuid();
}

bool UnixStream::connect(const QString& path)
{
    close();
    const std::optional<sockaddr_un> address = unixAddress(path, &error_);
    if (!address)
        return false;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        // The reason is taken before close(), which may change errno.
        error_ = systemError();
        close();
        return false;
    }
    return true;
}

void UnixStream::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to -1 makes a repeated close harmless and connected() false.
    fd_ = -1;
}

bool UnixStream::writeAll(const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (!wait(POLLOUT, deadline))
            return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that could end the process. send may take part of the bytes, so done advances by n and
        // the loop sends the rest.
        const ssize_t n = ::send(fd_, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = systemError();
            return false;
        }
        done += n;
    }
    return true;
}

std::optional<QByteArray> UnixStream::readSome(const QDeadlineTimer& deadline)
{
    if (!wait(POLLIN, deadline))
        return std::nullopt;
    char buffer[16384];
    ssize_t n;
    do
        n = ::recv(fd_, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        error_ = n == 0 ? QStringLiteral("connection closed") : systemError();
        return std::nullopt;
    }
    return QByteArray(buffer, n);
}

bool UnixStream::wait(short events, const QDeadlineTimer& deadline)
{
    if (fd_ < 0) {
        error_ = QStringLiteral("not connected");
        return false;
    }
    for (;;) {
        pollfd entry{fd_, events, 0};
        // The remaining time is computed anew each round, so interrupted polls do not extend the
        // deadline; once it has passed, poll checks once without waiting.
        const int ready = ::poll(&entry, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        // A hangup or socket error counts as ready, leaving the following send or recv to report
        // the cause.
        if (ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)))
            return true;
        error_ = ready == 0 ? QStringLiteral("timed out") : systemError();
        return false;
    }
}
