#!/usr/bin/python3
"""Plays the first question of a game through the desktop's accessibility bus
alone, as a screen reader or a switch-access tool would: every press is an
action on the bus, every reading a name or a text on it.

    screen_reader_test.py GAME_EXECUTABLE QUESTIONS_TSV [--give-file]

With --give-file the program is started with the questions file as its
argument (qxnurvo-fragen), and the question shown must be one of that file.

Starts its own virtual screen, a private D-Bus session and the accessibility
bus, and the game on them. Exits with 77 (skipped) when the bus cannot start.
"""

import os
import select
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
INTRO_WINDOW = "Willkommen bei QX Nurvo - Die Kwelda Show"
GAME_WINDOW = "QX Nurvo - Die Kwelda Show"
VERDICT_WINDOW = "QX Nurvo"
NAME_CHANGED = "object:property-change:accessible-name"
TEXT_INSERTED = "object:text-changed:insert"
VISIBLE_CHANGED = "object:state-changed:visible"


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def skip(message):
    print(f"SKIPPED: {message}")
    sys.exit(SKIPPED)


class Session:
    """Xvfb, a D-Bus session bus with the accessibility bus, and the game,
    each in a process group of its own, ended together."""

    def __init__(self):
        self.processes = []
        self.runtime_dir = tempfile.TemporaryDirectory(prefix="qx-a11y-")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir.name)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)

    def spawn(self, argv, extra_env=None, **kwargs):
        try:
            p = subprocess.Popen(argv, env=dict(self.env, **(extra_env or {})), start_new_session=True,
                                 stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                 stderr=kwargs.pop("stderr", subprocess.DEVNULL), **kwargs)
        except FileNotFoundError:
            fail(f"{argv[0]} is not installed (./qx test installs it)")
        self.processes.append(p)
        return p

    def close(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGTERM)
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()
        self.runtime_dir.cleanup()

    @staticmethod
    def read_line(stream, timeout=10):
        """The first line written to the stream, or None when none comes in time."""
        line = b""
        deadline = time.monotonic() + timeout
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([stream], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(stream, 256) if ready else b""
            if not chunk:
                return None
            line += chunk
        return line.decode().strip()

    def start_screen(self):
        read_fd, write_fd = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=[write_fd])
        os.close(write_fd)
        # Read to the end of the line: Xvfb dies writing into a closed pipe.
        display = self.read_line(read_fd)
        os.close(read_fd)
        if not display:
            fail("Xvfb did not start within 10 s")
        self.env["DISPLAY"] = ":" + display

    def start_buses(self):
        dbus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE)
        address = self.read_line(dbus.stdout.fileno())
        if not address:
            skip("a private D-Bus session bus could not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # The game and the player find the accessibility bus through the
        # session bus, as on a desktop.
        if not self.accessibility_bus_is_up(address):
            skip("at-spi-bus-launcher started, but no accessibility bus came up within 10 s")

    @staticmethod
    def accessibility_bus_is_up(session_address):
        from gi.repository import Gio, GLib

        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        connection = Gio.DBusConnection.new_for_address_sync(session_address, flags, None, None)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                     GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
                return True
            except GLib.Error:
                time.sleep(0.05)
        return False


class Player:
    """Finds controls by role and name on the bus, presses them, reads them,
    and hears what the game announces."""

    def __init__(self, pyatspi):
        from gi.repository import Atspi, GLib

        self.pyatspi = pyatspi
        self.game = None
        # A call the game does not answer fails after 5 s (the first ones may take longer).
        Atspi.set_timeout(5000, 15000)
        self.context = GLib.MainContext.default()
        # What the bus went away with while it was read: a window that closed.
        self.gone = (GLib.Error, LookupError)
        self.app = None
        self.heard = []  # (event, role of the source, name of the source, text, detail, the source)
        pyatspi.Registry.registerEventListener(self.hear, TEXT_INSERTED, NAME_CHANGED, VISIBLE_CHANGED)

    def hear(self, event):
        try:
            role, name = event.source.getRole(), event.source.name
        except self.gone:
            return
        text = event.any_data if event.type == TEXT_INSERTED else name
        self.heard.append((event.type, role, name, text, event.detail1, event.source))

    def wait(self, what, found, timeout):
        deadline = time.monotonic() + timeout
        while True:
            while self.context.iteration(False):
                pass
            if self.game.poll() is not None:
                fail(f"the game ended (exit code {self.game.returncode}) while waiting for {what}")
            result = found()
            if result:
                return result
            if time.monotonic() > deadline:
                fail(f"waited {timeout} s for {what}")
            time.sleep(0.05)

    def connect(self, game):
        self.game = game

        def application():
            return next((a for a in self.pyatspi.Registry.getDesktop(0) if a is not None and a.name == "QX Nurvo"),
                        None)

        self.app = self.wait("the game to appear on the accessibility bus", application, 20)

    def controls(self, window):
        """Every accessible in the named window, read afresh."""
        self.app.clearCache()
        out = []

        def walk(node):
            try:
                children = list(node)
            except self.gone:
                return
            for child in children:
                if child is not None:
                    out.append(child)
                    walk(child)

        for top in self.app:
            if top is not None and top.name == window:
                walk(top)
        return out

    def find(self, role, name, window, enabled=False):
        """The shown control of that role and name, or None."""
        wanted = [self.pyatspi.STATE_SHOWING] + ([self.pyatspi.STATE_ENABLED] if enabled else [])
        for c in self.controls(window):
            try:
                if c.getRole() == role and c.name == name and all(c.getState().contains(s) for s in wanted):
                    return c
            except self.gone:
                continue
        return None

    def wait_for(self, role, name, window, timeout, enabled=False):
        state = "enabled" if enabled else "shown"
        return self.wait(f"{name!r} to be {state} in {window!r}", lambda: self.find(role, name, window, enabled),
                         timeout)

    def press(self, control):
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail(f"{control.name!r} offers no Press action, only {names}")
        try:
            pressed = action.doAction(names.index("Press"))
        except self.gone as e:
            fail(f"pressing {control.name!r} got no answer: {e}")
        if not pressed:
            fail(f"the bus refused to press {control.name!r}")

    def wait_to_hear(self, what, event, role, text, timeout):
        return self.wait(f"the game to announce {what}",
                         lambda: any(h[0] == event and h[1] == role and h[3] == text for h in self.heard), timeout)


def right_answers(questions_tsv):
    """Question text -> the text of its right answer, from the catalog."""
    answers = {}
    with open(questions_tsv, encoding="utf-8") as f:
        next(f)
        for line in f:
            _, question, a, b, c, d, right = line.rstrip("\n").split("\t")
            answers[question] = {"A": a, "B": b, "C": c, "D": d}[right]
    return answers


def play_one_question(player, pyatspi, answers):
    button, label = pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL

    # The intro shows its start picture after six seconds.
    player.press(player.wait_for(button, "Los geht´s", INTRO_WINDOW, 20))
    player.press(player.wait_for(button, "Los geht´s", GAME_WINDOW, 10))

    def shown_question():
        for c in player.controls(GAME_WINDOW):
            try:
                if c.getRole() == label and c.name in answers and c.getState().contains(pyatspi.STATE_SHOWING):
                    return c.name
            except player.gone:
                continue
        return None

    question = player.wait("a question of the catalog to show", shown_question, 10)
    # The answers take clicks once the intro frame has gone, after 2.4 s.
    answer = player.wait_for(button, answers[question], GAME_WINDOW, 10, enabled=True)
    # A screen reader that met the answers while they were hidden keeps what it
    # was told: they must be told visible, not only showing.
    if not any(h[0] == VISIBLE_CHANGED and h[5] == answer and h[4] == 1 for h in player.heard):
        fail(f"the answer {answers[question]!r} was shown without being told visible on the bus")
    player.wait_to_hear("the countdown's first second", TEXT_INSERTED, label, "29", 5)
    player.press(answer)

    player.wait_for(label, "Richtig, weiter zur nächsten Frage", VERDICT_WINDOW, 10)
    player.press(player.wait_for(button, "OK", VERDICT_WINDOW, 5))

    # The winnings and the countdown take no input: they read as captions,
    # named by what they show.
    winnings = player.wait_for(label, "100 Euro", GAME_WINDOW, 5)
    player.wait("the winnings to read 100 Euro", lambda: winnings.queryText().getText(0, -1) == "100 Euro", 5)
    player.wait_to_hear("the winnings", TEXT_INSERTED, label, "100 Euro", 5)

    # Each change is announced once: the question as a new name and a new
    # text, the countdown by its values.
    question_told = sorted(h[0] for h in player.heard if h[1] == label and h[3] == question)
    if question_told != [NAME_CHANGED, TEXT_INSERTED]:
        fail(f"the question was announced as {question_told}, not once as a new name and once as new text")
    countdown = [h[3] for h in player.heard if h[0] == TEXT_INSERTED and h[1] == label and h[3].isdigit()]
    if len(countdown) != len(set(countdown)):
        fail(f"the countdown announced a value twice: {countdown}")


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--give-file"]):
        print(__doc__, file=sys.stderr)
        return 2
    executable, questions_tsv = sys.argv[1], sys.argv[2]
    arguments = [questions_tsv] if sys.argv[3:] else []
    # A test runner that gives up on the test ends it with SIGTERM: the
    # processes it started go too.
    signal.signal(signal.SIGTERM, lambda *_: fail("stopped from outside"))
    session = Session()

    def play():
        # The library finds the bus from the environment when it is first imported.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[name] = session.env[name]
        try:
            import pyatspi
        except ImportError:
            fail("python3-pyatspi is not installed (./qx test installs it)")
        # Listening before the game starts, so that it knows from the start
        # which events to send.
        player = Player(pyatspi)
        game = session.spawn([executable] + arguments, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"})
        player.connect(game)
        play_one_question(player, pyatspi, right_answers(questions_tsv))

    return run_session(session, play, "played one question through the accessibility bus: the winnings read 100 Euro")


def run_session(session, play, done, failed_also=""):
    """Starts the session's virtual screen and buses, then play(); prints
    `done` and gives 0, or what failed (and `failed_also`) and gives 1. The
    session's processes end either way."""
    try:
        session.start_screen()
        session.start_buses()
        play()
        print(done)
        return 0
    except Failure as e:
        print(f"FAILED: {e}{failed_also}", file=sys.stderr)
        return 1
    finally:
        session.close()

if __name__ == "__main__":
    sys.exit(main())
