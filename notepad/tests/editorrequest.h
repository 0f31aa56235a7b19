// One request to a running editor over its socket, as a test sends it
// beside the calculator's own connection.
#pragma once

#include "common/channel/pastechannel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QString>

struct EditorReply {
    QByteArray word;  // "OK" or "ERR"; empty when the editor did not answer
    QByteArray payload;
    bool ok() const { return word == "OK"; }
};

inline EditorReply askEditor(const QString& socketDirectory, qint64 pid, const QByteArray& word,
                             const QByteArray& payload = {})
{
    QLocalSocket socket;
    socket.connectToServer(pastechannel::socketPath(socketDirectory, pid));
    if (!socket.waitForConnected(1000))
        return {};
    socket.write(pastechannel::encode(word, payload));
    pastechannel::FrameReader reader;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (std::optional<pastechannel::Frame> reply = reader.next())
            return {reply->word, reply->payload};
        if (reader.failed() || socket.state() != QLocalSocket::ConnectedState)
            break;
        socket.waitForReadyRead(50);
        reader.append(socket.readAll());
    }
    return {};
}
