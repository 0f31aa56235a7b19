#!/usr/bin/python3
"""What a screen reader gets from the calculators, read through AT-SPI as a
reader reads it: starts each program on the X display of DISPLAY, waits for
it on the accessibility bus, dumps the tree of each window it opens (into
OUTDIR, one file per window) and checks the names, roles, units and help
texts, and that tabbing into ohmfall's wire-size list is heard once.

    atspi_tree.py BINDIR OUTDIR [--editor]

Needs a D-Bus session bus (scripts/xtest runs it under dbus-run-session,
with DISPLAY set, so that the accessibility bus and registry it starts can
reach the display) and python3-pyatspi. --editor also checks the editor
(elcal-notepad). Exits 1 on any failed check, listing them all.
"""

import os
import subprocess
import sys
import tempfile
import time
import traceback

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def pump(seconds):
    """Runs the GLib loop (AT-SPI events) for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(condition, seconds=10.0):
    """The first true value of condition() within the time, else None."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # an object that went away while we looked
            value = None
        if value or time.monotonic() > end:
            return value
        pump(0.05)


def children(acc):
    """The children of acc; one that goes away meanwhile (a list refilled)
    is left out."""
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield child


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def dump(acc, depth=0):
    """One line per object: role, name, description, text, states."""
    line = "  " * depth + "[%s] %r" % (acc.getRoleName(), acc.name)
    if acc.description:
        line += " description=%r" % acc.description
    text = text_of(acc)
    if text is not None and acc.getRoleName() not in ("label", "push button", "radio button", "check box"):
        line += " text=%r" % text
    shown = sorted(states(acc) & {"focusable", "focused", "checked", "showing", "active", "editable"})
    lines = [line + " " + ",".join(shown)]
    for child in children(acc):
        lines += dump(child, depth + 1)
    return lines


def save_tree(window, outdir, name):
    path = os.path.join(outdir, name + ".txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(dump(window)) + "\n")
    print("tree of %s: %s" % (name, path), flush=True)


def find(acc, role=None, name=None):
    for a in walk(acc):
        try:
            if (role is None or a.getRoleName() == role) and (name is None or a.name == name):
                return a
        except Exception:  # gone meanwhile
            continue
    return None


def window_of(app, role, name):
    for w in children(app):
        if (role is None or w.getRoleName() == role) and w.name == name:
            return w
    return None


def main_window(p, title):
    """The program's main window by its title; it must read as a frame."""
    main = wait_for(lambda: window_of(p.app, None, title))
    if not check(main is not None, "%s: no window named %r" % (p.name, title)):
        print("\n".join(line for w in children(p.app) for line in dump(w)))
        return None
    check(main.getRoleName() == "frame", "%s: the main window reads as a %s, not a frame" % (p.name, main.getRoleName()))
    return main


def press(acc, what="the control"):
    """Presses a button or menu item, toggles an option, as a reader does."""
    if not check(acc is not None, "cannot press %s: it is not in the tree" % what):
        return
    a = acc.queryAction()
    for i in range(a.nActions):
        if a.getName(i) in ("Press", "Toggle"):
            a.doAction(i)
            return
    raise AssertionError("%s %r can be neither pressed nor toggled" % (acc.getRoleName(), acc.name))


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


TAB, F1, SHIFT = 0xFF09, 0xFFBE, 1


def focus(acc):
    acc.queryComponent().grabFocus()
    return wait_for(lambda: "focused" in states(acc), 5)


class Program:
    """A calculator started for the test, in a runtime folder of its own."""

    def __init__(self, bindir, name):
        self.name = name
        self.dir = tempfile.TemporaryDirectory()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=self.dir.name, HOME=self.dir.name)
        self.process = subprocess.Popen([os.path.join(bindir, name)], cwd=self.dir.name, env=env,
                                        stdout=subprocess.DEVNULL)
        self.app = wait_for(self._find, 20)

    def _find(self):
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.name == self.name and app.get_process_id() == self.process.pid and app.childCount:
                return app
        return None

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.dir.cleanup()


def check_names_trimmed(window, where):
    padded = ["%s %r" % (a.getRoleName(), a.name) for a in walk(window) if a.name != a.name.strip()]
    check(not padded, "%s: %d names with blanks around them: %s" % (where, len(padded), ", ".join(padded[:6])))


def check_controls_named(window, where):
    """Every control the focus reaches is named, described, and no filler
    or plain label (list entries are named by their text)."""
    for a in walk(window):
        s = states(a)
        role = a.getRoleName()
        if "focusable" not in s or role in ("list item", "list", "menu item", "menu"):
            continue
        what = "%s: focusable %s %r" % (where, role, a.name)
        check(a.name.strip() != "", what + " has no name")
        check(a.description.strip() != "", what + " has no description")
        check(role not in ("filler", "label", "panel"), what + " reads as a " + role)


def check_names(window, expected, where):
    for role, name in expected:
        check(find(window, role, name) is not None,
              "%s: no %s%s" % (where, role, "" if name is None else " named %r" % name))


def check_page(dialog, first, inside, where):
    """A printed page read as the window's description, in reading order."""
    lines = dialog.description.split("\n")
    check(len(lines) > 3, "%s: the page's text is not its description: %r" % (where, dialog.description))
    check(lines[0] == first, "%s: the page starts %r, not %r" % (where, lines[0], first))
    positions = [lines.index(line) if line in lines else -1 for line in inside]
    check(-1 not in positions and positions == sorted(positions),
          "%s: the lines %r are not all read, in order" % (where, inside))


def check_page_window(p, title, opened_by, outdir, tree, where, first, inside):
    """The dialog `title` that `opened_by` opens, its printed page read as
    its description: its tree saved, its names and page checked. Returns
    it, or None."""
    dialog = wait_for(lambda: window_of(p.app, "dialog", title))
    if not check(dialog is not None, "%s: %s opens no dialog %r" % (p.name, opened_by, title)):
        return None
    wait_for(lambda: dialog.description, 5)
    save_tree(dialog, outdir, tree)
    check_names_trimmed(dialog, where)
    check_page(dialog, first, inside, where)
    return dialog


def focus_events_of(action, settle=1.0):
    """The objects that get the focus after `action`, as a reader hears
    them: all that come within `settle` seconds of the first."""
    heard = []

    def listener(event):
        if event.detail1 == 1:
            heard.append("%s %r" % (event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    try:
        pump(0.2)
        action()
        wait_for(lambda: heard, 10)
        pump(settle)
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
    return heard


def check_ohmfall(bindir, outdir):
    p = Program(bindir, "ohmfall")
    try:
        if not check(p.app is not None, "ohmfall: not on the accessibility bus"):
            return
        main = main_window(p, "Ohmfall - Three Conductors in Cable or Conduit  - AC - 60Hz")
        if main is None:
            return
        save_tree(main, outdir, "ohmfall")
        check_names_trimmed(main, "ohmfall")
        check_controls_named(main, "ohmfall")
        check_names(main, [
            ("text", "Voltage (U) (Phase to Phase), volts"),
            ("text", "Current ( I ), amperes"),
            ("text", "Power = 1.73 * U * I * PF, volt-amperes"),
            ("text", "Feeder Length, feet"),
            ("push button", "Length unit: feet"),
            ("push button", "Ampacity table: NEC"),
            ("label", "Voltage drop (Vd) 0.54 V"),
            ("status bar", None),
        ], "ohmfall")

        # The wire-size list: named by its caption, its entry selected in
        # its list, the entries without padding.
        wires = find(main, "combo box", "Wire size")
        if check(wires is not None, "ohmfall: no combo box named 'Wire size'"):
            entries = find(wires, "list")
            chosen = [e.name for e in children(entries) if "selected" in states(e)] if entries else []
            check(chosen == ["14 AWG"], "ohmfall: the wire-size list holds %r, not ['14 AWG']" % chosen)

            # Tabbing into the list is heard once, as the list; Tab leaves
            # it for the next control, heard once too.
            if check(focus(find(main, "radio button", "Non-Magnetic")), "ohmfall: Non-Magnetic takes no focus"):
                heard = focus_events_of(lambda: key(TAB))
                check(heard == ["combo box 'Wire size'"], "ohmfall: tabbing into the wire-size list is heard as %r" % heard)
                heard = focus_events_of(lambda: key(TAB))
                check(heard == ["push button 'Ampacity table: NEC'"],
                      "ohmfall: tabbing out of the wire-size list is heard as %r" % heard)

        # The length unit: the field and the button follow it.
        press(find(main, "push button", "Length unit: feet"), "Length unit: feet")
        check(wait_for(lambda: find(main, "text", "Feeder Length, metres")) is not None,
              "ohmfall: after a click on FT the length is not named 'Feeder Length, metres'")
        check(find(main, "push button", "Length unit: metres") is not None,
              "ohmfall: the unit button is not named 'Length unit: metres'")

        # The system pictures (What's This on the System options): named,
        # the pictures read as the options they pick.
        if check(focus(find(main, "radio button", "3 - Phase")), "ohmfall: 3 - Phase takes no focus"):
            pyatspi.Registry.generateKeyboardEvent(SHIFT, None, pyatspi.KEY_LOCKMODIFIERS)
            key(F1)
            pyatspi.Registry.generateKeyboardEvent(SHIFT, None, pyatspi.KEY_UNLOCKMODIFIERS)
            phases = wait_for(lambda: window_of(p.app, "frame", "System pictures"))
            if check(phases is not None, "ohmfall: Shift+F1 on 3 - Phase shows no frame 'System pictures'"):
                save_tree(phases, outdir, "ohmfall-phases")
                check_names_trimmed(phases, "system pictures")
                check_controls_named(phases, "system pictures")
                options = [(o.getRoleName(), o.name, "checked" in states(o)) for o in children(phases)]
                check(options == [("radio button", "3 - Phase system", True), ("radio button", "1 - Phase system", False)],
                      "system pictures: the pictures read as %r" % options)
                single = find(phases, "radio button", "1 - Phase system")
                check(single is not None and single.description.startswith("The voltage drop calculated will represent"),
                      "system pictures: the single-phase picture is not explained")
                if single is not None:
                    press(single)
                    check(wait_for(lambda: find(main, "text", "Voltage (U), volts")) is not None,
                          "ohmfall: picking the single-phase picture does not select single phase")

        # The About box and its disclaimer.
        press(find(main, "push button", "About"), "About")
        about = wait_for(lambda: window_of(p.app, "dialog", "About Ohmfall"))
        if check(about is not None, "ohmfall: About opens no dialog 'About Ohmfall'"):
            check_names_trimmed(about, "About box")
            press(find(about, "push button", "Read Me"), "Read Me")
            disclaimer = check_page_window(p, "Ohmfall", "Read Me", outdir, "ohmfall-disclaimer", "disclaimer",
                                           "DISCLAIMER", [
                "This calculator is intended for use by electrical tradesmen who posses the knowledge to correctly interpret",
                "- 40% or less  - correction factor 0.925",
                "Any liability of the seller will be limited exclusively to product replacement or refund of the purchase price.",
            ])
            if disclaimer is not None:
                check(find(disclaimer, "push button", "OK") is not None, "disclaimer: no button named 'OK'")
    finally:
        p.stop()


def check_lumora(bindir, outdir):
    p = Program(bindir, "lumora")
    try:
        if not check(p.app is not None, "lumora: not on the accessibility bus"):
            return
        main = main_window(p, "Lumora - Zonal Cavity Method")
        if main is None:
            return
        # The menus' entries are there before any menu opened: each title
        # holds its popup menu, and that its entries.
        bar = find(main, "menu bar")

        def entries(title):
            popup = next(children(title), None)
            return list(children(popup)) if popup is not None else []

        if check(bar is not None, "lumora: no menu bar"):
            wait_for(lambda: all(entries(m) for m in children(bar)), 5)
        save_tree(main, outdir, "lumora")
        check_names_trimmed(main, "lumora")
        check_controls_named(main, "lumora")
        if bar is not None:
            menus = {m.name: m for m in children(bar)}
            check(sorted(menus) == sorted(["File", "Approximate Lamp Lumens", "Recommended Ltg Levels", "Help"]),
                  "lumora: the menu bar holds %r" % sorted(menus))
            for name, m in menus.items():
                check(entries(m), "lumora: the menu %r shows no entries before it opened" % name)
            lamps = menus.get("Approximate Lamp Lumens")
            check(len(entries(lamps)) == 7 if lamps else False, "lumora: the lamp menu does not hold 7 entries")
            incandescent = find(lamps, "menu item", "Incandescent") if lamps else None
            medium = find(incandescent, "menu item", "Medium") if incandescent else None
            check(medium is not None and find(medium, "menu item", "60-watt") is not None,
                  "lumora: the lamp menu's nested entries (Incandescent > Medium > 60-watt) are missing")
        check_names(main, [
            ("text", "Room Length, feet"),
            ("text", "Room Width, feet"),
            ("text", "Rm Cavity Height, feet"),
            ("text", "Lighting Level, foot-candles"),
            ("text", "Lamp Lumens"),
            ("push button", "Level unit: foot-candles"),
            ("label", "Room Area 100 SqFt"),
        ], "lumora")

        # The units: the boxes follow the length system and the level unit.
        press(find(main, "radio button", "Metric"), "Metric")
        check(wait_for(lambda: find(main, "text", "Room Length, metres")) is not None,
              "lumora: after Metric the room length is not named 'Room Length, metres'")
        press(find(main, "push button", "Level unit: foot-candles"), "Level unit: foot-candles")
        check(wait_for(lambda: find(main, "text", "Lighting Level, lux")) is not None,
              "lumora: after a click on FC the level is not named 'Lighting Level, lux'")
        check(find(main, "push button", "Level unit: lux") is not None,
              "lumora: the level unit button is not named 'Level unit: lux'")

        # The help windows read as their text.
        help_menu = find(bar, "menu item", "Help") if bar is not None else None
        if check(help_menu is not None, "lumora: no Help menu"):
            press(find(help_menu, "menu item", "Read me first"), "Help > Read me first")
            check_page_window(p, "Read me first", "Help > Read me first", outdir, "lumora-readme", "read me first",
                              "DISCLAIMER", ["This software is sold as is and without any", "of the purchase price."])
            press(find(help_menu, "menu item", "How to use this software"), "Help > How to use this software")
            check_page_window(p, "How to use the Lumora", "Help > How to use", outdir, "lumora-howto", "how-to",
                              "1. Enter room width, length and room cavity height to", [
                                  "3. Based on calculated RCR and room reflectances lookup",
                                  "to paste there subsequent calculations.",
                              ])
    finally:
        p.stop()


def check_editor(bindir, outdir):
    """The editor's text area is named "Text" (run with --editor)."""
    p = Program(bindir, "elcal-notepad")
    try:
        if not check(p.app is not None, "elcal-notepad: not on the accessibility bus"):
            return
        main = wait_for(lambda: next((w for w in children(p.app) if w.getRoleName() == "frame"), None))
        if not check(main is not None, "elcal-notepad: no frame"):
            return
        save_tree(main, outdir, "elcal-notepad")
        check_names_trimmed(main, "elcal-notepad")
        areas = [a for a in walk(main) if a.getRoleName() == "text" and "editable" in states(a)]
        if check(len(areas) == 1, "elcal-notepad: %d editable texts, not one" % len(areas)):
            check(areas[0].name == "Text", "elcal-notepad: the text area is named %r, not 'Text'" % areas[0].name)
    finally:
        p.stop()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    bindir, outdir = args
    os.makedirs(outdir, exist_ok=True)
    pyatspi.Registry.getDesktop(0)  # starts the accessibility bus and registry first
    checks = [check_ohmfall, check_lumora]
    if "--editor" in sys.argv:
        checks.append(check_editor)
    for run in checks:
        try:
            run(bindir, outdir)
        except Exception as e:  # a broken tree fails the check, not the run
            traceback.print_exc()
            check(False, "%s: %s: %s" % (run.__name__, type(e).__name__, e))
    if failures:
        print("atspi_tree: %d failed" % len(failures))
        sys.exit(1)
    print("atspi_tree: all passed")


if __name__ == "__main__":
    main()
