// What a screen reader gets from a window: its focusable controls and their
// accessible texts, asked for through QAccessible as a reader asks; the
// check that every control has them and that no name is padded.
#pragma once

#include <QAccessible>
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <QtTest>

namespace a11ycheck {

// The controls of a window that the focus can reach, hidden ones too (the
// paste panel shows later); the lists' popups are windows of their own.
inline QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->window() == window)
            controls << c;
    return controls;
}

inline QAccessibleInterface* interfaceOf(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

inline QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* a = interfaceOf(object);
    return a ? a->text(text) : QString();
}

// A status text as a reader speaks it: without its leading blanks.
inline QString spoken(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

// Every control has an accessible name and description (not blank), and
// `verifyDescription(control, description, where)` passes on it; `where`
// names the control and `when` in a failure, and the first failure ends
// the round.
template <typename VerifyDescription>
void verifyEveryControlDescribed(const QList<QWidget*>& controls, const char* when,
                                 VerifyDescription verifyDescription)
{
    for (QWidget* c : controls) {
        const QByteArray where = c->objectName().toLatin1() + " " + when;
        QVERIFY2(!accessibleText(c, QAccessible::Name).trimmed().isEmpty(), where);
        const QString description = accessibleText(c, QAccessible::Description);
        QVERIFY2(!description.trimmed().isEmpty(), where);
        verifyDescription(c, description, where);
        if (QTest::currentTestFailed())
            return;
    }
}

// Every name in the accessible tree below `root` (itself included) comes
// without surrounding blanks.
inline void verifyNamesTrimmed(QAccessibleInterface* root)
{
    const QString name = root->text(QAccessible::Name);
    QVERIFY2(name == name.trimmed(), qPrintable(QStringLiteral("role %1: \"%2\"").arg(int(root->role())).arg(name)));
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) {
            verifyNamesTrimmed(child);
            if (QTest::currentTestFailed())
                return;
        }
}

}  // namespace a11ycheck
