#include "notepaddriver.h"

#include "pastechannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int titleTimeoutMs = 2000;
constexpr int applyTimeoutMs = 5000;
constexpr int startTimeoutMs = 5000;

int remainingMs(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

}  // namespace

NotepadPlatform::~NotepadPlatform() = default;

struct LocalNotepad::Peer {
    QLocalSocket socket;
    pastechannel::FrameReader reader;
};

LocalNotepad::LocalNotepad(QString executable) : executable_(std::move(executable)) {}

LocalNotepad::~LocalNotepad() = default;

QString LocalNotepad::besideThisProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("elcal-notepad"));
}

std::unique_ptr<LocalNotepad::Peer> LocalNotepad::connectTo(const QString& path, int timeoutMs)
{
    auto peer = std::make_unique<Peer>();
    peer->socket.connectToServer(path);
    if (!peer->socket.waitForConnected(timeoutMs))
        return nullptr;
    return peer;
}

// Sends one request and waits for its reply; the payload of an OK reply.
// A connection that fails other than by an ERR reply is closed, so a late
// reply can never be taken for the answer to a later request.
std::optional<QByteArray> LocalNotepad::request(Peer& peer, const QByteArray& word, const QByteArray& payload,
                                                int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    peer.socket.write(pastechannel::encode(word, payload));
    while (peer.socket.bytesToWrite() > 0) {
        if (!peer.socket.waitForBytesWritten(remainingMs(deadline))) {
            error_ = QStringLiteral("The editor does not take the request: %1").arg(peer.socket.errorString());
            peer.socket.abort();
            return std::nullopt;
        }
    }
    for (;;) {
        peer.reader.append(peer.socket.readAll());
        if (std::optional<pastechannel::Frame> reply = peer.reader.next()) {
            if (reply->word == "OK")
                return reply->payload;
            error_ = QString::fromUtf8(reply->payload);
            return std::nullopt;
        }
        if (peer.reader.failed()) {
            error_ = QStringLiteral("The editor sent a malformed reply");
            peer.socket.abort();
            return std::nullopt;
        }
        if (!peer.socket.waitForReadyRead(remainingMs(deadline))) {
            error_ = QStringLiteral("The editor does not answer: %1").arg(peer.socket.errorString());
            peer.socket.abort();
            return std::nullopt;
        }
    }
}

bool LocalNotepad::start()
{
    const std::optional<QString> directory = pastechannel::socketDirectory(&error_);
    if (!directory)
        return false;
    const QString executable = executable_.isEmpty() ? besideThisProgram() : executable_;
    const QFileInfo program(executable);
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
        error_ = QStringLiteral("%1 is not an executable program").arg(executable);
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program.absoluteFilePath(), {}, QString(), &pid)) {
        error_ = QStringLiteral("Cannot start %1").arg(executable);
        return false;
    }
    // The editor answers once its window is shown and its socket listens.
    const QString path = pastechannel::socketPath(*directory, pid);
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (std::unique_ptr<Peer> peer = connectTo(path, remainingMs(deadline))) {
            if (request(*peer, "TITLE", {}, remainingMs(deadline))) {
                startedPid_ = pid;
                return true;
            }
        }
        if (!pastechannel::processAlive(pid))
            break;
        QThread::msleep(20);
    }
    error_ = QStringLiteral("%1 did not answer after starting").arg(executable);
    return false;
}

bool LocalNotepad::activate(const QString& title)
{
    active_.reset();
    const std::optional<QString> directory = pastechannel::socketDirectory(&error_);
    if (!directory)
        return false;
    // The editor started last comes first, then the others, newest first.
    std::vector<qint64> pids;
    const QStringList names = QDir(*directory).entryList(QDir::System | QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (std::optional<qint64> pid = pastechannel::pidOfSocket(name))
            pids.push_back(*pid);
    std::sort(pids.begin(), pids.end(), [this](qint64 a, qint64 b) {
        return (a == startedPid_) != (b == startedPid_) ? a == startedPid_ : a > b;
    });
    for (const qint64 pid : pids) {
        const QString path = pastechannel::socketPath(*directory, pid);
        std::unique_ptr<Peer> peer = connectTo(path, connectTimeoutMs);
        if (!peer) {
            if (!pastechannel::processAlive(pid))
                QFile::remove(path);  // left behind by an editor that was killed
            continue;
        }
        const std::optional<QByteArray> windowTitle = request(*peer, "TITLE", {}, titleTimeoutMs);
        if (!windowTitle || QString::fromUtf8(*windowTitle) != title)
            continue;
        if (!request(*peer, "ACTIVATE", {}, titleTimeoutMs))
            continue;
        active_ = std::move(peer);
        return true;
    }
    error_ = QStringLiteral("No editor window is titled \"%1\"").arg(title);
    return false;
}

bool LocalNotepad::typeKeys(const QString& keys)
{
    if (!active_) {
        error_ = QStringLiteral("No editor is activated");
        return false;
    }
    if (!request(*active_, "KEYS", keys.toUtf8(), applyTimeoutMs)) {
        if (active_->socket.state() != QLocalSocket::ConnectedState)
            active_.reset();
        return false;
    }
    return true;
}

void LocalNotepad::returnTo(QWidget* window)
{
    if (!window)
        return;
    QWidget* top = window->window();
    top->raise();
    top->activateWindow();
}

std::optional<QString> LocalNotepad::documentText()
{
    if (!active_) {
        error_ = QStringLiteral("No editor is activated");
        return std::nullopt;
    }
    const std::optional<QByteArray> text = request(*active_, "TEXT", {}, applyTimeoutMs);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text);
}
