#include "notepad/notepadserver.h"

#include "notepad/notepadwindow.h"
#include "common/channel/pastechannel.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPlainTextEdit>

#include <memory>

struct NotepadServer::Connection {
    pastechannel::FrameReader reader;
    QString document;  // typed into by KEYS, set by ACTIVATE
};

NotepadServer::NotepadServer(NotepadWindow& window, QObject* parent)
    : QObject(parent), window_(window), testRequests_(qEnvironmentVariable("ELCAL_NOTEPAD_TEST_REQUESTS") == u"1")
{
    connect(&server_, &QLocalServer::newConnection, this, &NotepadServer::accept);
}

bool NotepadServer::listen(QString* error)
{
    const std::optional<QString> directory = pastechannel::socketDirectory(error);
    if (!directory)
        return false;
    const QString path = pastechannel::socketPath(*directory, QCoreApplication::applicationPid());
    QLocalServer::removeServer(path);  // named by our pid: any file there is stale
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) {
        *error = server_.errorString();
        return false;
    }
    return true;
}

void NotepadServer::accept()
{
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, connection] { serve(peer, *connection); });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
}

void NotepadServer::serve(QLocalSocket* peer, Connection& connection)
{
    connection.reader.append(peer->readAll());
    while (std::optional<pastechannel::Frame> request = connection.reader.next()) {
        bool close = false;
        peer->write(answer(*request, connection, &close));
        if (close) {
            peer->disconnectFromServer();
            return;
        }
    }
    if (connection.reader.failed()) {
        peer->write(pastechannel::encode("ERR", "Malformed request"));
        peer->disconnectFromServer();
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
    if (request.word == "TEXT")
        return encode("OK", window_.editor()->toPlainText().toUtf8());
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
    if (request.word == "ANSWER" && (request.payload == "Yes" || request.payload == "No")) {
        if (!window_.answerRecovery(request.payload == "Yes"))
            return encode("ERR", "No question is open");
        return encode("OK");
    }
    *handled = false;
    return {};
}
