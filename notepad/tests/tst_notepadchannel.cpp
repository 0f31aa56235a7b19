#include "editorsandbox.h"
#include "notepaddriver.h"
#include "pastechannel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {
const QString untitled = QStringLiteral("Untitled - Notepad");
}

class TestNotepadChannel : public QObject {
    Q_OBJECT

private slots:
    void init() { sandbox_ = std::make_unique<EditorSandbox>(); }
    void cleanup() { sandbox_.reset(); }

    void startActivateTypeAndRead();
    void keysGoToTheEditorItStarted();
    void killedEditorIsSkippedAndItsSocketRemoved();
    void startNeedsAnExecutableProgram();
    void socketDirectoryMustBePrivate();
    void fallsBackToTempWithoutRuntimeDirectory();
    void malformedRequestsAreRefused();

private:
    std::unique_ptr<EditorSandbox> sandbox_;
};

void TestNotepadChannel::startActivateTypeAndRead()
{
    // The editor shipped beside this program, as the calculators start it.
    QCOMPARE(QFileInfo(LocalNotepad::besideThisProgram()).canonicalFilePath(),
             QFileInfo(QStringLiteral(ELCAL_NOTEPAD)).canonicalFilePath());
    LocalNotepad notepad;
    QVERIFY2(notepad.start(), qPrintable(notepad.lastError()));
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{notepad.startedPid()});
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(sandbox_->socketDirectory()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    QVERIFY(!notepad.activate(QStringLiteral("Notepad - (Untitled)")));
    QVERIFY(!notepad.typeKeys(QStringLiteral("lost")));
    QVERIFY2(notepad.activate(untitled), qPrintable(notepad.lastError()));
    QVERIFY(notepad.typeKeys(QString()));
    QVERIFY(notepad.typeKeys(QStringLiteral("^{END}{ENTER}Job {(}A{+}B{)}{ENTER}")));
    QVERIFY(!notepad.typeKeys(QStringLiteral("x{F13}")));
    QVERIFY2(notepad.lastError().contains(QLatin1String("{F13}")), qPrintable(notepad.lastError()));
    QVERIFY(notepad.typeKeys(QStringLiteral("Feeder - 01")));
    QCOMPARE(notepad.documentText(), QStringLiteral("\nJob (A+B)\nFeeder - 01"));

    // A new activation is a new typing session: its {BS} keeps older text.
    QVERIFY(notepad.activate(untitled));
    QVERIFY(notepad.typeKeys(QStringLiteral("{BS}{BS}")));
    QCOMPARE(notepad.documentText(), QStringLiteral("\nJob (A+B)\nFeeder - 01"));
}

void TestNotepadChannel::keysGoToTheEditorItStarted()
{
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

void TestNotepadChannel::killedEditorIsSkippedAndItsSocketRemoved()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(notepad.start());
    QVERIFY(notepad.activate(untitled));
    const qint64 pid = notepad.startedPid();
    QVERIFY(EditorSandbox::kill(pid));
    QVERIFY(QFile::exists(pastechannel::socketPath(sandbox_->socketDirectory(), pid)));

    QVERIFY(!notepad.typeKeys(QStringLiteral("x")));
    QVERIFY(!notepad.activate(untitled));
    QVERIFY(!QFile::exists(pastechannel::socketPath(sandbox_->socketDirectory(), pid)));

    // A new editor is found as usual.
    QVERIFY(notepad.start());
    QVERIFY(notepad.activate(untitled));
}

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
        QVERIFY(timer.elapsed() < 1000);
    }
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{});
}

void TestNotepadChannel::socketDirectoryMustBePrivate()
{
    const QByteArray directory = QFile::encodeName(sandbox_->socketDirectory());
    QCOMPARE(::mkdir(directory.constData(), 0755), 0);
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
    QProcess editor;
    editor.start(QStringLiteral(ELCAL_NOTEPAD));
    QVERIFY(editor.waitForStarted());
    sandbox_->track(editor.processId());
    QByteArray warning;
    QTRY_VERIFY_WITH_TIMEOUT((warning += editor.readAllStandardError()).contains("cannot reach"), 5000);
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{});
    editor.kill();
    editor.waitForFinished();

    // A symbolic link to a private directory is refused as well.
    QCOMPARE(::rmdir(directory.constData()), 0);
    const QByteArray elsewhere = QFile::encodeName(QDir(sandbox_->root()).filePath(QStringLiteral("elsewhere")));
    QCOMPARE(::mkdir(elsewhere.constData(), 0700), 0);
    QCOMPARE(::symlink(elsewhere.constData(), directory.constData()), 0);
    QVERIFY(!pastechannel::socketDirectory(&error));
    QVERIFY2(error.contains(QLatin1String("not a directory")), qPrintable(error));
}

void TestNotepadChannel::fallsBackToTempWithoutRuntimeDirectory()
{
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(sandbox_->root()));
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
    for (const QByteArray& request : {QByteArray("hello world\n"), QByteArray("KEYS 99999999999\n"),
                                      QByteArray("QUIT 0\n"), QByteArray(100, 'A')}) {
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(request);
        QByteArray reply;
        const QDeadlineTimer deadline(3000);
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
}

QTEST_MAIN(TestNotepadChannel)
#include "tst_notepadchannel.moc"
