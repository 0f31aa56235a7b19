#include "notepadserver.h"

#include "notepadwindow.h"
#include "pastechannel.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPlainTextEdit>

#include <memory>

NotepadServer::NotepadServer(NotepadWindow& window, QObject* parent) : QObject(parent), window_(window)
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
        auto reader = std::make_shared<pastechannel::FrameReader>();
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, reader] { serve(peer, *reader); });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
}

void NotepadServer::serve(QLocalSocket* peer, pastechannel::FrameReader& reader)
{
    reader.append(peer->readAll());
    while (std::optional<pastechannel::Frame> request = reader.next()) {
        bool close = false;
        peer->write(answer(*request, &close));
        if (close) {
            peer->disconnectFromServer();
            return;
        }
    }
    if (reader.failed()) {
        peer->write(pastechannel::encode("ERR", "Malformed request"));
        peer->disconnectFromServer();
    }
}

QByteArray NotepadServer::answer(const pastechannel::Frame& request, bool* close)
{
    using pastechannel::encode;
    if (request.word == "TITLE")
        return encode("OK", window_.windowTitle().toUtf8());
    if (request.word == "ACTIVATE") {
        window_.activateForTyping();
        return encode("OK");
    }
    if (request.word == "KEYS") {
        QString error;
        if (!window_.applyKeys(QString::fromUtf8(request.payload), &error))
            return encode("ERR", error.toUtf8());
        return encode("OK");
    }
    if (request.word == "TEXT")
        return encode("OK", window_.editor()->toPlainText().toUtf8());
    *close = true;
    return encode("ERR", "Unknown request " + request.word);
}
