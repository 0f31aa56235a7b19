#include "common/ui/shortcuts.h"

#include "common/ui/events.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <functional>

namespace shortcuts {

namespace {

// The platform's keys for `key`; where it binds none (Quit on Windows-like
// platforms, offscreen included), the key X11 desktops bind.
QList<QKeySequence> keysOf(QKeySequence::StandardKey key, const QKeySequence& otherwise)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << otherwise;
    return keys;
}

void onKey(QWidget* window, const QList<QKeySequence>& keys, const char* name, std::function<void()> action)
{
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setObjectName(QLatin1String(name));
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

}  // namespace

void addStandardKeys(QWidget* window, QWidget* area, QAbstractButton* paste)
{
    // As a click: the button takes the focus first, so the field left runs
    // its leaving; a disabled button takes neither.
    onKey(window, keysOf(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)), "keyPaste", [paste] {
        if (!paste->isEnabled())
            return;
        paste->setFocus(Qt::ShortcutFocusReason);
        paste->click();
    });
    onKey(window, keysOf(QKeySequence::WhatsThis, QKeySequence(Qt::SHIFT | Qt::Key_F1)), "keyExplain",
          [window, area] {
              if (QWidget* focused = window->focusWidget())
                  events::clickNearest(focused, area);
          });
    onKey(window, keysOf(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)), "keyQuit",
          [window] { window->close(); });
}

}  // namespace shortcuts
