// The editor's end of the local channel (protocol in pastechannel.h).
//
// Only peers of this user are served (SO_PEERCRED), besides the private
// directory. What all connections hold together, the requests received and
// not yet taken and the replies not yet sent, is bounded by maxHeldBytes:
// beyond it the connections that sent last the longest time ago are closed,
// except the one being served, whose largest frame always fits. A
// connection takes no further request while a reply of maxPayload bytes or
// more waits to be sent to it.
#pragma once

#include <QLocalServer>
#include <QObject>

#include <list>
#include <memory>

class NotepadWindow;
class QLocalSocket;
namespace pastechannel {
struct Frame;
}  // namespace pastechannel

class NotepadServer : public QObject {
    Q_OBJECT
public:
    explicit NotepadServer(NotepadWindow& window, QObject* parent = nullptr);
    ~NotepadServer() override;

    // Listens on this process's socket in the private socket directory;
    // false (with the reason in *error) when the directory is not private
    // or the socket cannot be created.
    bool listen(QString* error);
    QString socketPath() const { return server_.fullServerName(); }

    static constexpr qsizetype maxHeldBytes = 16 * 1024 * 1024;

private:
    struct Connection;
    void accept();
    void serve(Connection& connection);
    // Closes the connections idle longest until those left hold at most
    // maxHeldBytes; `serving` stays.
    void boundHeldBytes(const Connection& serving);
    void forget(const Connection& connection);
    // The reply to one request; *close when the connection must end.
    QByteArray answer(const pastechannel::Frame& request, Connection& connection, bool* close);
    QByteArray answerTestRequest(const pastechannel::Frame& request, bool* handled);

    NotepadWindow& window_;
    QLocalServer server_;
    std::list<std::unique_ptr<Connection>> connections_;
    quint64 arrivals_ = 0;  // counts the reads of all connections, as a clock
    // Requests that do what a user would do, for tests.
    bool testRequests_;
};
