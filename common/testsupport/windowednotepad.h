// A NotepadPlatform whose editor is a window of its own, as on a desktop:
// typing into it takes the activation from the calculator, and the way
// back is asked for and comes later, as a window manager gives it. The
// calculator's focus moves meanwhile happen while it is inactive.
#pragma once

#include "common/ui/notepaddriver.h"

#include <QString>
#include <QWidget>
#include <QtTest>

class WindowedNotepad final : public NotepadPlatform {
public:
    bool start() override
    {
        editor.resize(200, 100);
        return true;
    }
    bool activate(const QString&) override
    {
        editor.show();
        editor.activateWindow();
        return QTest::qWaitForWindowActive(&editor);
    }
    bool typeKeys(const QString&) override { return true; }
    void returnTo(QWidget* window) override { window->activateWindow(); }
    QString program() const override { return QStringLiteral("/usr/bin/elcal-notepad"); }

    QWidget editor;
};
