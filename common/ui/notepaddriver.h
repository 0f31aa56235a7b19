// Driving the text editor that receives the calculators' reports.
//
// NotepadPlatform is what the paste operation needs of the platform: start
// the editor, bring one of its windows to the front by title, type a
// keystroke string into it and wait until it is applied, and return to the
// calculator. LocalNotepad is the real one: it starts elcal-notepad and talks
// to it over the local channel of pastechannel.h. Window tests fake it.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

class NotepadPlatform {
public:
    virtual ~NotepadPlatform();
    // Starts a new editor and waits (bounded) until it answers; false when
    // it cannot be started.
    virtual bool start() = 0;
    // Raises a running editor of this user whose window has exactly this
    // title and makes it the target of typeKeys; false if there is none.
    virtual bool activate(const QString& title) = 0;
    // Types a keystroke string into the activated editor and waits
    // (bounded) until it is applied; false on any failure.
    virtual bool typeKeys(const QString& keys) = 0;
    // Activates the calculator's own window.
    virtual void returnTo(QWidget* window) = 0;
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
    void returnTo(QWidget* window) override;

    // The whole document of the activated editor (tests and diagnostics).
    std::optional<QString> documentText();
    // Pid of the editor the last successful start() started, 0 before.
    qint64 startedPid() const { return startedPid_; }
    // Why the last failing call failed.
    QString lastError() const { return error_; }

private:
    struct Peer;
    std::unique_ptr<Peer> connectTo(const QString& path);
    std::optional<QByteArray> request(Peer& peer, const QByteArray& word, const QByteArray& payload,
                                      int timeoutMs);

    QString executable_;
    qint64 startedPid_ = 0;
    std::unique_ptr<Peer> active_;
    QString error_;
};
