// Driving the text editor that receives the calculators' reports.
//
// NotepadPlatform is what the paste operation needs of the platform: start
// the editor, bring it to the front, type a keystroke string into it and
// wait until it is applied, and return to the calculator. The target is
// only ever the editor the platform started last, and in it the document
// it started with or, once that is replaced, one the user made with
// File > New in that window: never a file opened there, another program's
// editor or another calculator's, whatever the window titles say. LocalNotepad is the real one: it starts
// elcal-notepad and talks to it over the local channel of pastechannel.h,
// keeping the editor's pid and document identity. Window tests fake it.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

class NotepadPlatform {
public:
    virtual ~NotepadPlatform();
    // Starts a new editor, the target from now on, and waits (bounded) until
    // it answers; false when it cannot be started.
    virtual bool start() = 0;
    // Raises the started editor and makes it the target of typeKeys, when
    // title is the title its window had at the start (a save renames the
    // window, not the target); false when it is another title, when no
    // editor was started, when it is gone, or when it shows another
    // document than the one it started with.
    virtual bool activate(const QString& title) = 0;
    // Types a keystroke string into the activated editor and waits
    // (bounded) until it is applied; false on any failure.
    virtual bool typeKeys(const QString& keys) = 0;
    // After activate() found the target document replaced: makes the
    // document the same editor shows now the target, when File > New made
    // it; false otherwise (then start() a new editor). The base has none.
    virtual bool followNewDocument();
    // Activates the calculator's own window.
    virtual void returnTo(QWidget* window) = 0;
    // The editor program start() runs: elcal-notepad beside this program
    // unless the platform says otherwise.
    virtual QString program() const;
};

class LocalNotepad final : public NotepadPlatform {
public:
    // executable: the editor to start, an absolute path (never looked up
    // on PATH); empty: besideThisProgram(), resolved when starting.
    explicit LocalNotepad(QString executable = {});
    ~LocalNotepad() override;

    // elcal-notepad in the directory of the running program.
    static QString besideThisProgram();

    bool start() override;
    bool activate(const QString& title) override;
    bool typeKeys(const QString& keys) override;
    bool followNewDocument() override;
    void returnTo(QWidget* window) override;
    QString program() const override;

    // The whole document of the started editor (tests and diagnostics).
    std::optional<QString> documentText();
    // Pid of the editor the last successful start() started, 0 before.
    qint64 startedPid() const { return startedPid_; }
    // Why the last failing call failed.
    QString lastError() const { return error_; }

private:
    struct Peer;
    std::unique_ptr<Peer> connectTo(const QString& path);
    // The connection to the started editor, made again if it was lost;
    // null when the editor is gone (then it is forgotten).
    Peer* editor();
    void forgetEditor();
    std::optional<QByteArray> request(Peer& peer, const QByteArray& word, const QByteArray& payload,
                                      int timeoutMs);

    QString executable_;
    qint64 startedPid_ = 0;
    // What the editor reported when it was started; empty once it is gone.
    QByteArray document_;
    QString startTitle_;
    std::unique_ptr<Peer> peer_;
    bool activated_ = false;
    // The editor answered that it shows another document; peer_ stays
    // connected to it, the proof that it is still the same process.
    bool replaced_ = false;
    QString error_;
};
