// The editor's end of the local channel (protocol in pastechannel.h).
#pragma once

#include <QLocalServer>
#include <QObject>

class NotepadWindow;
class QLocalSocket;
namespace pastechannel {
class FrameReader;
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
    void accept();
    void serve(QLocalSocket* peer, pastechannel::FrameReader& reader);
    // The reply to one request; *close when the connection must end.
    QByteArray answer(const pastechannel::Frame& request, bool* close);

    NotepadWindow& window_;
    QLocalServer server_;
};
