// The QtTest side of the window fixtures: a test class derives from a
// fixture (WindowFixture, PasteFixture), which derives from this, and every
// test function runs between the fixture's set-up and tear-down.
#pragma once

#include <QObject>

class WindowTest : public QObject {
    Q_OBJECT

protected:
    virtual void setUpTest() = 0;
    virtual void tearDownTest() = 0;

private slots:
    void init() { setUpTest(); }
    void cleanup() { tearDownTest(); }
};
