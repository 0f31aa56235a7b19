// How the shared controls and boxes are drawn, at one pixel per pixel and
// (run again with QT_SCALE_FACTOR=2) at twice the pixels: a command
// button's focus mark draws its caption once, where the style puts it;
// message and input boxes are as wide as their titles need; the boxes'
// icons are drawn at the box's pixel ratio.
#include "common/testsupport/paintrecorder.h"
#include "common/testsupport/placementchecks.h"
#include "common/ui/application.h"
#include "common/ui/dialogs.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

using paintrecord::DrawnText;

namespace {

QString describe(const QList<DrawnText>& texts)
{
    QStringList lines;
    for (const DrawnText& t : texts)
        lines << QStringLiteral("\"%1\" at %2,%3 in %4").arg(t.text).arg(t.at.x()).arg(t.at.y()).arg(t.colour.name());
    return lines.join(QStringLiteral("; "));
}

}  // namespace

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }

    // Flat, the caption alone; in 3-D style, a dark copy a pixel down and
    // right of it, then the caption on top, where the flat one is.
    void focusMarkDrawsTheCaptionOnce_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("copies");
        QTest::newRow("flat") << 0 << 0;
        QTest::newRow("raised") << 1 << 1;
        QTest::newRow("raised heavier") << 2 << 1;
    }
    void focusMarkDrawsTheCaptionOnce()
    {
        QFETCH(int, style);
        QFETCH(int, copies);
        ui3d::CommandButton3D button(QStringLiteral("Paste to Notepad"));
        button.resize(177, 43);
        const QList<DrawnText> flat = paintrecord::textsOf(&button);
        QCOMPARE(flat.size(), 1);
        QCOMPARE(flat[0].text, QStringLiteral("Paste to Notepad"));
        button.setTextStyle(style);
        QList<DrawnText> expected;
        if (copies)
            expected << DrawnText{flat[0].text, flat[0].at + QPointF(1, 1), ui3d::shadowGrey};
        expected << flat[0];
        const QList<DrawnText> drawn = paintrecord::textsOf(&button);
        QVERIFY2(drawn == expected,
                 qPrintable(QStringLiteral("drawn %1, expected %2").arg(describe(drawn), describe(expected))));
    }

    // The shortest texts under each title the programs give their boxes.
    void boxesAreAsWideAsTheirTitlesNeed_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const auto none = int(BoxIcon::None);
        QTest::newRow("lumora's Verify Data") << false << "Verify Data" << "lumora" << none;
        QTest::newRow("ohmfall's plain message") << false << "0" << "ohmfall" << none;
        QTest::newRow("out of range") << false << "Too high" << "Out of range" << int(BoxIcon::Exclamation);
        QTest::newRow("system picture") << false << "3 Wires" << "3 - Phase system" << int(BoxIcon::Information);
        QTest::newRow("stop") << false << "No" << "lumora" << int(BoxIcon::Stop);
        QTest::newRow("job name prompt") << true << "Job ?" << "Job Name ?" << none;
        QTest::newRow("feeder name prompt") << true << "Name ?" << "Feeder name or number ?" << none;
        QTest::newRow("room name prompt") << true << "Name ?" << "Room name or number ?" << none;
    }
    void boxesAreAsWideAsTheirTitlesNeed()
    {
        QFETCH(bool, input);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QtDialogs dialogs;
        int width = 0, need = 0;
        placementcheck::onModal(
            [&] {
                if (input)
                    dialogs.input(nullptr, text, title, QString());
                else
                    dialogs.message(nullptr, text, title, BoxIcon(icon));
            },
            [&](QWidget* box) {
                QCOMPARE(box->windowTitle(), title);
                width = box->width();
                need = titleBarWidth(title, box->font());
            });
        QVERIFY(need > 0);
        QVERIFY2(width >= need, qPrintable(QStringLiteral("%1 px wide, the title needs %2").arg(width).arg(need)));
    }

    // The box's icon at the box's pixel ratio, 32 pixels across as Fusion's
    // bitmaps are: at one pixel per pixel that very bitmap, at more pixels
    // drawn at them, not the bitmap scaled up.
    void boxIconsAreDrawnAtTheBoxRatio_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("bitmap");
        QTest::newRow("exclamation") << int(BoxIcon::Exclamation) << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("information") << int(BoxIcon::Information) << int(QStyle::SP_MessageBoxInformation);
        QTest::newRow("stop") << int(BoxIcon::Stop) << int(QStyle::SP_MessageBoxCritical);
    }
    void boxIconsAreDrawnAtTheBoxRatio()
    {
        QFETCH(int, icon);
        QFETCH(int, bitmap);
        QtDialogs dialogs;
        QPixmap shown;
        qreal ratio = 0;
        placementcheck::onModal([&] { dialogs.message(nullptr, QStringLiteral("Verify Data"), QStringLiteral("lumora"),
                                                      BoxIcon(icon)); },
                                [&](QWidget* box) {
                                    shown = static_cast<QMessageBox*>(box)->iconPixmap();
                                    ratio = box->devicePixelRatioF();
                                });
        QVERIFY(ratio > 0);
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(32, 32));
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage original = fusion->standardIcon(QStyle::StandardPixmap(bitmap))
                                    .pixmap(QSize(32, 32), 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (ratio == 1) {
            QCOMPARE(image, original);
            return;
        }
        // Scaled up, the bitmap's edges would be the image's; drawn at the
        // ratio, the edges are sharper and fall elsewhere.
        const QImage scaled = original.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = scaled.pixel(x, y);
                const int d = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                   qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
                differing += d > 64;
            }
        const double share = double(differing) / (image.width() * image.height());
        qInfo("%.1f %% of the pixels differ from the bitmap scaled up", 100 * share);
        QVERIFY2(share > 0.03, qPrintable(QStringLiteral("%1 % like the bitmap scaled up").arg(100 * (1 - share))));
    }
};

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
