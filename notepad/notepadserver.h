// The editor's end of the local channel (protocol in pastechannel.h).
#pragma once

#include <QLocalServer>
#include <QObject>

class NotepadWindow;
class QLocalSocket;
namespace pastechannel {
struct Frame;
}  // namespace pastechannel

class NotepadServer : public QObject {
    Q_OBJECT
public:
    explicit NotepadServer(NotepadWindow& window, QObject* parent = nullptr);

    // Listens on this process's socket in the private socket directory;
    // false (with the reason in *error) when the directory is not private
    // or the socket cannot be created.
    bool listen(QString* error);
    QString socketPath() const { return server_.fullServerName(); }

private:
    struct Connection;
    void accept();
    void serve(QLocalSocket* peer, Connection& connection);
    // The reply to one request; *close when the connection must end.
    QByteArray answer(const pastechannel::Frame& request, Connection& connection, bool* close);
    QByteArray answerTestRequest(const pastechannel::Frame& request, bool* handled);

    NotepadWindow& window_;
    QLocalServer server_;
    // Requests that do what a user would do, for tests.
    bool testRequests_;
};
