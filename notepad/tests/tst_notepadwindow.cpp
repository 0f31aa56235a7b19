#include "notepadwindow.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

class TestNotepadWindow : public QObject {
    Q_OBJECT

private slots:
    void appliesStrings_data();
    void appliesStrings();
    void refusedStringChangesNothing();
    void backspaceStopsAtSessionStart();
    void eachStringIsOneUndoStep();
    void titleFollowsTheFile();
    void unsavedTextAsksBeforeClosing();
    void printsToPdf();

private:
    static void placeCaret(NotepadWindow& window, int anchor, int position)
    {
        QTextCursor cursor = window.editor()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        window.editor()->setTextCursor(cursor);
    }
};

void TestNotepadWindow::appliesStrings_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("strings");  // one typing session
    QTest::addColumn<QString>("expected");

    QTest::newRow("inserted at the caret") << "hello" << 0 << 0 << QStringList{"X{TAB}"} << "X\thello";
    QTest::newRow("ctrl+end, then a line") << "hello" << 0 << 0 << QStringList{"^{END}!{ENTER}x"} << "hello!\nx";
    QTest::newRow("selection is kept") << "hello" << 0 << 5 << QStringList{"X"} << "helloX";
    QTest::newRow("{BS} at the start deletes nothing") << "hello" << 5 << 5 << QStringList{"{BS}{BS}"} << "hello";
    QTest::newRow("{BS} deletes what was typed") << "" << 0 << 0 << QStringList{"abc{BS}{BS}d"} << "ad";
    QTest::newRow("{BS} stops at older text") << "ab" << 2 << 2 << QStringList{"c{BS}{BS}{BS}"} << "ab";
    QTest::newRow("{BS} after leaving the typed text") << "hello" << 0 << 0 << QStringList{"xy^{END}{BS}"}
                                                        << "xyhello";
    QTest::newRow("ctrl+end already at the end") << "" << 0 << 0 << QStringList{"xy^{END}{BS}"} << "x";
    QTest::newRow("surrogate pair is one character") << "" << 0 << 0 << QStringList{"a😀{BS}"} << "a";
    QTest::newRow("{BS} keeps an older base character") << "e" << 1 << 1 << QStringList{"\u0301{BS}"} << "e";
    QTest::newRow("utf-8 and braced characters") << "" << 0 << 0 << QStringList{"Rated 90°C {€}{+}{{}"}
                                                 << "Rated 90°C €+{";
    // A report: heading, then a block whose {BS} pulls a note onto the
    // heading line and drops an empty report line.
    QTest::newRow("a session spans strings")
        << "Job\n" << 4 << 4
        << QStringList{"", "^{END}{ENTER}", "^{END}Feeder - 01{ENTER}",
                       "^{END}{BS}  NOTE!{ENTER}Voltage{ENTER}{BS} {ENTER}^{END}"}
        << "Job\n\nFeeder - 01  NOTE!\nVoltage \n";
}

void TestNotepadWindow::appliesStrings()
{
    QFETCH(QString, initial);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QStringList, strings);
    QFETCH(QString, expected);

    NotepadWindow window;
    window.editor()->setPlainText(initial);
    placeCaret(window, anchor, caret);
    window.beginTypingSession();
    for (const QString& keys : strings) {
        QString error;
        QVERIFY2(window.applyKeys(keys, &error), qPrintable(error));
    }
    QCOMPARE(window.editor()->toPlainText(), expected);
}

void TestNotepadWindow::refusedStringChangesNothing()
{
    NotepadWindow window;
    window.editor()->setPlainText(QStringLiteral("hello"));
    window.editor()->document()->setModified(false);
    placeCaret(window, 2, 2);

    QString error;
    QVERIFY(!window.applyKeys(QStringLiteral("ab{ENTER}{F13}"), &error));
    QVERIFY2(error.contains(QLatin1String("{F13}")), qPrintable(error));
    QVERIFY(!window.applyKeys(QStringLiteral("50% done"), &error));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("hello"));
    QCOMPARE(window.editor()->textCursor().position(), 2);
    QVERIFY(!window.editor()->document()->isModified());
}

void TestNotepadWindow::backspaceStopsAtSessionStart()
{
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("ab")));
    window.beginTypingSession();  // as on each activation
    QVERIFY(window.applyKeys(QStringLiteral("{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("ab"));

    // Moving the caret ends the session too, even back to the same place.
    QVERIFY(window.applyKeys(QStringLiteral("c")));
    placeCaret(window, 0, 0);
    placeCaret(window, 3, 3);
    QVERIFY(window.applyKeys(QStringLiteral("{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abc"));

    // And so does the user's own typing.
    QVERIFY(window.applyKeys(QStringLiteral("d")));
    QTest::keyClicks(window.editor(), QStringLiteral("e"));
    QVERIFY(window.applyKeys(QStringLiteral("{BS}{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abcde"));
}

void TestNotepadWindow::eachStringIsOneUndoStep()
{
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("abc{ENTER}def")));
    QVERIFY(window.applyKeys(QStringLiteral("{BS}g{TAB}h")));
    window.editor()->undo();
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abc\ndef"));
    window.editor()->undo();
    QCOMPARE(window.editor()->toPlainText(), QString());
}

void TestNotepadWindow::titleFollowsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job 7.txt"));
    NotepadWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));

    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01{ENTER}°C")));
    QString error;
    QVERIFY2(window.saveFile(path, &error), qPrintable(error));
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
    QVERIFY(!window.editor()->document()->isModified());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("Feeder - 01\n°C"));

    window.newDocument();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));
    QCOMPARE(window.editor()->toPlainText(), QString());

    QVERIFY(window.openFile(path, &error));
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("Feeder - 01\n°C"));

    QVERIFY(!window.saveFile(dir.filePath(QStringLiteral("missing/x.txt")), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
}

void TestNotepadWindow::unsavedTextAsksBeforeClosing()
{
    QTemporaryDir dir;
    NotepadWindow window;
    int asked = 0;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    window.askToSave = [&] {
        ++asked;
        return answer;
    };
    window.show();
    QVERIFY(window.close());  // nothing typed: no question
    QCOMPARE(asked, 0);

    window.show();
    QVERIFY(window.applyKeys(QStringLiteral("report")));
    QVERIFY(!window.close());
    QCOMPARE(asked, 1);
    QVERIFY(window.isVisible());

    // Save with a file writes it before closing.
    QVERIFY(window.saveFile(dir.filePath(QStringLiteral("r.txt"))));
    QVERIFY(window.applyKeys(QStringLiteral(" two")));
    answer = QMessageBox::Save;
    QVERIFY(window.close());
    QFile saved(dir.filePath(QStringLiteral("r.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("report two"));

    window.show();
    QVERIFY(window.applyKeys(QStringLiteral(" three")));
    answer = QMessageBox::Discard;
    QVERIFY(window.close());
    QCOMPARE(asked, 3);
}

void TestNotepadWindow::printsToPdf()
{
    QTemporaryDir dir;
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("Voltage Drop Calculations{ENTER}")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    window.print(printer);
    QFile pdf(printer.outputFileName());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

QTEST_MAIN(TestNotepadWindow)
#include "tst_notepadwindow.moc"
