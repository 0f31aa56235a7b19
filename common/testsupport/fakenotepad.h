// A NotepadPlatform for window tests: records every call and plays the one
// editor window it started, which can be closed or refused; windowTitle is
// the title that window has at its start.
#pragma once

#include "common/ui/notepaddriver.h"

#include <QString>
#include <QStringList>

class FakeNotepad final : public NotepadPlatform {
public:
    bool start() override
    {
        calls << QStringLiteral("start");
        running = canStart;
        active = false;
        if (running)
            typed.clear();
        return canStart;
    }
    bool activate(const QString& title) override
    {
        calls << QStringLiteral("activate ") + title;
        active = running && title == windowTitle;
        return active;
    }
    bool typeKeys(const QString& keys) override
    {
        calls << QStringLiteral("keys ") + keys;
        if (active)
            typed << keys;
        return active;
    }
    void returnTo(QWidget*) override { calls << QStringLiteral("return"); }
    QString program() const override { return programPath; }

    // The user closes the editor window.
    void close() { running = active = false; }

    bool canStart = true;
    QString windowTitle = QStringLiteral("Untitled - Notepad");
    QString programPath = QStringLiteral("/opt/elcal/bin/elcal-notepad");
    bool running = false;
    bool active = false;
    QStringList calls;
    QStringList typed;  // keystroke strings the current editor received
};
