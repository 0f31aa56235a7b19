// Unix stream sockets without a network library: the blocking client end
// the calculators use to reach the editor and a running copy of themselves,
// and the check of a peer's user that the listening ends make.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <optional>

#include <sys/un.h>

// The address of a socket file; nullopt (with the reason in *error) when
// the path does not fit.
std::optional<sockaddr_un> unixAddress(const QString& path, QString* error);

// Whether the peer of a connected socket runs as this process's user
// (SO_PEERCRED).
bool peerIsThisUser(int fd);

// A blocking client end with deadlines.
class UnixStream {
public:
    UnixStream() = default;
    UnixStream(const UnixStream&) = delete;
    UnixStream& operator=(const UnixStream&) = delete;
    ~UnixStream() { close(); }

    bool connect(const QString& path);
    bool connected() const { return fd_ >= 0; }
    void close();
    QString errorString() const { return error_; }

    bool writeAll(const QByteArray& bytes, const QDeadlineTimer& deadline);
    // Whatever arrives before the deadline; nullopt on timeout, error or
    // a closed connection.
    std::optional<QByteArray> readSome(const QDeadlineTimer& deadline);

private:
    bool wait(short events, const QDeadlineTimer& deadline);

    int fd_ = -1;
    QString error_;
};
