#!/usr/bin/python3
"""Plays a replay script through the accessibility tree alone.

Each `click CONTROL` of the script becomes what a screen reader's user does:
find, among the controls shown, the one with that accessible name and role
(a push button, or a menu item in the game's menus) and press it by its
first action. Clocks, ticks, music ends and dumps, which no player gives,
go to the harness on its standard input. After every `dump` the state must
equal mistrada3-replay's dump of the same script.

Besides, the events a screen reader speaks are gathered all along; with
--expect-spoken TEXT (repeatable) some spoken event must carry TEXT in its
object's name.

usage: play_through_atspi.py HARNESS REPLAY SCRIPT [--expect-spoken TEXT]...
Exit status 0 when every dump matched, 1 otherwise.
"""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ROLE_OF = {False: "push button", True: "menu item"}
# The events Orca speaks for a change the player did not make: the focus
# moving to an object (it reads its name and role) and the name of the
# focused object or of the active window changing.
SPOKEN = ("object:state-changed:focused", "object:property-change:accessible-name")


def commands(path):
    with open(path, encoding="utf-8") as script:
        for line in script:
            line = line.split("#", 1)[0].strip()
            if line:
                yield line


class Harness:
    def __init__(self, program):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=env, text=True, encoding="utf-8")

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise RuntimeError(f"the harness ended at '{line}'")
        return answer.rstrip("\n")

    def end(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


def pump(seconds=0.0):
    """Lets the events that have arrived be delivered."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def find_application(name, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    raise RuntimeError(f"{name} never appeared on the accessibility bus")


def shown(accessible):
    try:
        states = accessible.getState()
    except Exception:
        return False
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def find_controls(root, name, role):
    """Every shown object under root with this name and role, in tree order."""
    found = []

    def walk(node):
        for child in node:
            if child is None or not shown(child):
                continue
            if child.name == name and child.getRoleName() == role:
                found.append(child)
            walk(child)

    root.clearCache()
    walk(root)
    return found


def tree_rows(root):
    """The shown objects under root: role, name, description, first action."""
    rows = []

    def walk(node, depth):
        for child in node:
            if child is None or not shown(child):
                continue
            try:
                action = child.queryAction()
                first = action.getName(0) if action.nActions else ""
            except NotImplementedError:
                first = ""
            rows.append(f"{'  ' * depth}{child.getRoleName()}\t{child.name}\t{child.description}\t{first}")
            walk(child, depth + 1)

    root.clearCache()
    walk(root, 0)
    return rows


def main(argv):
    harness_program, replay_program, script = argv[1:4]
    expected_spoken = [argv[i + 1] for i, arg in enumerate(argv) if arg == "--expect-spoken"]
    with open(script, encoding="utf-8") as source:
        reference = subprocess.run([replay_program], stdin=source, capture_output=True, text=True,
                                   encoding="utf-8", check=True).stdout.splitlines()

    spoken = []

    def heard(event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        try:
            spoken.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:
            pass

    for kind in SPOKEN:
        pyatspi.Registry.registerEventListener(heard, kind)

    harness = Harness(harness_program)
    app = find_application("a11y-harness")
    pump(0.2)
    failures = 0
    dumps = 0
    presses = 0
    for line in commands(script):
        command, _, argument = line.partition(" ")
        if command == "click":
            control = json.loads(harness.ask(f"describe {argument}"))
            if control.get("window"):
                # A click on the bare window: nothing a screen reader's
                # user can press (its handler is the message panel's).
                continue
            role = ROLE_OF[control["menu"]]
            matches = find_controls(app, control["name"], role)
            if not matches:
                print(f"FAIL: no shown {role} named {control['name']!r} (for {line})")
                return 1
            action = matches[0].queryAction()
            action.doAction(0)
            presses += 1
        elif command == "dump":
            got = harness.ask("dump")
            if os.environ.get("A11Y_TREE_LOG"):
                # What a screen reader's user finds at this milestone.
                with open(os.environ["A11Y_TREE_LOG"], "a", encoding="utf-8") as log:
                    log.write(f"## dump {dumps + 1}\n" + "\n".join(tree_rows(app)) + "\n")
            want = reference[dumps] if dumps < len(reference) else None
            dumps += 1
            if got != want:
                failures += 1
                print(f"FAIL: dump {dumps} differs from mistrada3-replay's")
        else:
            answer = harness.ask(line)
            if answer != "ok":
                print(f"FAIL: '{line}' answered {answer}")
                return 1
        pump()
    pump(0.5)
    harness.end()
    if dumps != len(reference):
        print(f"FAIL: {dumps} dumps, mistrada3-replay gave {len(reference)}")
        failures += 1
    for text in expected_spoken:
        if not any(text in (name or "") for _, _, name in spoken):
            print(f"FAIL: nothing spoken carried {text!r}")
            failures += 1
    if os.environ.get("A11Y_SPOKEN_LOG"):
        with open(os.environ["A11Y_SPOKEN_LOG"], "w", encoding="utf-8") as log:
            for kind, role, name in spoken:
                log.write(f"{kind}\t{role}\t{name}\n")
    print(f"{presses} presses through AT-SPI, {dumps} dumps compared, {len(spoken)} spoken events")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
