// A photometric file in the lumora window: opened, dropped or handed over by
// a later copy of the program, its CU following the room until the user
// gives one; the pasted record naming it.
#include "common/ui/application.h"
#include "common/ui/filehandover.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"
#include "lumora/ui/elcal.h"
#include "common/testsupport/windowfixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <chrono>
#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using lumora::Box;
using lumora::Elcal;

namespace {

// One 700 lm lamp, all its 637.018 lm within 10 degrees of nadir: CU .969 at
// RCR 6, .983 at RCR 4.5, 1.079 at RCR .1 (derived in
// lumora/core/tests/tst_luminairefile.cpp).
const QString spike = QStringLiteral(PHOTOMETRY_TEST_DIR "/spike10.ies");

// The spot's candela values with one 605 lm lamp: light output ratio 1.889,
// CU 1.497 at RCR 6 (lumora/core/tests/tst_luminairefile.cpp).
const QString broken = QStringLiteral(PHOTOMETRY_TEST_DIR "/broken.ies");

QString socketOf(const QString& directory)
{
    return QDir(directory).filePath(QStringLiteral("lumora-%1/open").arg(::getuid()));
}

// Sends raw bytes to a socket and returns what comes back.
QByteArray exchange(const QString& path, const QByteArray& request)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) == request.size()) {
        char buffer[256];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, n);
    }
    ::close(fd);
    return answer;
}

// Runs a blocking peer on its own thread while this one serves events.
template <typename F>
auto whileServing(F peer)
{
    auto result = std::async(std::launch::async, peer);
    QDeadlineTimer deadline(10000);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

}  // namespace

class TestPhotometricFile : public WindowFixture<Elcal> {
    Q_OBJECT

private:
    QString text(Box b) { return w->box(b)->text(); }
    void typeInto(Box b, const QString& typed) { WindowFixture::typeInto(w->box(b), typed); }

    // A file dragged over `target` and dropped there; true when both the
    // drag and the drop were taken.
    static bool drop(QWidget* target, const QMimeData& data)
    {
        const QPoint at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    }

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }

    void openedFileFollowsTheRoomUntilACuIsTyped()
    {
        tick();
        w->openPhotometryFile(spike);
        QCOMPARE(text(Box::LL), QStringLiteral("2850"));  // opened by the next tick
        tick();
        QCOMPARE(text(Box::LL), QStringLiteral("700"));
        QCOMPARE(text(Box::NOL), QStringLiteral("1"));
        QCOMPARE(text(Box::COU), QStringLiteral(".969"));
        // 100 x 60 / (700 x 1 x .969 x .76) = 11.64 fixtures.
        QCOMPARE(text(Box::NOF), QStringLiteral("11.6"));
        QVERIFY2(child<ui3d::Panel3D>("Stat")->text().endsWith(QStringLiteral("   Photometric file: spike10.ies")),
                 qPrintable(child<ui3d::Panel3D>("Stat")->text()));

        typeInto(Box::RL, QStringLiteral("20"));  // RCR 4.5
        tick();
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral("4.5"));
        QCOMPARE(text(Box::COU), QStringLiteral(".983"));

        // A wide, low room: RCR .1, CU 1.079, used as 1.
        typeInto(Box::RL, QStringLiteral("100"));
        typeInto(Box::RW, QStringLiteral("100"));
        typeInto(Box::RCH, QStringLiteral("1"));
        tick();
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral(".1"));
        QCOMPARE(text(Box::COU), QStringLiteral("1"));
        QTest::mouseMove(w->centralWidget(), QPoint(5, 5));  // the background: time text on the status line
        tick();
        QVERIFY2(child<ui3d::Panel3D>("Stat")->text().endsWith(QStringLiteral("spike10.ies (CU 1.079 used as 1)")),
                 qPrintable(child<ui3d::Panel3D>("Stat")->text()));
        QVERIFY(dialogs->shown.isEmpty());

        // The user's own CU stands, and the file is no longer named.
        typeInto(Box::COU, QStringLiteral(".7"));
        typeInto(Box::RL, QStringLiteral("20"));
        tick();
        QCOMPARE(text(Box::COU), QStringLiteral(".7"));
        QCOMPARE(text(Box::LL), QStringLiteral("700"));
        QVERIFY(w->driver().photometryFile() == nullptr);
        QVERIFY(!w->reportText().contains(QStringLiteral("Photometric")));
    }

    // File > Open Photometric File… (Ctrl+O, there before the menu has ever
    // opened) asks for a photometric file in the folder of the last one and
    // opens it as `lumora FILE` does. A broken file is used with a warning.
    void fileMenuOpensTheChosenFile()
    {
        const QList<QAction*> entries = w->menu("mnuFile")->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->objectName(), QStringLiteral("mnuOpen"));
        QCOMPARE(entries[0]->text(), QStringLiteral("&Open Photometric File\u2026"));
        QCOMPARE(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(entries[1]->objectName(), QStringLiteral("mnuEx"));

        dialogs->files = {broken};
        QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Open Photometric File"));
        QCOMPARE(dialogs->shown[0].defaultText, QString());  // the current folder
        QVERIFY2(dialogs->shown[0].filters.startsWith(QStringLiteral("Photometric files (*.ies *.IES *.ldt *.LDT)")),
                 qPrintable(dialogs->shown[0].filters));
        tick();
        QCOMPARE(dialogs->shown.size(), 2);
        const ShownBox warning = dialogs->shown[1];
        QCOMPARE(warning.icon, BoxIcon::Exclamation);
        QCOMPARE(warning.title, QStringLiteral("lumora"));
        QVERIFY2(warning.text.startsWith(broken + QStringLiteral(": the candela values give more light than the lamps "
                                                                 "emit (light output ratio 1.889, above 1): a broken "
                                                                 "file, whose CU is too high.")),
                 qPrintable(warning.text));
        QCOMPARE(text(Box::LL), QStringLiteral("605"));
        QCOMPARE(text(Box::COU), QStringLiteral("1"));
        const QString named = QStringLiteral("broken.ies (broken: light output ratio 1.889; CU 1.497 used as 1)");
        QVERIFY2(child<ui3d::Panel3D>("Stat")->text().endsWith(QStringLiteral("   Photometric file: ") + named),
                 qPrintable(child<ui3d::Panel3D>("Stat")->text()));
        tick();
        QCOMPARE(dialogs->shown.size(), 2);  // warned once

        // The CU's help says where the CU comes from.
        QTest::mouseMove(child<ui3d::Frame3D>("Frame3D7"), QPoint(20, 5));
        QVERIFY2(child<ui3d::Panel3D>("Stat")->text().startsWith(
                     QStringLiteral(" Coefficient of Utilization - from the file broken.ies at the RCR shown")),
                 qPrintable(child<ui3d::Panel3D>("Stat")->text()));

        // The next choice starts in its folder; cancelled, nothing changes.
        w->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
        QCOMPARE(dialogs->shown.size(), 3);
        QCOMPARE(dialogs->shown[2].defaultText, QStringLiteral(PHOTOMETRY_TEST_DIR "/"));
        tick();
        QCOMPARE(dialogs->shown.size(), 3);
        QCOMPARE(w->driver().photometryFile()->name, "broken.ies");

        // A file that gives no light is refused.
        QTemporaryDir dir;
        const QString dark = dir.filePath(QStringLiteral("dark.ldt"));
        QFile out(dark);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 1 0 0 0\n1 1 0\n0 90\n0\n0 0\n");
        out.close();
        dialogs->files = {dark};
        w->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
        QCOMPARE(dialogs->shown[3].defaultText, QStringLiteral(PHOTOMETRY_TEST_DIR "/"));
        tick();
        QCOMPARE(dialogs->shown.size(), 5);
        QCOMPARE(dialogs->shown[4].text,
                 dark + QStringLiteral(":7: every candela value is 0: the luminaire gives no light"));
        QCOMPARE(w->driver().photometryFile()->name, "broken.ies");
    }

    void pastedRecordNamesTheFile()
    {
        dialogs->answers = {QStringLiteral("Job"), QStringLiteral("Hall")};
        w->openPhotometryFile(spike);
        tick();
        child<QPushButton>("CmdPrint")->click();
        const QString typed = notepad.typed.join(QString());
        QVERIFY2(typed.contains(QStringLiteral("RCR = 6 {TAB}COU = .969{TAB}LLD = .90{TAB}LDD = .85{ENTER}"
                                               "Photometric file = spike10.ies{ENTER}"
                                               "Lamp Lumens = 700{TAB}{TAB}No of lamps = 1{ENTER}")),
                 qPrintable(typed));
    }

    void droppedFileOpensAlsoOverATextBox()
    {
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(spike)});
        file.setText(spike);  // file managers offer the path as text too
        QVERIFY(drop(w->box(Box::COU), file));
        QCOMPARE(text(Box::COU), QStringLiteral(".55"));  // not typed into the box
        tick();
        QCOMPARE(text(Box::COU), QStringLiteral(".969"));

        typeInto(Box::COU, QStringLiteral(".6"));
        QVERIFY(drop(child<QLabel>("RA"), file));  // a label: the window takes it
        tick();
        QCOMPARE(text(Box::COU), QStringLiteral(".969"));

        // Text and remote files are no file to open.
        QMimeData remote;
        remote.setUrls({QUrl(QStringLiteral("https://example.org/a.ies"))});
        QVERIFY(!drop(child<QLabel>("RA"), remote));
        QMimeData plain;
        plain.setText(QStringLiteral("12"));
        typeInto(Box::COU, QStringLiteral(".6"));
        drop(w->box(Box::RL), plain);
        tick();
        QVERIFY(w->driver().photometryFile() == nullptr);
    }

    void unreadableFileIsNamedInAMessage()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("empty.ldt"));
        QFile(bad).open(QIODevice::WriteOnly);
        w->openPhotometryFile(bad);
        tick();
        QCOMPARE(dialogs->shown.size(), 1);
        QVERIFY2(dialogs->shown[0].text.startsWith(bad + QLatin1Char(':')), qPrintable(dialogs->shown[0].text));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Exclamation);
        QCOMPARE(text(Box::LL), QStringLiteral("2850"));
        QCOMPARE(text(Box::COU), QStringLiteral(".55"));
    }

    // A later copy hands its file over the channel; the window opens it.
    void fileHandedOverByALaterCopy()
    {
        QTemporaryDir dir;
        FileHandover running(QStringLiteral("lumora"), dir.path());
        QString error;
        QVERIFY2(running.listen(&error), qPrintable(error));
        connect(&running, &FileHandover::fileHandedOver, w.get(), &Elcal::openPhotometryFile);
        QStringList received;
        connect(&running, &FileHandover::fileHandedOver, this, [&received](const QString& p) { received << p; });

        // A path relative to the later copy's folder arrives absolute.
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral(PHOTOMETRY_TEST_DIR)));
        const bool handed = whileServing([&] {
            return FileHandover::handOver(QStringLiteral("lumora"), dir.path(), QStringLiteral("spike10.ies"), &error);
        });
        QDir::setCurrent(current);
        QVERIFY2(handed, qPrintable(error));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0], QFileInfo(spike).absoluteFilePath());
        tick();
        QCOMPARE(text(Box::LL), QStringLiteral("700"));

        // The channel lives in a folder of this user's alone.
        const QString socket = socketOf(dir.path());
        QCOMPARE(QFileInfo(QFileInfo(socket).path()).permissions() & 0077, QFile::Permissions());
        // Anything but one absolute path is refused, and nothing opened.
        for (const QByteArray& request : {QByteArray("OPEN 9\nspike.ies"), QByteArray("KEYS 2\nab"),
                                          QByteArray("OPEN 0\n"), QByteArray("OPEN 6\n/a\0b.c", 13)})
            QCOMPARE(whileServing([&] { return exchange(socket, request); }), QByteArray("ERR 17\nMalformed request"));
        // More than a path can be: cut off, not OK.
        const QByteArray flood = "OPEN 99999\n" + QByteArray(99999, '/');
        QVERIFY(!whileServing([&] { return exchange(socket, flood); }).startsWith("OK"));
        QCOMPARE(received.size(), 1);
    }

    void noRunningCopyToHandOverTo()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!FileHandover::handOver(QStringLiteral("lumora"), dir.path(), spike, &error, 200));
        QVERIFY(!error.isEmpty());
        // A channel folder open to others is refused.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lumora-%1").arg(::getuid())));
        QFile(QDir(dir.path()).filePath(QStringLiteral("lumora-%1").arg(::getuid())))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                            QFile::ExeOther);
        FileHandover running(QStringLiteral("lumora"), dir.path());
        QVERIFY(!running.listen(&error));
        QVERIFY2(error.contains(QStringLiteral("open to other users")), qPrintable(error));
    }

    // The program itself: `lumora FILE` while one runs ends at once, its
    // file handed over; `lumora` alone is refused as before (the refusal
    // box stays open, headless, until killed).
    void laterCopiesOfTheProgram()
    {
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const auto copy = [&](QProcess& process, const QStringList& arguments) {
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(LUMORA_PROGRAM), arguments);
            return process.waitForStarted();
        };
        QProcess first;
        QVERIFY(copy(first, {}));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketOf(runtime.path())), 10000);

        QProcess second;
        QVERIFY(copy(second, {spike}));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QProcess third;
        QVERIFY(copy(third, {}));
        QVERIFY(!third.waitForFinished(1000));
        third.kill();
        third.waitForFinished();
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }
};

QTEST_MAIN(TestPhotometricFile)
#include "tst_photometricfile.moc"
