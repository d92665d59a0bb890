#!/usr/bin/env python3
"""Reads Kalimo's windows the way a screen reader does, over AT-SPI.

Starts the program on a virtual display of its own, with a private session
bus (and so a private accessibility bus), and checks what the tree tells:
the roles and names of the windows and controls, the values of the gauges,
the dice and the calendar; that the clock's tick announces the clock alone,
a press of the month button the month and the calendar once each, a roll
its result, a unit button the drive's figures, and an arrow key the
calendar's new day; a message box is an alert. It opens Time Set and About and closes them with
Cancel and OK; it never confirms a time.

    atspi_tree_test.py PROGRAM [--dump FILE]

Exit status 0 when every check holds, 1 when one fails, 77 when the
accessibility client or the virtual display is missing.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile

SKIP = 77


def outer(args):
    """Makes the private display and bus, then runs the checks inside them."""
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed")
            return SKIP
    if subprocess.run([sys.executable, "-c", "import pyatspi"], capture_output=True).returncode:
        print("skipped: pyatspi is not installed")
        return SKIP
    launchers = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
    if not any(os.path.exists(p) for p in launchers):
        print("skipped: the AT-SPI bus launcher (at-spi2-core) is not installed")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="kalimo-atspi-") as home:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # Xvfb writes the display number it chose once it accepts clients.
        with os.fdopen(read_end) as chosen:
            display = chosen.readline().strip()
        try:
            if not display:
                print("skipped: Xvfb did not start")
                return SKIP
            env = dict(os.environ)
            for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
                env.pop(name, None)
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env.update({
                "DISPLAY": ":" + display,
                "QT_QPA_PLATFORM": "xcb",
                "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"),
                "XDG_RUNTIME_DIR": runtime,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_ACCESSIBILITY": "1",
                "NO_AT_BRIDGE": "0",
            })
            command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                       "--inner", args.program]
            if args.dump:
                command += ["--dump", args.dump]
            return subprocess.run(command, env=env).returncode
        finally:
            xvfb.terminate()
            xvfb.wait()


# ---------------------------------------------------------------- inside


def inner(args):
    import pyatspi
    from gi.repository import GLib

    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print("FAIL:", what)

    program = [args.program]
    if os.geteuid() == 0:
        # Never with the right to set the clock.
        program = ["setpriv", "--bounding-set", "-sys_time", "--inh-caps=-sys_time"] + program
    kalimo = subprocess.Popen(program, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              start_new_session=True)

    def wait_for(found, events, seconds):
        """Runs the main loop until found() gives something, re-asking on each
        event of the given kinds; None when the time runs out first."""
        result = found()
        if result is not None:
            return result
        loop = GLib.MainLoop()
        answer = []

        def on_event(_event):
            got = found()
            if got is not None and not answer:
                answer.append(got)
                loop.quit()

        def on_timeout():
            loop.quit()
            return False

        for kind in events:
            pyatspi.Registry.registerEventListener(on_event, kind)
        timer = GLib.timeout_add_seconds(seconds, on_timeout)
        # A window can appear between the first look and the listeners.
        GLib.idle_add(lambda: (on_event(None), False)[1])
        loop.run()
        if answer:
            GLib.source_remove(timer)
        for kind in events:
            pyatspi.Registry.deregisterEventListener(on_event, kind)
        return answer[0] if answer else None

    def wait_for_event(matches, kind, act, seconds):
        """Does act() and runs the main loop until an event of the kind that
        matches arrives; False when the time runs out first."""
        loop = GLib.MainLoop()
        got = []

        def on_event(event):
            if not got and matches(event):
                got.append(True)
                loop.quit()

        pyatspi.Registry.registerEventListener(on_event, kind)
        GLib.idle_add(lambda: (act(), False)[1])
        timer = GLib.timeout_add_seconds(seconds, lambda: (loop.quit(), False)[1])
        loop.run()
        if got:
            GLib.source_remove(timer)
        pyatspi.Registry.deregisterEventListener(on_event, kind)
        return bool(got)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == kalimo.pid:
                    return app
            except Exception:
                continue
        return None

    def window(role, name):
        """The showing window of that role whose name is `name`, or begins
        with it when `name` ends in "*"."""
        app = application()
        if app is None:
            return None
        for w in app:
            if w is None or w.getRoleName() != role or not showing(w):
                continue
            if w.name == name or (name.endswith("*") and w.name.startswith(name[:-1])):
                return w
        return None

    def showing(obj):
        return obj.getState().contains(pyatspi.STATE_SHOWING)

    def walk(obj):
        yield obj
        for child in obj:
            if child is not None:
                yield from walk(child)

    def value_of(obj):
        try:
            v = obj.queryValue()
        except NotImplementedError:
            return None
        return (v.currentValue, v.minimumValue, v.maximumValue)

    def text_of(obj):
        try:
            return obj.queryText().getText(0, -1)
        except NotImplementedError:
            return None

    def describe(obj, depth, lines):
        parts = [obj.getRoleName(), repr(obj.name)]
        if obj.description:
            parts.append("description=" + repr(obj.description))
        value = value_of(obj)
        if value is not None:
            parts.append("value=%g min=%g max=%g" % value)
        if obj.getRoleName() not in ("text", "label", "push button") and text_of(obj):
            parts.append("text=" + repr(text_of(obj)))
        states = obj.getState()
        flags = [n for n, s in (("focusable", pyatspi.STATE_FOCUSABLE),
                                ("focused", pyatspi.STATE_FOCUSED),
                                ("selected", pyatspi.STATE_SELECTED),
                                ("showing", pyatspi.STATE_SHOWING)) if states.contains(s)]
        if flags:
            parts.append("[" + " ".join(flags) + "]")
        try:
            table = obj.queryTable()
            parts.append("table %d x %d" % (table.nRows, table.nColumns))
        except NotImplementedError:
            pass
        lines.append("  " * depth + " ".join(parts))
        # The calendar's 49 cells: the header row and the selected day tell
        # enough in a dump.
        for child in obj:
            if child is None:
                continue
            if child.getRoleName() == "table cell" and not child.getState().contains(
                    pyatspi.STATE_SELECTED):
                continue
            describe(child, depth + 1, lines)

    def named(root, role, name):
        for obj in walk(root):
            if obj.getRoleName() == role and obj.name == name:
                return obj
        return None

    def press(obj):
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "Press":
                return action.doAction(i)
        return action.doAction(0)

    def focusable_names(root):
        names = []
        for obj in walk(root):
            states = obj.getState()
            if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING) \
                    and obj.getRoleName() not in ("table cell", "list item"):
                names.append(obj.name)
        return names

    dump = []
    try:
        main = wait_for(lambda: window("frame", "Kalimo"),
                        ["object:children-changed", "window:create", "object:state-changed"], 60)
        check(main is not None, "the main window is a frame named Kalimo")
        if main is None:
            return 1
        check(application().name == "Kalimo", "the application is named Kalimo")
        dump.append("== application %r, main window" % application().name)
        describe(main, 0, dump)

        # The gauges: progress bars with a percentage, in words too.
        for name in ("System Graph", "GDI Resources", "User Resources", "Disk Pie Graph"):
            bar = named(main, "progress bar", name)
            check(bar is not None, f"{name!r} is a progress bar")
            if bar is not None:
                current, low, high = value_of(bar)
                check((low, high) == (0, 100) and 0 <= current <= 100,
                      f"{name!r} holds a percentage ({current} of {low}..{high})")
                check(text_of(bar) == "%d%%" % current, f"{name!r} says its percentage")

        speedometer = named(main, "dial", "CPU speedometer")
        check(speedometer is not None, "the speedometer is a dial")
        if speedometer is not None:
            current, low, high = value_of(speedometer)
            check((low, high) == (0, 100), "the speedometer reads from 0 to 100")
            check(text_of(speedometer) == "%d" % current, "the speedometer says its reading")

        for number in (1, 2):
            die = next((o for o in walk(main) if o.getRoleName() == "image"
                        and o.name.startswith(f"Die {number}, ")), None)
            check(die is not None, f"die {number} is a picture named with its face")
            if die is not None:
                current, low, high = value_of(die)
                check((low, high) == (1, 6) and die.name == f"Die {number}, {current:g}" and
                      text_of(die) == "%g" % current,
                      f"die {number}'s value is its face ({die.name!r}, {current})")

        calendar = next((o for o in walk(main) if o.getRoleName() == "table"
                         and o.name.startswith("Calendar, ")), None)
        check(calendar is not None, "the calendar is a table named with its month")
        month_button = None
        if calendar is not None:
            table = calendar.queryTable()
            check((table.nRows, table.nColumns) == (6, 7), "the calendar has 6 weeks of 7 days")
            headers = [table.getColumnHeader(c).name for c in range(7)]
            check(headers[0] == "Sunday" and headers[6] == "Saturday",
                  f"the day names head the columns ({headers})")
            selected = [table.getAccessibleAt(r, c) for r in range(6) for c in range(7)
                        if table.isSelected(r, c)]
            check(len(selected) == 1, "one day is selected")
            if selected:
                check(calendar.description.split(", ")[1].startswith(selected[0].name + " "),
                      f"the selected day {selected[0].name!r} is the one described "
                      f"({calendar.description!r})")
            month = calendar.name.split(", ")[1].split(" ")[0]
            month_button = named(main, "push button", month)
            check(month_button is not None, f"a button shows the month {month!r}")

        names = focusable_names(main)
        check(all(n.strip() for n in names), f"every control that takes the focus is named ({names})")
        check(len(names) == len(set(names)),
              f"no two controls that take the focus share a name ({sorted(names)})")
        check(named(main, "push button", "Window Background Color") is not None and
              named(main, "push button", "Pie Background Color") is not None,
              "the two background colour buttons say which background")

        # The clock's timer refreshes the clock, month and year captions; a
        # reader hears of the clock, whose text moved on, and of nothing else.
        clock = next((o for o in walk(main) if o.getRoleName() == "push button" and
                      o.description == "Set Time"), None)
        check(clock is not None, "the clock is a button that sets the time")
        if clock is not None and calendar is not None and month_button is not None:
            renamed = []
            tick = GLib.MainLoop()

            def on_tick(event):
                renamed.append(event.source.name)
                if event.source == clock:
                    tick.quit()

            kind = "object:property-change:accessible-name"
            pyatspi.Registry.registerEventListener(on_tick, kind)
            tick_timer = GLib.timeout_add_seconds(15, lambda: (tick.quit(), False)[1])
            tick.run()
            pyatspi.Registry.deregisterEventListener(on_tick, kind)
            check(clock.name in renamed, f"the clock's new text is announced ({renamed})")
            if clock.name in renamed:
                GLib.source_remove(tick_timer)
            unchanged = (month_button.name, calendar.name.split(" ")[-1], calendar.name)
            check(not any(n in unchanged for n in renamed),
                  f"the unchanged month and year are not announced ({renamed})")
            dump.append("== renames heard up to the clock's tick: %r" % renamed)

        # One announced change: the month button moves the calendar on, and the
        # button and the calendar are renamed, once each. It is pressed a
        # second time once the calendar's rename has come: anything the first
        # press still sent would come before the second press's renames.
        if month_button is not None and calendar is not None:
            heard = []
            presses = []
            loop = GLib.MainLoop()

            def on_name(event):
                source = event.source
                if source == month_button:
                    heard.append(("month", source.name))
                elif source == calendar:
                    heard.append(("calendar", source.name))
                    if len(presses) == 1:
                        presses.append(source.name)
                        GLib.idle_add(lambda: (press(month_button), False)[1])
                    else:
                        loop.quit()

            kind = "object:property-change:accessible-name"
            pyatspi.Registry.registerEventListener(on_name, kind)
            before = (month_button.name, calendar.name)
            presses.append(before)
            GLib.idle_add(lambda: (press(month_button), False)[1])
            timer = GLib.timeout_add_seconds(30, lambda: (loop.quit(), False)[1])
            loop.run()
            pyatspi.Registry.deregisterEventListener(on_name, kind)
            dump.append("== renames heard after pressing %r twice: %r" % (before[0], heard))
            check(len(heard) >= 2 and [h[0] for h in heard[:2]] == ["month", "calendar"] and
                  heard[0][1] != before[0] and heard[1][1] != before[1] and
                  heard[1][1].startswith("Calendar, " + heard[0][1] + " "),
                  f"the first press renames the month button and then the calendar ({heard})")
            check(len(heard) == 4 and heard[2][0] == "month" and heard[3][0] == "calendar",
                  f"each press is announced once for each ({heard})")
            if len(heard) == 4:
                GLib.source_remove(timer)

        # A roll: the result line is renamed, and each die's name and value
        # tell the face it now shows.
        roll = named(main, "push button", "Roll")
        result = named(main, "label", "ZO Zuvad Azod")
        check(roll is not None and result is not None, "the Roll button and the result line")
        if roll is not None and result is not None:
            rolled = wait_for_event(lambda e: e.source == result,
                                    "object:property-change:accessible-name",
                                    lambda: press(roll), 20)
            check(rolled, "the roll's result is announced")
            dump.append("== after a roll: %r" % result.name)
            for die in (o for o in walk(main) if o.getRoleName() == "image" and
                        o.name.startswith("Die ")):
                current = value_of(die)[0]
                check(die.name.endswith(", %g" % current),
                      f"{die.name!r} tells the face it shows ({current})")

        # The arrow key moves the selected day, and the reader is told the
        # new day's cell has the focus.
        if calendar is not None:
            table = calendar.queryTable()
            day = next(table.getAccessibleAt(r, c) for r in range(6) for c in range(7)
                       if table.isSelected(r, c))
            calendar.queryComponent().grabFocus()
            focused = wait_for(lambda: True if calendar.getState().contains(
                pyatspi.STATE_FOCUSED) else None, ["object:state-changed:focused", "focus:"], 10)
            check(focused is not None, "the calendar takes the focus")
            right = 0xff53  # the keysym of the right arrow

            def key():
                pyatspi.Registry.generateKeyboardEvent(right, None, pyatspi.KEY_SYM)

            moved = wait_for_event(
                lambda e: e.source.getRoleName() == "table cell" and e.detail1 == 1 and
                e.source.name == str(int(day.name) + 1),
                "object:state-changed:focused", key, 10)
            check(moved, f"the right arrow's new day {int(day.name) + 1} is focused")
            dump.append("== after the right arrow: calendar %r, %r" % (calendar.name,
                                                                       calendar.description))

        # A unit button: the drive's figures are announced in the new unit.
        kb = named(main, "radio button", "Kb")
        space = next((o for o in walk(main) if o.getRoleName() == "label" and
                      o.name.endswith(" Total")), None)
        check(kb is not None and space is not None, "the Kb button and the drive's figures")
        if kb is not None and space is not None:
            before = space.name
            heard_units = wait_for_event(lambda e: e.source == space,
                                         "object:property-change:accessible-name",
                                         lambda: press(kb), 20)
            check(heard_units and space.name != before and "Kb" in space.name,
                  f"the figures in Kb are announced ({before!r} -> {space.name!r})")

        # The drive's details come in a message box, an alert that holds the
        # message; OK closes it.
        detail = named(main, "push button", "Detail")
        check(detail is not None, "the Detail button")
        if detail is not None:
            press(detail)
            alert = wait_for(lambda: window("alert", "*"),
                             ["object:children-changed", "window:create", "window:activate",
                              "object:state-changed"], 30)
            check(alert is not None, "the drive's details are an alert")
            if alert is not None:
                dump.append("== the Detail message box")
                describe(alert, 0, dump)
                check(alert.description.strip() != "", "the alert's description is its message")
                ok = named(alert, "push button", "OK")
                check(ok is not None, "the alert has OK")
                if ok is not None:
                    press(ok)
                    gone = wait_for(lambda: True if window("alert", "*") is None else None,
                                    ["object:state-changed", "object:children-changed",
                                     "window:deactivate", "window:destroy"], 30)
                    check(gone is not None, "OK closes the alert")

        # Time Set, closed with Cancel; About, closed with OK.
        for opener, title, closer in (("Set Time", "Time Set", "Cancel"), ("About Box", "About *", "OK")):
            button = next((o for o in walk(main) if o.getRoleName() == "push button" and
                           (o.description == opener or o.name == opener or
                            (opener == "About Box" and o.name == "Ab"))), None)
            check(button is not None, f"the main window has the button that opens {title}")
            if button is None:
                continue
            press(button)
            dialog = wait_for(lambda: window("dialog", title),
                              ["object:children-changed", "window:create", "window:activate",
                               "object:state-changed"], 30)
            check(dialog is not None, f"{title} is a dialog")
            if dialog is None:
                continue
            dump.append(f"== {dialog.name}")
            describe(dialog, 0, dump)
            names = focusable_names(dialog)
            check(all(n.strip() for n in names), f"every control of {title} is named ({names})")
            for obj in walk(dialog):
                if obj.getRoleName() in ("list", "image", "panel", "filler") and \
                        obj.getState().contains(pyatspi.STATE_FOCUSABLE):
                    check(obj.name.strip() != "", f"{title}: the {obj.getRoleName()} is named")
            if title == "Time Set":
                check(named(dialog, "list", "Current Path") is not None, "the path list is named")
                check(any(o.name == "Minutes 00-59" for o in walk(dialog)), "the minutes field is named")
            if title == "About *":
                check(named(dialog, "label", "Program Icon") is not None or
                      named(dialog, "image", "Program Icon") is not None, "the program icon is named")
            close = named(dialog, "push button", closer)
            check(close is not None, f"{title} has {closer}")
            if close is not None:
                press(close)
                gone = wait_for(lambda: True if window("dialog", title) is None else None,
                                ["object:state-changed", "object:children-changed",
                                 "window:deactivate", "window:destroy"], 30)
                check(gone is not None, f"{closer} closes {title}")
    finally:
        os.killpg(kalimo.pid, signal.SIGTERM)
        try:
            kalimo.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(kalimo.pid, signal.SIGKILL)
            kalimo.wait()
        if args.dump:
            with open(args.dump, "w") as out:
                out.write("\n".join(dump) + "\n")
    print("\n".join(dump))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--dump")
    parser.add_argument("--inner", action="store_true")
    args = parser.parse_args()
    return inner(args) if args.inner else outer(args)


if __name__ == "__main__":
    sys.exit(main())
