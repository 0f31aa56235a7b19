// The editor elcal-notepad on a real X desktop with a window manager, fed
// by both calculators: the windows each editor process shows, read from
// the X server. A killed editor's report comes back in a window of its
// own, asked about over the editor that found it; File > New keeps the
// next paste in the same editor, File > Open sends it to a new one. The
// editor's own dialogs stand over its window as the calculators' boxes do.
#include "common/testsupport/editorsandbox.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/application.h"
#include "common/ui/notepaddriver.h"
#include "lumora/ui/elcal.h"
#include "notepad/notepadwindow.h"
#include "notepad/tests/editorrequest.h"
#include "ohmfall/ui/elcal.h"
#include "xtest/xchecks.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

// Asks the X server on each call; nothing is cached. The third argument 0 makes the server create
// an unknown name rather than answer none, so XCB_ATOM_NONE comes back only when there was no
// reply.
xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = xframe::connection();
    xframe::Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's raw bytes, copied, so they outlive the reply. Empty when the window is gone, the
// property is not set or has another type. The length 4096 counts 32-bit units: at most 16384
// bytes are read and a longer value is cut off there.
QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    xcb_connection_t* c = xframe::connection();
    xframe::Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The first 32-bit value of a property, which also serves for window ids. 0 stands for missing or
// shorter than four bytes; clientsOf relies on that for windows without a process id or an owner.
quint32 cardinal(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const QByteArray value = property(window, name, type);
    return value.size() >= 4 ? *reinterpret_cast<const quint32*>(value.constData()) : 0;
}

// A window the window manager manages (_NET_CLIENT_LIST), as shown.
struct Client {
    xcb_window_t id = 0;
    qint64 pid = 0;
    QString title;
    // 0 for a window that names no owner; the tests tell a dialog from an editor's main window by
    // this.
    xcb_window_t transientFor = 0;
    xframe::Shown shown;
};

// Takes one snapshot without waiting. Windows that are not yet viewable or framed are left out, so
// a window just being opened can be missing; editorWindows polls for that reason.
QList<Client> clientsOf(const QList<qint64>& pids)
{
    const QByteArray list = property(xframe::root(), atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    QList<Client> clients;
    // The list is an array of 4-byte window ids: 12 bytes give the windows at 0, 4 and 8. The
    // bound i + 4 keeps the read inside the array if the length is no multiple of four.
    for (qsizetype i = 0; i + 4 <= list.size(); i += 4) {
        Client client;
        client.id = *reinterpret_cast<const xcb_window_t*>(list.constData() + i);
        client.pid = cardinal(client.id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        // Checked before the other properties, which each cost a round trip to the server. A
        // window closed since the list was read gives pid 0 and is dropped here as well.
        if (!pids.contains(client.pid))
            continue;
        client.title = QString::fromUtf8(property(client.id, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
        client.transientFor = cardinal(client.id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
        client.shown = xframe::shown(client.id);
        if (client.shown.viewable && client.shown.framed)
            clients << client;
    }
    return clients;
}

// Sorted, so that comparisons do not depend on the order in which the window manager lists
// windows. '*' sorts before letters, which puts "*Untitled - Notepad" ahead of "Notepad". Equal
// titles are kept, so two untitled documents count twice.
QStringList titles(const QList<Client>& clients)
{
    QStringList list;
    for (const Client& client : clients)
        list << client.title;
    list.sort();
    return list;
}

// The line expected straight after the job header: 66 equals signs and a line feed.
const QString separator = QString(66, u'=') + u'\n';

}  // namespace

// The calculators are driven through their buttons and scripted answers, the editor processes
// through ask(), and the result is read both from the editors' replies and from the window list.
// Calculators are locals of a test, so they are destroyed before cleanup() drops the sandbox their
// editors run in.
class TestNotepadOnX : public QObject {
    Q_OBJECT

private:
    // Both calculators, each on its own editor.
    struct Calculators {
        // The order of the members matters: the calculators below hold on to these dialogs and
        // editors, so these are constructed first and destroyed last.
        ScriptedDialogs feederDialogs, roomDialogs;
        LocalNotepad feederEditor{QStringLiteral(ELCAL_NOTEPAD)};
        LocalNotepad roomEditor{QStringLiteral(ELCAL_NOTEPAD)};
        ohmfall::Elcal feeders{feederDialogs, feederEditor};
        lumora::Elcal rooms{roomDialogs, roomEditor};
    };

    // Talks to the editor process directly, past the calculator, so a test can answer a question
    // or choose a menu entry there. The pid selects the editor, which also reaches one its
    // calculator no longer uses.
    EditorReply ask(qint64 pid, const QByteArray& word, const QByteArray& payload = {}) const
    {
        return askEditor(sandbox_->socketDirectory(), pid, word, payload);
    }
    // The windows all editors of the sandbox show, once `condition` holds
    // for them (bounded); the last seen otherwise.
    QList<Client> editorWindows(const std::function<bool(const QList<Client>&)>& condition) const
    {
        QList<Client> clients;
        // The outcome of the wait is dropped on purpose: callers compare the returned list
        // themselves, and a failure then shows the windows that were really there. The pids are
        // read anew in each round, so an editor started meanwhile is included.
        static_cast<void>(QTest::qWaitFor([&] {
            clients = clientsOf(sandbox_->editorPids());
            return condition(clients);
        }, 5000));
        return clients;
    }
    static bool settledAndShown(QWidget* window)
    {
        window->show();
        return xframe::waitSettled(window);
    }
    // A job's text in the editor with the job header's date left out.
    static QString undated(const std::optional<QString>& text)
    {
        // Matches up to the end of the line, which suits both header forms: a date on a line of
        // its own and one behind the job name. Without a document the result is "<no editor>", so
        // a comparison fails with a readable text.
        static const QRegularExpression date(QStringLiteral("Date: [^\n]*"));
        return text ? QString(*text).replace(date, QStringLiteral("Date: D")) : QStringLiteral("<no editor>");
    }

    // Made anew for each test and each data row. ask() and editorWindows() dereference it, so they
    // work only between init() and cleanup().
    std::unique_ptr<EditorSandbox> sandbox_;

private slots:
    void initTestCase()
    {
        // A skip here skips all tests of the class.
        if (!xframe::connection())
            QSKIP("needs an X display (QT_QPA_PLATFORM=xcb)");
        setUpApplication(*qApp, QStringLiteral("ohmfall"));
    }
    void init() { sandbox_ = std::make_unique<EditorSandbox>(); }
    void cleanup() { sandbox_.reset(); }

    // lumora's editor is killed with its rooms unsaved; ohmfall's first
    // paste starts an editor that finds them.
    void recoveredReportIsADocumentOfItsOwn()
    {
        Calculators calc;
        // Answers are used up in order; for this first paste the job comes first, then the room.
        // The texts checked below show it: "Lighting Calculations for Hall" and "Room - A1".
        calc.roomDialogs.answers = {QStringLiteral("Hall"), QStringLiteral("A1")};
        calc.feederDialogs.answers = {QStringLiteral("Job E"), QStringLiteral("F1")};
        QVERIFY(settledAndShown(&calc.rooms));
        QVERIFY(settledAndShown(&calc.feeders));

        calc.rooms.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        const std::optional<QString> rooms = calc.roomEditor.documentText();
        QVERIFY(rooms && rooms->contains(QLatin1String("Room - A1")));
        // The recovery copy may be written after the paste has been answered. The kill below has
        // to wait for it, or there could be no copy to find, or only part of one.
        QTRY_COMPARE(sandbox_->recoveryCopies().size(), 1);
        const QString copy = QDir(sandbox_->recoveryDirectory()).filePath(sandbox_->recoveryCopies().constFirst());
        // The file is opened again on every try, and an unreadable one counts as empty, so this
        // waits until the copy holds the whole text.
        QTRY_COMPARE([&] {
            QFile file(copy);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }(), *rooms);
        QVERIFY(EditorSandbox::kill(calc.roomEditor.startedPid()));

        // Served while it asks; the question names the rooms' job.
        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        // Kept because the questions below are addressed to this process, and to show later that
        // the second feeder went to the same one.
        const qint64 finder = calc.feederEditor.startedPid();
        const QString feeders = undated(calc.feederEditor.documentText());
        QVERIFY2(feeders.startsWith(QStringLiteral("\nVoltage Drop Calculations for Job E\nDate: D\n") + separator),
                 qPrintable(feeders));
        QVERIFY(feeders.contains(QLatin1String("Feeder - F1")));
        // An empty payload means no question is open. The question may come up after the paste,
        // hence the retries.
        QTRY_VERIFY(!ask(finder, "OFFER").payload.isEmpty());
        const QByteArray question = ask(finder, "OFFER").payload;
        QVERIFY2(question.contains("It begins with \"Lighting Calculations for Hall Date: "), question.constData());
        // One window is the editor, the other the question box, whose title is plain "Notepad".
        QList<Client> shown = editorWindows([](const QList<Client>& c) { return c.size() == 2; });
        QCOMPARE(titles(shown), (QStringList{"*Untitled - Notepad", "Notepad"}));

        QVERIFY(ask(finder, "ANSWER", "Yes").ok());
        // The count alone would not do: editor and question already made two windows before the
        // answer. The title shows that the question has given way to the recovered document.
        shown = editorWindows([](const QList<Client>& c) {
            return c.size() == 2 && titles(c).contains(QStringLiteral("*Recovered report - Notepad"));
        });
        QCOMPARE(titles(shown), (QStringList{"*Recovered report - Notepad", "*Untitled - Notepad"}));
        // The reply is the window's title, a line feed and the document. It is compared with the
        // date left in, since the text must come back unchanged.
        QCOMPARE(QString::fromUtf8(ask(finder, "RECOVERED").payload),
                 QStringLiteral("*Recovered report - Notepad\n") + *rooms);
        // Taking over the recovered report must not touch the document the paste went to.
        QCOMPARE(undated(calc.feederEditor.documentText()), feeders);

        // Each calculator goes on with its own report: ohmfall in the same
        // document, lumora in a new editor, which has nothing to offer.
        calc.feederDialogs.answers = {QStringLiteral("F2")};
        // One answer is enough: the document already has its job header, so only the feeder's name
        // is asked for.
        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        QCOMPARE(calc.feederEditor.startedPid(), finder);
        const QString more = undated(calc.feederEditor.documentText());
        QVERIFY2(more.startsWith(feeders) && more.contains(QLatin1String("Feeder - F2")), qPrintable(more));
        calc.roomDialogs.answers = {QStringLiteral("B1"), QStringLiteral("Lobby")};  // the room, then the job
        calc.rooms.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        const QString lobby = undated(calc.roomEditor.documentText());
        QVERIFY2(lobby.startsWith(QStringLiteral("\nLighting Calculations for Lobby Date: D\n") + separator),
                 qPrintable(lobby));
        QCOMPARE(ask(calc.roomEditor.startedPid(), "OFFER").payload, QByteArray());
        // Checked again after both pastes, to show that neither calculator wrote into the
        // recovered document.
        QCOMPARE(QString::fromUtf8(ask(finder, "RECOVERED").payload),
                 QStringLiteral("*Recovered report - Notepad\n") + *rooms);
        shown = editorWindows([](const QList<Client>& c) { return c.size() == 3; });
        QCOMPARE(titles(shown),
                 (QStringList{"*Recovered report - Notepad", "*Untitled - Notepad", "*Untitled - Notepad"}));
    }

    void recoveryQuestionStandsOverItsEditor_data()
    {
        QTest::addColumn<QPoint>("calculator");  // outer top-left corner; -1,-1 where it starts
        QTest::newRow("calculator where it starts") << QPoint(-1, -1);
        QTest::newRow("calculator at the right") << QPoint(600, 200);
    }
    void recoveryQuestionStandsOverItsEditor()
    {
        QFETCH(QPoint, calculator);
        // A report an editor that is gone left behind.
        QVERIFY(QDir().mkpath(sandbox_->stateHome()));
        QString error;
        QVERIFY2(pastechannel::makePrivateDirectory(sandbox_->recoveryDirectory(), &error), qPrintable(error));
        QFile orphan(QDir(sandbox_->recoveryDirectory()).filePath(QStringLiteral("4242-0123456789abcdef.txt")));
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("\nVoltage Drop Calculations for Job D\n");
        // Closing flushes the text to disk. That has to happen before the paste below starts the
        // editor that looks for left-behind reports.
        orphan.close();

        Calculators calc;
        QVERIFY(settledAndShown(&calc.feeders));
        if (calculator != QPoint(-1, -1))
            QVERIFY(xchecks::moveOuterTo(&calc.feeders, calculator));
        calc.feederDialogs.answers = {QStringLiteral("Job E"), QStringLiteral("F1")};
        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        const qint64 editor = calc.feederEditor.startedPid();

        // Sorts the windows into box and main window by their owner, and demands that the box
        // belongs to just this main window. Middle is passed for both rows because it describes
        // the editor's window, which the test does not move; the calculator's place plays no part
        // in the check.
        const auto placed = [](const QList<Client>& clients) {
            const Client* box = nullptr;
            const Client* main = nullptr;
            for (const Client& c : clients)
                (c.transientFor ? box : main) = &c;
            return box && main && box->transientFor == main->id &&
                   placementcheck::placedOver(placementcheck::MainAt::Middle, box->shown.outer, main->shown.outer,
                                              xchecks::screen());
        };
        const QList<Client> shown = editorWindows(placed);
        QString measured;
        for (const Client& c : shown)
            measured += QStringLiteral("%1: %2; ").arg(c.title, placementcheck::text(c.shown.outer));
        // The offsets need exactly one pair, box first and main window second; the window with an
        // owner is taken as the box, whichever the list names first.
        if (shown.size() == 2)
            measured += placementcheck::offsets(shown[0].transientFor ? shown[0].shown.outer : shown[1].shown.outer,
                                                shown[0].transientFor ? shown[1].shown.outer : shown[0].shown.outer,
                                                xchecks::screen());
        qInfo("recovery question: %s", qPrintable(measured));
        // Tested again on the returned list, since editorWindows gives back the last windows seen
        // even when the wait ran out.
        QVERIFY2(placed(shown), qPrintable(measured));
        QVERIFY(ask(editor, "ANSWER", "No").ok());
    }

    // File > New: the next paste restarts in that document, and no other
    // editor shows; File > Open: the file is left alone and the next paste
    // starts a new editor.
    void newDocumentKeepsTheEditorOpenDoesNot()
    {
        Calculators calc;
        // With Prompt off a paste asks for no feeder name, only for the job where a document
        // begins. The three answers thus serve three pastes, one each: Job E, Job F after New, Job
        // G in the new editor.
        calc.feeders.findChild<QAbstractButton*>(QStringLiteral("Prompt"))->setChecked(false);
        calc.feederDialogs.answers = {QStringLiteral("Job E"), QStringLiteral("Job F"), QStringLiteral("Job G")};
        QVERIFY(settledAndShown(&calc.feeders));
        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        const qint64 editor = calc.feederEditor.startedPid();
        QVERIFY(ask(editor, "NEW").ok());

        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        QCOMPARE(calc.feederEditor.startedPid(), editor);
        const QString jobF = undated(calc.feederEditor.documentText());
        QVERIFY2(jobF.startsWith(QStringLiteral("\nVoltage Drop Calculations for Job F Date: D\n") + separator) &&
                     !jobF.contains(QLatin1String("Job E")),
                 qPrintable(jobF));
        QList<Client> shown = editorWindows([](const QList<Client>& c) { return c.size() == 1; });
        QCOMPARE(titles(shown), QStringList{"*Untitled - Notepad"});
        // The window list cannot show an editor process without a window, so the processes are
        // compared too.
        QCOMPARE(sandbox_->editorPids(), QList<qint64>{editor});

        const QString notes = QDir(sandbox_->root()).filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("my notes\n");
        file.close();
        // Job F's text is saved first, so OPEN replaces a document without unsaved changes.
        QVERIFY(ask(editor, "SAVEAS", QFile::encodeName(QDir(sandbox_->root()).filePath("job F.txt"))).ok());
        QVERIFY(ask(editor, "OPEN", QFile::encodeName(notes)).ok());
        calc.feeders.findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
        QVERIFY(calc.feederEditor.startedPid() != editor);
        QVERIFY(undated(calc.feederEditor.documentText()).contains(QLatin1String("Job G")));
        // The opened file's text is unchanged in the first editor, and its title below has no
        // asterisk.
        QCOMPARE(ask(editor, "TEXT").payload, QByteArray("my notes\n"));
        shown = editorWindows([](const QList<Client>& c) { return c.size() == 2; });
        QCOMPARE(titles(shown), (QStringList{"*Untitled - Notepad", "notes.txt - Notepad"}));
    }

    void ownDialogsStandOverTheEditor_data()
    {
        QTest::addColumn<QString>("action");  // the menu entry that opens the dialog
        QTest::addColumn<bool>("unsaved");    // the question about unsaved text comes first
        QTest::addColumn<xchecks::MainAt>("where");
        const struct {
            const char* name;
            const char* action;
            bool unsaved;
        } dialogs[] = {{"save question", "&New", true}, {"Save As", "Save &As...", false}, {"Open", "&Open...", false}};
        for (const auto& d : dialogs) {
            QTest::addRow("%s, editor in the middle", d.name) << d.action << d.unsaved << xchecks::MainAt::Middle;
            QTest::addRow("%s, editor half off right and bottom", d.name)
                << d.action << d.unsaved << xchecks::MainAt::HalfOffRightBottom;
            QTest::addRow("%s, editor half off left and top", d.name)
                << d.action << d.unsaved << xchecks::MainAt::HalfOffLeftTop;
        }
    }
    void ownDialogsStandOverTheEditor()
    {
        QFETCH(QString, action);
        QFETCH(bool, unsaved);
        QFETCH(xchecks::MainAt, where);
        NotepadWindow window;
        // Without text in the document New would have nothing to ask about, and no dialog would
        // open.
        if (unsaved)
            QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01")));
        QVERIFY(settledAndShown(&window));
        QVERIFY(xchecks::moveMainWindow(&window, where));
        QAction* entry = nullptr;
        // The texts are compared with their '&' marks, as QAction::text() keeps them; the rows
        // above spell them the same way.
        for (QAction* a : window.menuBar()->findChildren<QAction*>())
            if (a->text() == action)
                entry = a;
        QVERIFY(entry);
        bool done = false;
        // Has to be set up before the trigger, which blocks in the dialog's own event loop. This
        // editor window lives in the test's process, so Qt itself can name the dialog.
        xchecks::whenShown([] { return QApplication::activeModalWidget(); },
                           [&](QWidget* dialog) {
                               // A failing QVERIFY leaves only this lambda, skipping the placement
                               // check; the test still counts as failed.
                               QVERIFY(unsaved ? bool(qobject_cast<QMessageBox*>(dialog))
                                               : bool(qobject_cast<QFileDialog*>(dialog)));
                               xchecks::verifyPlacedOver(where, dialog, &window);
                           },
                           done);
        entry->trigger();  // returns once the dialog is closed
        // No retry is needed, as the dialog is already closed; false means the check never ran to
        // its end.
        QVERIFY(done);
    }
};

QTEST_MAIN(TestNotepadOnX)
#include "tst_notepad_x.moc"
