/*
 * Starts real editor processes inside a sandbox and checks the socket protocol through which other
 * programs paste text into them. LocalNotepad plays the calculator's side: it starts an editor,
 * activates a document by title and types keys, while askEditor() and raw sockets send single
 * requests past it. An activation belongs to one connection and one document, so many tests hold
 * one connection open while another changes what the editor shows. The tests also kill editors,
 * change directory modes, resource limits and environment variables, which a child process
 * inherits when it starts. The order of those steps around each start() therefore matters.
 */
#include "notepad/tests/editorrequest.h"
#include "common/channel/pastechannel.h"
#include "common/channel/unixstream.h"
#include "common/testsupport/editorsandbox.h"
#include "common/ui/notepaddriver.h"
#include "notepad/notepadserver.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <QLocale>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The title as given to activate(). It still matches once text was typed, although the window then
// shows it with a leading '*'.
const QString untitled = QStringLiteral("Untitled - Notepad");
}

// Qt Test runs the private slots in the order declared. The slot ending in _data fills the table
// for the test it is named after and is not a test itself.
class TestNotepadChannel : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and before each data row, so no editor, socket or recovery copy is
    // carried from one to the next.
    void init() { sandbox_ = std::make_unique<EditorSandbox>(); }
    // Destroys the sandbox here, not in the next init(): an assignment alone would build the new
    // sandbox before it let go of the old one.
    void cleanup() { sandbox_.reset(); }

    void startActivateTypeAndRead();
    void keysGoToTheEditorItStarted();
    void keysNeedTheActivatedDocument();
    void onlyCopiesOfGoneEditorsAreOffered();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void killedEditorIsSkippedAndItsSocketRemoved();
    void startNeedsAnExecutableProgram();
    void socketDirectoryMustBePrivate();
    void fallsBackToTempWithoutRuntimeDirectory();
    void malformedRequestsAreRefused();
    void connectionsHoldABoundedAmount();
    void peersOfOtherUsersAreNotServed();

private:
    // Sends one request to the editor with this pid, apart from any LocalNotepad. A refusal comes
    // back as the word ERR with its reason in the payload.
    EditorReply ask(qint64 pid, const QByteArray& word, const QByteArray& payload = {})
    {
        return askEditor(sandbox_->socketDirectory(), pid, word, payload);
    }

    // Null between cleanup() and the next init().
    std::unique_ptr<EditorSandbox> sandbox_;
};

void TestNotepadChannel::startActivateTypeAndRead()
{
    // The editor shipped beside this program, as the calculators start it.
    QCOMPARE(QFileInfo(LocalNotepad::besideThisProgram()).canonicalFilePath(),
             QFileInfo(QStringLiteral(ELCAL_NOTEPAD)).canonicalFilePath());
    // Without an argument it takes the program that besideThisProgram() finds; the other tests
    // name the program themselves.
    LocalNotepad notepad;
    QVERIFY2(notepad.start(), qPrintable(notepad.lastError()));
    // Compared without waiting: when start() returns, the editor must already be reachable and be
    // the one editor there.
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{notepad.startedPid()});
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(sandbox_->socketDirectory()).constData(), &info), 0);
    // The mask drops the file type bits. Its result is unsigned, hence the unsigned literal for
    // QCOMPARE.
    QCOMPARE(info.st_mode & 0777, 0700u);

    // A title that no document has activates nothing, and keys sent without an activation must
    // fail. The text compared further down shows that "lost" went nowhere.
    QVERIFY(!notepad.activate(QStringLiteral("Notepad - (Untitled)")));
    QVERIFY(!notepad.typeKeys(QStringLiteral("lost")));
    QVERIFY2(notepad.activate(untitled), qPrintable(notepad.lastError()));
    // An empty string is a valid request that types nothing.
    QVERIFY(notepad.typeKeys(QString()));
    // The document is empty, so ^{END} stays put, {ENTER} makes the leading line break, and the
    // braced (, + and ) come out as plain characters: "\nJob (A+B)\n".
    QVERIFY(notepad.typeKeys(QStringLiteral("^{END}{ENTER}Job {(}A{+}B{)}{ENTER}")));
    // The unknown key refuses the whole string, so the x before it must not appear either. The
    // activation survives the refusal, as the next string shows.
    QVERIFY(!notepad.typeKeys(QStringLiteral("x{F13}")));
    QVERIFY2(notepad.lastError().contains(QLatin1String("{F13}")), qPrintable(notepad.lastError()));
    QVERIFY(notepad.typeKeys(QStringLiteral("Feeder - 01")));
    QCOMPARE(notepad.documentText(), QStringLiteral("\nJob (A+B)\nFeeder - 01"));

    // A new activation is a new typing session: its {BS} keeps older text.
    QVERIFY(notepad.activate(untitled));
    // Had the old session gone on, these two would have cut "01" off the last line.
    QVERIFY(notepad.typeKeys(QStringLiteral("{BS}{BS}")));
    QCOMPARE(notepad.documentText(), QStringLiteral("\nJob (A+B)\nFeeder - 01"));
}

void TestNotepadChannel::keysGoToTheEditorItStarted()
{
    // Both editors show the same title, so the title cannot tell them apart. The keys must follow
    // the process that each LocalNotepad started.
    LocalNotepad usersOwn(QStringLiteral(ELCAL_NOTEPAD));
    LocalNotepad calculator(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(usersOwn.start());
    QVERIFY(calculator.start());
    QVERIFY(calculator.activate(untitled));
    QVERIFY(calculator.typeKeys(QStringLiteral("report")));
    QVERIFY(usersOwn.activate(untitled));
    QCOMPARE(usersOwn.documentText(), QString());
    QCOMPARE(calculator.documentText(), QStringLiteral("report"));
}

// DOCUMENT gives the id of the document shown, ACTIVATE ties a connection to one id, and KEYS is
// taken as long as the editor still shows that document. The raw socket stays open throughout,
// since a new connection would start without an activation and so hide the difference between
// "none activated" and "replaced".
void TestNotepadChannel::keysNeedTheActivatedDocument()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    const qint64 pid = notepad.startedPid();
    const QByteArray document = ask(pid, "DOCUMENT").payload;
    QVERIFY(!document.isEmpty());

    QLocalSocket socket;
    socket.connectToServer(pastechannel::socketPath(sandbox_->socketDirectory(), pid));
    QVERIFY(socket.waitForConnected(1000));
    pastechannel::FrameReader reader;
    // Sends one frame and returns the answer as "word payload". With an empty payload the
    // separating blank stays, which is why a bare success reads "OK ".
    const auto request = [&](const QByteArray& word, const QByteArray& payload) {
        socket.write(pastechannel::encode(word, payload));
        std::optional<pastechannel::Frame> reply;
        const QDeadlineTimer deadline(3000);
        // Asks the reader first, so bytes that already form a frame are used before waiting for
        // more. The loop also ends when the wait fails, by timeout or because the editor closed
        // the connection.
        while (!(reply = reader.next()) && !deadline.hasExpired() && socket.waitForReadyRead(3000))
            reader.append(socket.readAll());
        return reply ? reply->word + ' ' + reply->payload : QByteArray("no reply");
    };
    QCOMPARE(request("KEYS", "lost"), QByteArray("ERR No document was activated"));
    QCOMPARE(request("FRESH", ""), QByteArray("ERR The document shown was not made by File > New"));
    // An id that is not the shown document's. The refused ACTIVATE leaves the connection without
    // an activation.
    QCOMPARE(request("ACTIVATE", "0123"), QByteArray("ERR The editor shows another document"));
    QCOMPARE(request("ACTIVATE", document), QByteArray("OK "));
    QCOMPARE(request("KEYS", "kept"), QByteArray("OK "));
    // Comes from outside this connection, which therefore learns of the change through its next
    // KEYS.
    QVERIFY(ask(pid, "NEW").ok());
    QCOMPARE(request("KEYS", "lost"), QByteArray("ERR The document was replaced"));
    // The old id does not come back to life: a replaced document cannot be activated again.
    QCOMPARE(request("ACTIVATE", document), QByteArray("ERR The editor shows another document"));
    QCOMPARE(ask(pid, "TEXT").payload, QByteArray());
    const QByteArray fresh = ask(pid, "DOCUMENT").payload;
    QVERIFY(fresh != document);
    // FRESH hands out the id when File > New made the document. The first document, which the
    // editor opened with, was refused above.
    QCOMPARE(request("FRESH", ""), "OK " + fresh);

    // The calculator's side: its editor is gone for pasting, though it runs.
    QVERIFY(!notepad.activate(untitled));
    // This LocalNotepad started the editor but had not activated anything before the document was
    // replaced. Trying twice shows that a failed attempt does not quietly adopt the new document.
    QVERIFY(!notepad.typeKeys(QStringLiteral("lost")));
    QVERIFY(!notepad.activate(untitled));
    QVERIFY(pastechannel::processAlive(pid));
    // Until it follows into the new document the user made there.
    QVERIFY(notepad.followNewDocument());
    QVERIFY(notepad.activate(untitled));
    QVERIFY(notepad.typeKeys(QStringLiteral("next job")));
    QCOMPARE(notepad.documentText(), QStringLiteral("next job"));
    QVERIFY(!notepad.followNewDocument());  // not replaced since

    // Never into a file opened there.
    const QString notes = QDir(sandbox_->root()).filePath(QStringLiteral("notes.txt"));
    // Saving alone would leave the same document under a file name. Opening that file afterwards
    // makes it one that File > New did not make.
    QVERIFY(ask(pid, "SAVEAS", QFile::encodeName(notes)).ok());
    QVERIFY(ask(pid, "OPEN", QFile::encodeName(notes)).ok());
    QVERIFY(!notepad.activate(untitled));
    QVERIFY(!notepad.followNewDocument());
    QCOMPARE(request("FRESH", ""), QByteArray("ERR The document shown was not made by File > New"));
}

// A recovery copy may be offered once its editor is gone, and by one editor at a time. Six editors
// take part: two with unsaved text, a third that must offer nothing, two started together, and a
// sixth that finally recovers the text.
void TestNotepadChannel::onlyCopiesOfGoneEditorsAreOffered()
{
    // The order is fixed by the short circuit: keys need an activation, and that needs a running
    // editor.
    const auto typeUnsaved = [](LocalNotepad& notepad, const QString& text) {
        return notepad.start() && notepad.activate(untitled) && notepad.typeKeys(text);
    };
    LocalNotepad first(QStringLiteral(ELCAL_NOTEPAD));
    LocalNotepad second(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(typeUnsaved(first, QStringLiteral("first report")));
    QVERIFY(typeUnsaved(second, QStringLiteral("second report")));
    // Copies are written some time after the typing. Waiting for both makes sure that the first
    // editor's text is on disk before it is killed.
    QTRY_COMPARE(sandbox_->recoveryCopies().size(), 2);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(sandbox_->recoveryDirectory()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    // Both still run: a third editor offers nothing.
    LocalNotepad third(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(third.start());
    QCOMPARE(ask(third.startedPid(), "OFFER").payload, QByteArray());

    // The first is killed: of two editors started at once, one offers its
    // text and the other nothing.
    QVERIFY(EditorSandbox::kill(first.startedPid()));
    qint64 pids[2] = {};
    for (qint64& pid : pids) {
        // Started detached and not through LocalNotepad, whose start() waits for its editor; the
        // two would then not look for the copy at the same time.
        QVERIFY(QProcess::startDetached(QStringLiteral(ELCAL_NOTEPAD), {}, QString(), &pid));
        sandbox_->track(pid);
    }
    // Both must answer before their offers are read, since an editor still starting would look
    // like one that offers nothing.
    QTRY_VERIFY(ask(pids[0], "TITLE").ok() && ask(pids[1], "TITLE").ok());
    const QByteArray offers[2] = {ask(pids[0], "OFFER").payload, ask(pids[1], "OFFER").payload};
    // Exactly one of the two is empty. If both are, the text was lost; if neither is, it would be
    // recovered twice.
    QVERIFY2(offers[0].isEmpty() != offers[1].isEmpty(), (offers[0] + " / " + offers[1]).constData());
    // One of the two is empty, so joining them gives the offer, whichever editor made it.
    QVERIFY((offers[0] + offers[1]).startsWith("Recover unsaved report from "));
    const qint64 asking = offers[0].isEmpty() ? pids[1] : pids[0];

    // Killed again while asking: the text is offered once more.
    QVERIFY(EditorSandbox::kill(asking));
    LocalNotepad sixth(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(sixth.start());
    QVERIFY(ask(sixth.startedPid(), "OFFER").payload.startsWith("Recover unsaved report from "));
    // Yes opens the copy in a second window. RECOVERED then answers with that window's title, a
    // line break and its text, while TITLE and documentText() still speak of the first window.
    QVERIFY(ask(sixth.startedPid(), "ANSWER", "Yes").ok());
    // In a window of its own, apart from the document the editor started with.
    QCOMPARE(ask(sixth.startedPid(), "RECOVERED").payload, QByteArray("*Recovered report - Notepad\nfirst report"));
    QCOMPARE(sixth.documentText(), QString());
    QCOMPARE(ask(sixth.startedPid(), "TITLE").payload, QByteArray("Untitled - Notepad"));
    QCOMPARE(second.documentText(), QStringLiteral("second report"));
    QCOMPARE(sandbox_->recoveryCopies().size(), 2);  // the second's and the recovered report's
}

// The two rows make the same save fail in different ways: during the write, or before a new file
// can be made in the directory.
void TestNotepadChannel::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("full disk") << true;
    QTest::newRow("read-only directory") << false;
}

void TestNotepadChannel::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, fullDisk);
    // Root passes the directory's permission bits, so the save would succeed and the row would
    // prove nothing.
    if (!fullDisk && ::geteuid() == 0)
        QSKIP("root writes into a read-only directory");

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("plant7.txt"));
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    // A file size limit makes every write past 64 KiB fail, as a full disk
    // does; the editor inherits it (and the ignored SIGXFSZ) when started.
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails with
    // an error instead, and an ignored signal stays ignored in the program a child runs.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be put back without
    // privileges.
    limit.rlim_cur = fullDisk ? 64 * 1024 : previous.rlim_cur;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The limit is in force just for this call: the editor keeps what it inherits, and the test
    // process gets its own limit and signal handling back. The result is checked after that,
    // because a failing QVERIFY returns at once and would leave both changed for later tests.
    const bool started = notepad.start();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    QVERIFY(started);
    const qint64 pid = notepad.startedPid();

    QVERIFY(notepad.activate(untitled));
    QVERIFY(notepad.typeKeys(QStringLiteral("old report{ENTER}")));
    // These 11 bytes are far below the limit, so the first save works in both rows and leaves an
    // old file to lose.
    QVERIFY(ask(pid, "SAVEAS", QFile::encodeName(path)).ok());
    // 64 characters times 1600 lines is 102400 bytes, above the limit of 65536. The short lines
    // keep the string clear of the editor's own limit on line length.
    const QString more = (QString(63, u'x') + u'\n').repeated(1600);  // 100 KiB in lines of 64
    QVERIFY(notepad.typeKeys(more));
    // The directory can be read and entered but takes no new entries. The file in it keeps its own
    // mode, and the save must be refused all the same.
    if (!fullDisk)
        QCOMPARE(::chmod(QFile::encodeName(directory.path()).constData(), 0500), 0);

    // The reply is kept and the mode put back before anything is checked, so a failed check does
    // not leave a directory that cannot be emptied.
    const EditorReply reply = ask(pid, "SAVEAS", QFile::encodeName(path));
    ::chmod(QFile::encodeName(directory.path()).constData(), 0700);

    QCOMPARE(reply.word, QByteArray("ERR"));
    QVERIFY2(reply.payload.startsWith("Cannot save "), reply.payload.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old report\n"));
    // Hidden files are listed too, so a half-written temporary file left behind would show up.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plant7.txt"});
    QCOMPARE(notepad.documentText(), QStringLiteral("old report\n") + more);
    // Still unsaved: its text is kept safe (the copy stays under the limit
    // only for the read-only directory).
    if (!fullDisk)
        QTRY_COMPARE(sandbox_->recoveryCopies().size(), 1);
    // The '*' must stay, because the file on disk still lacks the new lines.
    QCOMPARE(ask(pid, "TITLE").payload, QByteArray("*plant7.txt - Notepad"));
}

void TestNotepadChannel::killedEditorIsSkippedAndItsSocketRemoved()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    QVERIFY(notepad.activate(untitled));
    const qint64 pid = notepad.startedPid();
    QVERIFY(EditorSandbox::kill(pid));
    // A killed process cannot clean up after itself. This confirms that the stale socket is there,
    // so its absence below is the work of the two failing calls.
    QVERIFY(QFile::exists(pastechannel::socketPath(sandbox_->socketDirectory(), pid)));

    QVERIFY(!notepad.typeKeys(QStringLiteral("x")));
    QVERIFY(!notepad.activate(untitled));
    QVERIFY(!QFile::exists(pastechannel::socketPath(sandbox_->socketDirectory(), pid)));

    // A new editor is found as usual.
    QVERIFY(notepad.start());
    QVERIFY(notepad.activate(untitled));
}

// Covers a missing path, a name without a directory, a file without the execute bit, and a
// directory, which has that bit but is no program.
void TestNotepadChannel::startNeedsAnExecutableProgram()
{
    QFile notExecutable(QDir(sandbox_->root()).filePath(QStringLiteral("not-executable")));
    QVERIFY(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    const QString programs[] = {QStringLiteral("/nonexistent/elcal-notepad"), QStringLiteral("elcal-notepad"),
                                notExecutable.fileName(), sandbox_->root()};
    for (const QString& program : programs) {
        QElapsedTimer timer;
        timer.start();
        LocalNotepad notepad(program);
        QVERIFY2(!notepad.start(), qPrintable(program));
        QVERIFY2(notepad.lastError().contains(QLatin1String("not an executable")), qPrintable(notepad.lastError()));
        // The refusal must come from looking at the path, not from launching something and waiting
        // for an editor that never answers.
        QVERIFY(timer.elapsed() < 1000);
    }
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{});
}

// Whoever can enter the socket directory could reach the editors, so one that grants the group or
// others anything is refused by both sides.
void TestNotepadChannel::socketDirectoryMustBePrivate()
{
    const QByteArray directory = QFile::encodeName(sandbox_->socketDirectory());
    // Made by the test before any editor runs; mkdir() would fail if the directory were already
    // there.
    QCOMPARE(::mkdir(directory.constData(), 0755), 0);
    // The umask can turn the 0755 asked of mkdir() into 0700, which would be accepted. With
    // chmod() the group's access is certain.
    QCOMPARE(::chmod(directory.constData(), 0750), 0);  // whatever the umask
    QString error;
    QVERIFY(!pastechannel::socketDirectory(&error));
    QVERIFY2(error.contains(QLatin1String("open to other users")), qPrintable(error));

    // Neither side uses it: the calculator starts nothing, the editor does
    // not listen.
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(!notepad.start());
    QCOMPARE(notepad.startedPid(), 0);
    QVERIFY(!notepad.activate(untitled));
    // Started by hand because the calculator's side refuses to start it, and so that its error
    // output can be read.
    QProcess editor;
    editor.start(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(editor.waitForStarted());
    sandbox_->track(editor.processId());
    QByteArray warning;
    // The message may arrive in pieces. The condition is evaluated again on each try and adds what
    // came since.
    QTRY_VERIFY_WITH_TIMEOUT((warning += editor.readAllStandardError()).contains("cannot reach"), 5000);
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{});
    editor.kill();
    editor.waitForFinished();

    // A symbolic link to a private directory is refused as well.
    QCOMPARE(::rmdir(directory.constData()), 0);
    const QByteArray elsewhere = QFile::encodeName(QDir(sandbox_->root()).filePath(QStringLiteral("elsewhere")));
    // The target has the mode that would be accepted, which leaves the link itself as the reason
    // for the refusal.
    QCOMPARE(::mkdir(elsewhere.constData(), 0700), 0);
    QCOMPARE(::symlink(elsewhere.constData(), directory.constData()), 0);
    QVERIFY(!pastechannel::socketDirectory(&error));
    QVERIFY2(error.contains(QLatin1String("not a directory")), qPrintable(error));
}

void TestNotepadChannel::fallsBackToTempWithoutRuntimeDirectory()
{
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(sandbox_->root()));
    // Unset in effect, not absolute, and absolute but missing: each must lead to the temporary
    // directory. The name there carries the user id, so users who share that directory get
    // different ones.
    for (const QByteArray& runtime : {QByteArray(), QByteArray("relative/dir"), QByteArray("/nonexistent/run")}) {
        qputenv("XDG_RUNTIME_DIR", runtime);
        QString error;
        QCOMPARE(pastechannel::socketDirectory(&error),
                 QDir(sandbox_->root()).filePath(QStringLiteral("elcal-notepad-%1").arg(::getuid())));
    }
    qputenv("TMPDIR", tmp);
}

void TestNotepadChannel::malformedRequestsAreRefused()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    const QString path = pastechannel::socketPath(sandbox_->socketDirectory(), notepad.startedPid());
    // In turn: a length that is no number, a length far too large, a proper frame with a word the
    // editor does not know, and a header whose line never ends.
    for (const QByteArray& request : {QByteArray("hello world\n"), QByteArray("KEYS 99999999999\n"),
                                      QByteArray("QUIT 0\n"), QByteArray(100, 'A')}) {
        // A new connection each time, since the editor is expected to close it after a malformed
        // request.
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(request);
        QByteArray reply;
        const QDeadlineTimer deadline(3000);
        // Runs until the editor closes the connection, as both the answer and the closing are
        // checked. Bytes that arrive together with the closing are picked up by the read after the
        // loop.
        while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
            socket.waitForReadyRead(50);
            reply += socket.readAll();
        }
        reply += socket.readAll();
        QVERIFY2(reply.startsWith("ERR "), request.constData());
        QCOMPARE(socket.state(), QLocalSocket::UnconnectedState);
    }
    // The editor still serves well-formed requests.
    QVERIFY(notepad.activate(untitled));
    QVERIFY(notepad.typeKeys(QStringLiteral("ok")));

    // An editor a user starts does not take the test requests.
    qunsetenv("ELCAL_NOTEPAD_TEST_REQUESTS");
    LocalNotepad users(QStringLiteral(ELCAL_NOTEPAD));
    // The editor inherits the environment as it is now, without the variable. It is set again
    // before the result is checked, so that a failure here does not take the test requests from
    // later tests.
    const bool started = users.start();
    qputenv("ELCAL_NOTEPAD_TEST_REQUESTS", "1");
    QVERIFY(started);
    const QString saved = QDir(sandbox_->root()).filePath(QStringLiteral("saved.txt"));
    for (const QByteArray& word : {QByteArray("SAVEAS"), QByteArray("NEW"), QByteArray("OPEN"), QByteArray("ANSWER"),
                                   QByteArray("RECOVERED")})
        QCOMPARE(ask(users.startedPid(), word, word == "SAVEAS" ? QFile::encodeName(saved) : "Yes").word,
                 QByteArray("ERR"));
    // An ERR answer alone would not show that nothing was written.
    QVERIFY(!QFile::exists(saved));
}

// Unfinished frames of the largest size on many connections: the oldest
// are closed once they hold more than the bound together, the newest and
// an idle connection that holds nothing stay, and the editor serves on.
void TestNotepadChannel::connectionsHoldABoundedAmount()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    QVERIFY(notepad.activate(untitled));  // its connection stays, idle
    const QString path = pastechannel::socketPath(sandbox_->socketDirectory(), notepad.startedPid());
    const QByteArray header = "KEYS " + QByteArray::number(pastechannel::maxPayload) + '\n';
    // The header announces one byte more than is sent, so the editor has to hold the whole payload
    // while it waits for the end.
    const QByteArray allButLast = header + QByteArray(pastechannel::maxPayload - 1, 'x');
    constexpr int count = 8;
    std::unique_ptr<UnixStream> streams[count];
    for (auto& stream : streams) {
        stream = std::make_unique<UnixStream>();
        QVERIFY(stream->connect(path));
        QVERIFY2(stream->writeAll(allButLast, QDeadlineTimer(10000)), qPrintable(stream->errorString()));
    }
    QVERIFY(notepad.typeKeys(QStringLiteral("still served")));  // all of it read by now
    QStringList open;
    for (int i = 0; i < count; ++i) {
        // Tells open from closed: an open connection has nothing to say and times out, while a
        // closed one returns at once with an end or another error.
        const std::optional<QByteArray> bytes = streams[i]->readSome(QDeadlineTimer(100));
        if (!bytes && streams[i]->errorString() == QLatin1String("timed out"))
            open << QString::number(i);
    }
    // The division gives the whole frames that fit within the bound, and one more is allowed for.
    // If the bound were worth two and a half frames, up to three connections could stay open.
    const qsizetype kept = NotepadServer::maxHeldBytes / allButLast.size() + 1;
    QVERIFY2(open.size() <= kept && open.contains(QString::number(count - 1)) && !open.contains(QStringLiteral("0")),
             qPrintable(open.join(u' ')));
    // The newest finishes its frame and is answered.
    QVERIFY(streams[count - 1]->writeAll("x", QDeadlineTimer(3000)));
    // The last byte completes the frame. Its answer shows that the frame was read to the end and
    // then refused because this connection never activated a document, although LocalNotepad's
    // connection did.
    pastechannel::FrameReader reader;
    std::optional<pastechannel::Frame> reply;
    while (!reply && !reader.failed()) {
        const std::optional<QByteArray> bytes = streams[count - 1]->readSome(QDeadlineTimer(5000));
        QVERIFY2(bytes, qPrintable(streams[count - 1]->errorString()));
        reader.append(*bytes);
        reply = reader.next();
    }
    QCOMPARE(reply->word + ' ' + reply->payload, QByteArray("ERR No document was activated"));
    QVERIFY(notepad.typeKeys(QStringLiteral(" and again")));
    // None of the x payloads reached the document, and the idle connection kept its activation.
    QCOMPARE(notepad.documentText(), QStringLiteral("still served and again"));
}

// A peer of another user is closed unanswered, even when the socket's
// directory and file let it in.
void TestNotepadChannel::peersOfOtherUsersAreNotServed()
{
    if (::geteuid() != 0)
        QSKIP("needs root to connect as another user");
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    const QString path = pastechannel::socketPath(sandbox_->socketDirectory(), notepad.startedPid());
    // Walks from the socket directory up to the sandbox's root and lets everybody pass through
    // each level. Otherwise the file system would turn the child away before the editor had to
    // decide.
    for (QString directory = sandbox_->socketDirectory(); directory.startsWith(sandbox_->root());
         directory = QFileInfo(directory).path())
        QCOMPARE(::chmod(QFile::encodeName(directory).constData(), 0711), 0);
    // Connecting to a socket file needs write permission on it.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    QString error;
    // Built before the fork, so the child has no need to allocate memory or call into Qt.
    const std::optional<sockaddr_un> address = unixAddress(path, &error);
    QVERIFY2(address, qPrintable(error));

    // The child (system calls only) exits 0 when closed unanswered, 1 when
    // answered, 2 when not let in, 4 when left waiting.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The group goes first, because after setuid() the process may no longer change it. Exit
        // code 3 marks a failure here and so fails the test.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const timeval timeout{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // "TITLE 0\n" is a complete request of 8 bytes that this user would get an answer to.
        // MSG_NOSIGNAL turns a closed peer into an error, not a signal that would end the child
        // without an exit code.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
            ::send(fd, "TITLE 0\n", 8, MSG_NOSIGNAL) != 8)
            ::_exit(2);
        char byte;
        // 0 is an orderly close, and ECONNRESET a close with the request still unread; both count
        // as unanswered. The receive timeout ends in another error and so in code 4. _exit() keeps
        // the child from running the exit handlers it shares with the test.
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        ::_exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : n > 0 ? 1 : 4);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // This user is served as before.
    QVERIFY(notepad.activate(untitled));
}

QTEST_MAIN(TestNotepadChannel)
#include "tst_notepadchannel.moc"
