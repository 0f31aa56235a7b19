// The About box of both programs: product, version and three facts about
// the running system; "Read Me" opens the program's disclaimer.
#pragma once

#include "common/core/systemfacts.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

struct AboutInfo {
    QString productName;
    QString version;
    int offsetTwips = 0;                              // controls moved right by this much
    std::function<void(QWidget* about)> readMe;       // opens the disclaimer (modal)
    std::function<void(const QString&)> showStatus;   // text for the main window's status line
    std::function<sysfacts::Facts()> facts = sysfacts::readFacts;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const AboutInfo& info, QWidget* mainWindow);

    QLabel *Lbl_Program = nullptr, *Lbl_Version = nullptr, *Lbl_Info = nullptr, *Lbl_InfoValues = nullptr;
    QPushButton *Command3 = nullptr, *Command2 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
};

// Opens the box modally over the main window and returns when it is closed.
void showAboutBox(const AboutInfo& info, QWidget* mainWindow);
