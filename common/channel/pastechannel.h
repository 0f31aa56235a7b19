// The local channel between the calculators and the editor elcal-notepad.
//
// Every editor process listens on a local socket named by its pid in a
// private directory of this user: $XDG_RUNTIME_DIR/elcal-notepad/, or
// <temp>/elcal-notepad-<uid>/ without a usable XDG_RUNTIME_DIR. The
// directory is created with mode 0700 and refused unless it is a real
// directory owned by this user with no group or other permissions; only
// peers that can open it, and that run as this user, are served.
//
// Messages in both directions are frames: a header line "WORD LENGTH\n"
// (WORD in capitals, LENGTH decimal) followed by LENGTH bytes of UTF-8.
// Requests and replies:
//   TITLE 0         -> OK <window title>
//   DOCUMENT 0      -> OK <identity of the document shown>; the editor
//                      gives a document a new identity whenever it is
//                      replaced (File > New, File > Open) or its window
//                      closed, never on a save
//   FRESH 0         -> OK <identity of the document shown> when File > New
//                      made it, ERR <message> otherwise (File > Open, the
//                      document the editor started with, a closed window)
//   ACTIVATE <id>   -> OK 0 after the window is raised and activated; from
//                      then on this connection types into that document.
//                      ERR <message> when the editor shows another one
//   KEYS <keys>     -> OK 0 after the keystroke string is applied to the
//                      connection's document, ERR <message> when it is
//                      refused (nothing changed): malformed keys, a line
//                      they would make longer than the editor takes, no
//                      ACTIVATE before, or the document was replaced
//   TEXT 0          -> OK <whole document> (tests and diagnostics); ERR
//                      when it is larger than the largest payload
//   OFFER 0         -> OK <the recovery question the editor is asking,
//                      then a line break and what the copy holds; empty
//                      when none> (tests and diagnostics)
// An editor started with ELCAL_NOTEPAD_TEST_REQUESTS=1 also does what a
// user would do in it, for tests:
//   SAVEAS <path>   -> OK 0 after saving the document as path, ERR <message>
//   NEW 0           -> OK 0 after File > New, unsaved text discarded
//   OPEN <path>     -> OK 0 after File > Open of path, unsaved text
//                      discarded; ERR <message>
//   RECOVERED 0     -> OK <title of the recovered report's window, a line
//                      break, its text>; ERR when none is open
//   ANSWER <Yes|No> -> OK 0 after answering the recovery question, ERR when
//                      none is open
// Anything else is answered ERR and the connection is closed.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pastechannel {

// Largest payload either side accepts.
constexpr qsizetype maxPayload = 4 * 1024 * 1024;

// The socket directory, created if missing; nullopt (with the reason in
// *error) when it cannot be created or is not private.
std::optional<QString> socketDirectory(QString* error);
// Creates the directory path (mode 0700) if missing; false (with the reason
// in *error) unless it is then a real directory of this user with no group
// or other permissions.
bool makePrivateDirectory(const QString& path, QString* error);
QString socketPath(const QString& directory, qint64 pid);
// The pid a socket file is named by, or nullopt for any other name.
std::optional<qint64> pidOfSocket(const QString& fileName);
bool processAlive(qint64 pid);

struct Frame {
    QByteArray word;
    QByteArray payload;
};

QByteArray encode(const QByteArray& word, const QByteArray& payload = {});

// Splits a byte stream into frames. It holds no more memory than the
// frame it waits for needs, and none between frames.
class FrameReader {
public:
    void append(const QByteArray& bytes);
    // The next complete frame; nullopt when more bytes are needed or the
    // stream is malformed (then failed() is true for good).
    std::optional<Frame> next();
    bool failed() const { return failed_; }
    // The bytes received and not yet taken as frames.
    qsizetype buffered() const { return buffer_.size(); }

private:
    QByteArray buffer_;
    bool failed_ = false;
};

}  // namespace pastechannel
