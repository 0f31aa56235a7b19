// elcal-schedule --export-pdf and File > Print, read back with pdftotext: every row's name,
// wire, drop and status as elcal prints them, the title block, the header
// on each page and "n of m".
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include "schedule/tests/schedulechecks.h"
#include "schedule/ui/schedulepage.h"
#include "schedule/ui/schedulepdf.h"

// Two end-to-end tests read generated PDFs back as text with pdftotext. The first runs the
// schedule program as a separate process on a CSV long enough to fill several pages, then compares
// the printed rows with what elcalResults gives for the same file. The second stays in this
// process: it loads the short list into a model and paints it through a QPrinter set to write a
// PDF. Each test works in its own temporary directory, and pdftotext must be on the path.
class TestSchedulePdf : public QObject {
    Q_OBJECT
private slots:
    void pagesHoldWhatElcalPrints()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The list, and as many rows again to need several pages.
        std::string list = feederList;
        // Drop and load inputs grow with i, so rows differ: F-0 gets 10 and 20, F-89 gets 277 and
        // 643. Lines end in CRLF.
        for (int i = 0; i < 90; ++i)
            list += "F-" + std::to_string(i) + ",3,208," + std::to_string(10 + 3 * i) + ",cu," +
                    std::to_string(20 + 7 * i) + ",auto,1,3,\r\n";
        const std::string path = writeList(dir, "schedule.csv", list);
        // Must come before the program starts: the program is given only the CSV path, and the
        // three texts are looked for on each page below.
        QVERIFY(sched::writeTitleBlock(QString::fromStdString(path),
                                       {QStringLiteral("Ward B"), QStringLiteral("A. Designer"),
                                        QStringLiteral("2027-01-03")}));
        const QString pdf = dir.filePath(QStringLiteral("schedule.pdf"));
        QProcess program;
        program.start(QStringLiteral(ELCAL_SCHEDULE), {QStringLiteral("--export-pdf"), pdf,
                                                       QString::fromStdString(path)});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // waitForFinished also returns false when the process could not start, hence the message
        // about the missing tool.
        QVERIFY2(text.waitForFinished(60000), "pdftotext (poppler-utils) is needed");
        QCOMPARE(text.exitCode(), 0);
        // pdftotext ends a page with a form feed, so the empty piece after the last one is
        // dropped. The number of parts is then the m expected in "n of m".
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        // With a single page, the checks for a repeated header and title block would prove
        // nothing.
        QVERIFY(pages.size() >= 2);

        // Each row on one line of a page: its name, wire, drop and status.
        QStringList lines;
        for (int n = 0; n < pages.size(); ++n) {
            const QString& page = pages[n];
            QVERIFY2(page.contains(QStringLiteral("%1 of %2").arg(n + 1).arg(pages.size())), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("Ward B")));
            QVERIFY(page.contains(QStringLiteral("A. Designer")) && page.contains(QStringLiteral("2027-01-03")));
            QVERIFY(page.contains(QStringLiteral("Code: NEC 2023")));
            QVERIFY(page.contains(QRegularExpression(QStringLiteral("name +system +voltage"))));
            lines << page.split(u'\n');
        }
        // Gives the first line that starts with the name, with column padding collapsed to single
        // spaces, or an empty string. The space after the name keeps F-1 from matching the line of
        // F-10.
        const auto lineOf = [&](const QString& name) {
            for (const QString& l : lines)
                if (l.simplified().startsWith(name + u' '))
                    return l.simplified();
            return QString();
        };
        const auto elcal = elcalResults("feeders", path);
        // The 90 generated rows plus four from feederList.
        QCOMPARE(elcal.size(), std::size_t(94));
        for (const auto& [name, row] : elcal) {
            const QString line = lineOf(QString::fromStdString(name));
            QVERIFY2(!line.isEmpty(), name.c_str());
            for (const char* column : {"wire", "drop_pct", "status"}) {
                const QString cell = QString::fromStdString(row.at(column));
                // A cell must stand between spaces or end the line, so a drop of 1.2 is not found
                // inside 11.25. Empty cells have nothing to look for.
                QVERIFY2(cell.isEmpty() || line.contains(u' ' + cell + u' ') || line.endsWith(u' ' + cell),
                         qPrintable(line + QStringLiteral(" | ") + column + QStringLiteral(": ") + cell));
            }
        }
        // Bad rows are printed marked; one that could not be split, as read.
        QVERIFY(lineOf(QStringLiteral("bad-1")).endsWith(QStringLiteral(" bad")));
        // lineOf cannot find this row, because a comma and not a space follows its name.
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.simplified().startsWith(QStringLiteral("bad-3,3,208")) && l.simplified().endsWith(QStringLiteral(" bad"));
        }));
    }

    // File > Print paints the same pages on a printer: here one that writes a PDF.
    void printsTheSamePages()
    {
        QTemporaryDir dir;
        const std::string path = writeList(dir, "print.csv", feederList);
        sched::ScheduleModel model(sched::Kind::Feeders);
        sched::Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        // The model takes over the document here, so doc must not be read afterwards.
        model.setDocument(std::move(doc));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(pdf);
        QVERIFY(sched::paintSchedule(printer, model, {QStringLiteral("Ward C"), {}, {}}, QString::fromStdString(path)));
        // The test sets no orientation, and QPrinter starts in portrait, so landscape has to come
        // from paintSchedule.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(pages.contains(QStringLiteral("Ward C: Feeder schedule")));
        QVERIFY(pages.contains(QStringLiteral("1 of 1")));
        // The dot does not match a newline, so the name, wire size and "drop" must all be on one
        // printed line.
        QVERIFY(pages.contains(QRegularExpression(QStringLiteral("LP-2 .* 12 AWG .* drop"))));
    }
};

QTEST_MAIN(TestSchedulePdf)
#include "tst_schedulepdf.moc"
