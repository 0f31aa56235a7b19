/*
 * Builds a fixed-size dialog from an AboutInfo, placing labels and buttons at positions given in
 * twips, and runs it modally. The system facts are read once, while the box is built, so the texts
 * stay as they were when it opened. Read Me and the status line work through the caller's
 * functions, and each activation of the box puts the focus on the OK button.
 */
#include "common/ui/aboutbox.h"

#include "common/ui/events.h"
#include "common/ui/widgets3d.h"
#include "common/window/dialogplacement.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

using namespace ui3d;

AboutBox::AboutBox(const AboutInfo& info, QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About ") + info.productName);
    setFixedSize(px(4740), px(3516));
    setWindowColours(this);
    setFont(uiFont(7.8));

    const int dx = info.offsetTwips;
    // Unlike readMe and showStatus, facts is called without a test, so it must hold a function;
    // the default in AboutInfo does.
    const sysfacts::AboutText facts = sysfacts::aboutText(info.facts());
    Lbl_Program = place<QLabel>(this, "Lbl_Program", twipRect(480 + dx, 48, 3804, 396), info.productName);
    Lbl_Program->setFont(uiFont(9.6));
    Lbl_Version = place<QLabel>(this, "Lbl_Version", twipRect(480 + dx, 468, 3804, 240), info.version);
    // The columns come with "\r\n" line breaks; a label breaks lines at "\n".
    auto lines = [](const std::string& text) {
        return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    Lbl_Info = place<QLabel>(this, "Lbl_Info", twipRect(480 + dx, 1284, 1836, 636), lines(facts.info));
    Lbl_InfoValues = place<QLabel>(this, "Lbl_InfoValues", twipRect(2352 + dx, 1284, 1944, 636), lines(facts.values));
    for (QLabel* l : {Lbl_Info, Lbl_InfoValues})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Both buttons on the OK button's row: Read Me's own top of 3108 twips
    // would draw it a pixel lower, its caption off the OK button's baseline.
    constexpr int buttonsTop = 3096, buttonsHeight = 312;
    Command3 = place<QPushButton>(this, "Command3", twipRect(456 + dx, buttonsTop, 588, buttonsHeight),
                                  QStringLiteral("OK"));
    Command2 = place<QPushButton>(this, "Command2", twipRect(3072 + dx, buttonsTop, 1188, buttonsHeight),
                                  QStringLiteral("Read Me"));
    Command3->setDefault(true);
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    // The function is copied into the connection, because info is only a reference and need not
    // live as long as the box.
    connect(Command2, &QPushButton::clicked, this, [this, readMe = info.readMe] {
        if (readMe)
            readMe(this);
    });
    const QString readMeHelp = QStringLiteral(" Please click this button to read important information.");
    Command2->setAccessibleDescription(readMeHelp.trimmed());  // what the status line says, for screen readers
    if (info.showStatus)
        events::onPointerOver(Command2, [status = info.showStatus, readMeHelp] { status(readMeHelp); });
    centreOverMainWindow(this, mainWindow);
}

void AboutBox::changeEvent(QEvent* event)
{
    // Qt reports activation gained and lost with the same event, hence the second test. Font
    // changes made in the constructor also come through here, before the buttons exist, so the
    // type must be tested before Command3 is used.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Command3->setFocus();
}

void showAboutBox(const AboutInfo& info, QWidget* mainWindow)
{
    AboutBox box(info, mainWindow);
    box.exec();
}
