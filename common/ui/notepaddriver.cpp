/*
 * Starts an editor process and drives it with request and reply frames over a local socket. A
 * successful start() records the pid, the document's identity and the window title; activate()
 * compares the title, sends the identity and must succeed before typeKeys() sends anything. When
 * the editor refuses the activation, followNewDocument() can adopt the document it shows now,
 * after which activate() has to be called again. The calls share one connection, reopened by pid
 * when it is lost, and the error text in error_.
 */
#include "common/ui/notepaddriver.h"

#include "common/channel/pastechannel.h"
#include "common/channel/unixstream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace {

constexpr int titleTimeoutMs = 2000;
constexpr int applyTimeoutMs = 5000;
constexpr int startTimeoutMs = 5000;

// Lets several requests share one time budget: of 5000 ms, a first request that takes 1200 leaves
// 3800 for the second. The clamp keeps out -1, which QDeadlineTimer takes as no deadline at all.
int remainingMs(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

}  // namespace

NotepadPlatform::~NotepadPlatform() = default;

QString NotepadPlatform::program() const { return LocalNotepad::besideThisProgram(); }

bool NotepadPlatform::followNewDocument() { return false; }

// The reader lives and dies with its socket, so half a frame from a lost connection is never
// joined to bytes of the next one.
struct LocalNotepad::Peer {
    UnixStream socket;
    pastechannel::FrameReader reader;
};

LocalNotepad::LocalNotepad(QString executable) : executable_(std::move(executable)) {}

LocalNotepad::~LocalNotepad() = default;

QString LocalNotepad::besideThisProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("elcal-notepad"));
}

// A local connect succeeds or fails at once; the requests that follow
// carry the deadlines.
std::unique_ptr<LocalNotepad::Peer> LocalNotepad::connectTo(const QString& path)
{
    auto peer = std::make_unique<Peer>();
    if (!peer->socket.connect(path))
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
    if (!peer.socket.writeAll(pastechannel::encode(word, payload), deadline)) {
        error_ = QStringLiteral("The editor does not take the request: %1").arg(peer.socket.errorString());
        peer.socket.close();
        return std::nullopt;
    }
    for (;;) {
        // The reader is asked before the socket, because bytes already appended may complete a
        // frame; only when they don't is there another wait, still against the one deadline set
        // above.
        if (std::optional<pastechannel::Frame> reply = peer.reader.next()) {
            if (reply->word == "OK")
                return reply->payload;
            // Any word but OK counts as a refusal, with the reason as payload. The socket stays
            // open here, and callers test connected() to tell a refusal from a lost connection.
            error_ = QString::fromUtf8(reply->payload);
            return std::nullopt;
        }
        if (peer.reader.failed()) {
            error_ = QStringLiteral("The editor sent a malformed reply");
            peer.socket.close();
            return std::nullopt;
        }
        const std::optional<QByteArray> bytes = peer.socket.readSome(deadline);
        if (!bytes) {
            error_ = QStringLiteral("The editor does not answer: %1").arg(peer.socket.errorString());
            peer.socket.close();
            return std::nullopt;
        }
        peer.reader.append(*bytes);
    }
}

QString LocalNotepad::program() const { return executable_.isEmpty() ? besideThisProgram() : executable_; }

bool LocalNotepad::start()
{
    // The old target is dropped before anything can fail, so after a failed start() the other
    // calls refuse instead of reaching the previous editor.
    forgetEditor();
    const std::optional<QString> directory = pastechannel::socketDirectory(&error_);
    if (!directory)
        return false;
    const QString executable = program();
    const QFileInfo file(executable);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        error_ = QStringLiteral("%1 is not an executable program").arg(executable);
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, QString(), &pid)) {
        error_ = QStringLiteral("Cannot start %1").arg(executable);
        return false;
    }
    // The editor answers once its window is shown and its socket listens.
    // Its pid and its document's identity name the target from now on.
    const QString path = pastechannel::socketPath(*directory, pid);
    const QDeadlineTimer deadline(startTimeoutMs);
    // The socket may not exist yet, so this polls, pausing 20 ms between tries. It gives up early
    // once the process has ended.
    while (!deadline.hasExpired()) {
        if (std::unique_ptr<Peer> peer = connectTo(path)) {
            const std::optional<QByteArray> title = request(*peer, "TITLE", {}, remainingMs(deadline));
            const std::optional<QByteArray> document =
                title ? request(*peer, "DOCUMENT", {}, remainingMs(deadline)) : std::nullopt;
            // The members are set only when both replies are in. An empty identity is not
            // accepted, since an empty document_ means that there is no target.
            if (document && !document->isEmpty()) {
                startedPid_ = pid;
                document_ = *document;
                startTitle_ = QString::fromUtf8(*title);
                peer_ = std::move(peer);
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

void LocalNotepad::forgetEditor()
{
    peer_.reset();
    document_.clear();
    startTitle_.clear();
    activated_ = false;
    replaced_ = false;
}

LocalNotepad::Peer* LocalNotepad::editor()
{
    if (document_.isEmpty()) {
        error_ = QStringLiteral("No editor was started");
        return nullptr;
    }
    if (peer_ && peer_->socket.connected())
        return peer_.get();
    const std::optional<QString> directory = pastechannel::socketDirectory(&error_);
    if (!directory)
        return nullptr;
    const QString path = pastechannel::socketPath(*directory, startedPid_);
    peer_ = connectTo(path);
    if (!peer_) {
        // Only a dead process is forgotten. One that lives but takes no connection keeps its
        // document_, so a later call can try again.
        if (!pastechannel::processAlive(startedPid_)) {
            QFile::remove(path);  // left behind by an editor that was killed
            forgetEditor();
        }
        error_ = QStringLiteral("The editor does not answer");
        return nullptr;
    }
    return peer_.get();
}

bool LocalNotepad::activate(const QString& title)
{
    // Cleared first, so that every early return below leaves typeKeys() refusing.
    activated_ = false;
    Peer* peer = editor();
    if (!peer)
        return false;
    if (title != startTitle_) {
        error_ = QStringLiteral("The editor was not titled \"%1\"").arg(title);
        return false;
    }
    if (!request(*peer, "ACTIVATE", document_, titleTimeoutMs)) {
        // Clearing document_ makes further activate() calls fail in editor() until
        // followNewDocument() or start() supplies a new identity. If the connection was lost
        // instead, document_ is kept and the next call reconnects.
        if (peer->socket.connected()) {
            // It answered: it shows another document now.
            document_.clear();
            replaced_ = true;
        }
        return false;
    }
    activated_ = true;
    return true;
}

bool LocalNotepad::typeKeys(const QString& keys)
{
    if (!activated_ || !peer_) {
        error_ = QStringLiteral("No editor is activated");
        return false;
    }
    if (!request(*peer_, "KEYS", keys.toUtf8(), applyTimeoutMs)) {
        // A refused string leaves the editor activated, while a lost connection needs a new
        // activate() before more keys are sent.
        if (!peer_->socket.connected())
            activated_ = false;
        return false;
    }
    return true;
}

bool LocalNotepad::followNewDocument()
{
    if (!replaced_ || !peer_ || !peer_->socket.connected()) {
        error_ = QStringLiteral("The editor's document was not replaced");
        return false;
    }
    const std::optional<QByteArray> document = request(*peer_, "FRESH", {}, titleTimeoutMs);
    if (!document || document->isEmpty()) {
        if (!peer_->socket.connected())
            forgetEditor();
        return false;
    }
    // startTitle_ stays as it was, so activate() goes on expecting the title from the start.
    // activated_ is still false here, so nothing can be typed before that call.
    document_ = *document;
    replaced_ = false;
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
    Peer* peer = editor();
    if (!peer)
        return std::nullopt;
    const std::optional<QByteArray> text = request(*peer, "TEXT", {}, applyTimeoutMs);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text);
}
