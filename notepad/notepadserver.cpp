/*
 * Answers requests that other processes send over a local socket, by reading or changing the one
 * NotepadWindow. Bytes read from a peer go into its connection's frame reader, the total held by
 * all connections is brought under the limit, and serve() then takes whole frames and writes one
 * reply for each. A peer must send ACTIVATE with the current document id before KEYS is accepted,
 * and must do so again once that id has changed.
 */
#include "notepad/notepadserver.h"

#include "notepad/notepadwindow.h"
#include "common/channel/pastechannel.h"
#include "common/channel/unixstream.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPlainTextEdit>

#include <algorithm>

struct NotepadServer::Connection {
    explicit Connection(QLocalSocket* socket) : peer(socket) {}
    // Both directions count: bytes received but not yet taken as frames, and replies the peer has
    // not yet drained.
    qsizetype held() const { return reader.buffered() + peer->bytesToWrite(); }

    QLocalSocket* peer;
    pastechannel::FrameReader reader;
    QString document;      // typed into by KEYS, set by ACTIVATE
    quint64 lastRead = 0;  // when it last sent anything
};

NotepadServer::NotepadServer(NotepadWindow& window, QObject* parent)
    : QObject(parent), window_(window), testRequests_(qEnvironmentVariable("ELCAL_NOTEPAD_TEST_REQUESTS") == u"1")
{
    connect(&server_, &QLocalServer::newConnection, this, &NotepadServer::accept);
}

// connections_ is destroyed before server_, so a socket that reports its disconnection while dying
// would otherwise reach forget() with a freed Connection.
NotepadServer::~NotepadServer()
{
    // The sockets go with the server, after the connections.
    for (const auto& c : connections_)
        c->peer->disconnect(this);
}

bool NotepadServer::listen(QString* error)
{
    const std::optional<QString> directory = pastechannel::socketDirectory(error);
    if (!directory)
        return false;
    const QString path = pastechannel::socketPath(*directory, QCoreApplication::applicationPid());
    QLocalServer::removeServer(path);  // named by our pid: any file there is stale
    // Must be set before listen(), which creates the socket with these access rights.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) {
        *error = server_.errorString();
        return false;
    }
    return true;
}

void NotepadServer::accept()
{
    // One signal may stand for several waiting peers, so the queue is emptied.
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        if (!peerIsThisUser(int(peer->socketDescriptor()))) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        // The handlers below keep the raw pointer, so each Connection is allocated on its own and
        // its address stays fixed until forget().
        connections_.push_back(std::make_unique<Connection>(peer));
        Connection* connection = connections_.back().get();
        // A newcomer gets the latest stamp; left at 0 it would count as the one idle longest.
        connection->lastRead = ++arrivals_;
        connect(peer, &QLocalSocket::readyRead, this, [this, connection] {
            connection->lastRead = ++arrivals_;
            connection->reader.append(connection->peer->readAll());
            boundHeldBytes(*connection);
            serve(*connection);
        });
        // A reply sent: the requests waiting behind it are taken.
        connect(peer, &QLocalSocket::bytesWritten, this, [this, connection] { serve(*connection); });
        connect(peer, &QLocalSocket::disconnected, this, [this, connection] { forget(*connection); });
    }
}

void NotepadServer::forget(const Connection& connection)
{
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [&connection](const auto& c) { return c.get() == &connection; });
    if (found == connections_.end())
        return;
    (*found)->peer->disconnect(this);
    (*found)->peer->deleteLater();
    // Frees the Connection, so the caller's reference is dead from here on. The socket itself
    // lives until the event loop runs again, since this may be called from one of its own signals.
    connections_.erase(found);
}

void NotepadServer::serve(Connection& connection)
{
    QLocalSocket* peer = connection.peer;
    // A socket that is closing still reports bytes written while its last reply drains; no further
    // request is taken then.
    if (peer->state() != QLocalSocket::ConnectedState)
        return;
    while (peer->bytesToWrite() < pastechannel::maxPayload) {
        const std::optional<pastechannel::Frame> request = connection.reader.next();
        if (!request)
            break;
        bool close = false;
        peer->write(answer(*request, connection, &close));
        if (close) {
            // This may emit disconnected at once, and forget() then frees the connection, so
            // nothing may use it afterwards.
            peer->disconnectFromServer();
            return;
        }
    }
    if (connection.reader.failed()) {
        peer->write(pastechannel::encode("ERR", "Malformed request"));
        peer->disconnectFromServer();
    }
}

void NotepadServer::boundHeldBytes(const Connection& serving)
{
    qsizetype held = 0;
    for (const auto& c : connections_)
        held += c->held();
    // For example, with 10 MiB held by the connection served, 5 MiB by one stamped 3 and 4 MiB by
    // one stamped 7, the total of 19 MiB exceeds 16. The one stamped 3 is closed, which leaves 14
    // MiB, and the other stays.
    while (held > maxHeldBytes) {
        Connection* idlest = nullptr;
        // Connections holding nothing are passed over, as closing them would free nothing.
        for (const auto& c : connections_)
            if (c.get() != &serving && c->held() > 0 && (!idlest || c->lastRead < idlest->lastRead))
                idlest = c.get();
        if (!idlest)
            return;
        // The count and the socket are taken first because forget() frees the Connection. It also
        // cuts the signals, so abort() does not lead back into forget().
        held -= idlest->held();
        QLocalSocket* peer = idlest->peer;
        forget(*idlest);
        peer->abort();
    }
}

QByteArray NotepadServer::answer(const pastechannel::Frame& request, Connection& connection, bool* close)
{
    using pastechannel::encode;
    if (request.word == "TITLE")
        return encode("OK", window_.windowTitle().toUtf8());
    if (request.word == "DOCUMENT")
        return encode("OK", window_.documentId().toUtf8());
    if (request.word == "FRESH") {
        if (!window_.madeByNew())
            return encode("ERR", "The document shown was not made by File > New");
        return encode("OK", window_.documentId().toUtf8());
    }
    if (request.word == "ACTIVATE") {
        if (request.payload.isEmpty() || QString::fromUtf8(request.payload) != window_.documentId())
            return encode("ERR", "The editor shows another document");
        // Ties later KEYS to this document. The window changes its id on New, on opening a file
        // and on closing, so keys meant for the old text are refused.
        connection.document = window_.documentId();
        window_.activateForTyping();
        return encode("OK");
    }
    if (request.word == "KEYS") {
        if (connection.document.isEmpty())
            return encode("ERR", "No document was activated");
        if (connection.document != window_.documentId())
            return encode("ERR", "The document was replaced");
        QString error;
        if (!window_.applyKeys(QString::fromUtf8(request.payload), &error))
            return encode("ERR", error.toUtf8());
        return encode("OK");
    }
    if (request.word == "TEXT") {
        const QByteArray text = window_.editor()->toPlainText().toUtf8();
        // The limit applies to UTF-8 bytes, not characters: a text of 1000 "é" counts as 2000.
        if (text.size() > pastechannel::maxPayload)
            return encode("ERR", "The document is larger than a reply may be");
        return encode("OK", text);
    }
    // The reply is OK with an empty payload when no question is open.
    if (request.word == "OFFER")
        return encode("OK", window_.recoveryQuestion().toUtf8());
    if (testRequests_) {
        bool handled = false;
        QByteArray reply = answerTestRequest(request, &handled);
        if (handled)
            return reply;
    }
    *close = true;
    return encode("ERR", "Unknown request " + request.word);
}

QByteArray NotepadServer::answerTestRequest(const pastechannel::Frame& request, bool* handled)
{
    using pastechannel::encode;
    *handled = true;
    // Saves or opens the file the payload names: OK, else ERR with the reason.
    if (request.word == "SAVEAS" || request.word == "OPEN") {
        const QString path = QString::fromUtf8(request.payload);
        QString error;
        const bool done = request.word == "SAVEAS" ? window_.saveFile(path, &error) : window_.openFile(path, &error);
        return done ? encode("OK") : encode("ERR", error.toUtf8());
    }
    if (request.word == "NEW") {
        window_.newDocument();
        return encode("OK");
    }
    if (request.word == "RECOVERED") {
        const NotepadWindow* recovered = window_.recoveredWindow();
        if (!recovered)
            return encode("ERR", "No recovered report is open");
        return encode("OK", (recovered->windowTitle() + u'\n' + recovered->editor()->toPlainText()).toUtf8());
    }
    // Any other payload leaves the request unhandled, so answer() reports it as unknown and ends
    // the connection.
    if (request.word == "ANSWER" && (request.payload == "Yes" || request.payload == "No")) {
        if (!window_.answerRecovery(request.payload == "Yes"))
            return encode("ERR", "No question is open");
        return encode("OK");
    }
    *handled = false;
    return {};
}
