#!/usr/bin/python3
"""Plays the game as a blind player does: Debian's Orca reads the screen, the
keyboard alone plays, and every step waits for what Orca says.

    play_with_orca.py GAME_EXECUTABLE QUESTIONS_TSV OUTPUT_FOLDER

Intro, start screen, the option panel with the rules and the info dialog, a
whole game won (each question found from what Orca reads with the first
answer: its number, the winnings and the question, said once and not again
as Tab walks the answers; no window title and no winnings alone on the way),
the win screen and the cheats dialog, "Nochmal", a question answered wrong,
the lost screen, "Nochmal", a question whose countdown runs out (Orca tells the time left at 10 and 5 and when it is
up), the lost screen again, "Ende", and the program ending by itself with 0. The
game window's title is said once, as it opens, not as each box closes. Keys are real X key events; no pointer is used.

Starts its own virtual screen with a window manager, a private D-Bus session
with the accessibility bus, speech-dispatcher speaking into a null audio
device, Orca with a debug log, and the game. Writes what Orca said, with the
keys between, to OUTPUT_FOLDER/orca-spoken.txt, Orca's whole log to
OUTPUT_FOLDER/orca-debug.log, and Orca's and the game's own output to
orca-stderr.txt and game-stderr.txt there. Exits with 77 (skipped) when Orca cannot start.
"""

import fcntl
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

# The accessibility test beside this folder is imported without leaving
# compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from screen_reader_test import Failure, Session, fail, right_answers, run_session, skip  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INTRO_WINDOW = "Willkommen bei QX Nurvo - Die Kwelda Show."
GAME_WINDOW = "QX Nurvo - Die Kwelda Show."
# Generous for a loaded machine with two cores; each wait ends as soon as
# Orca has said what it waits for.
ORCA_START_SECONDS = 90
SAY_SECONDS = 30
# Enter and Space act only half a second after the screen changed under the
# player; a player who waits for Orca and then presses waits a little longer.
GUARD_SECONDS = 0.6
# Orca refuses to start beside another Orca of the same user, so runs of this
# test on one machine (several build folders, several suites) take turns.
TURN_SECONDS = 420
# Orca's log line of an utterance: the text, then the voice it was said in.
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?: ?[\[{].*)?\s*$")
CONTINUED = " " * 18


class Orca:
    """Orca's utterances, read from its debug log as they are written."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.offset = 0
        self.rest = b""
        self.heard = []  # (seconds since the start, text); keys pressed go in as "> KEY"
        self.started = time.monotonic()

    def read(self):
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self.offset)
                chunk = log.read()
        except FileNotFoundError:
            return
        self.offset += len(chunk)
        lines = (self.rest + chunk).split(b"\n")
        self.rest = lines.pop()
        pending = None
        for line in (raw.decode("utf-8", "replace") for raw in lines):
            # An utterance with a line break goes on in indented lines.
            if pending is not None and line.startswith(CONTINUED):
                pending += "\n" + line[len(CONTINUED):]
            elif "SPEECH OUTPUT: '" in line:
                pending = line
            else:
                pending = None
            if pending is not None and SPOKEN.search(pending):
                self.note(SPOKEN.search(pending).group(1))
                pending = None

    def note(self, text):
        self.heard.append((time.monotonic() - self.started, text))

    def spoken_lines(self):
        return [f"{t:7.1f}  {text}" for t, text in self.heard]


class Player:
    """Presses keys and listens to Orca."""

    def __init__(self, session, orca):
        self.session = session
        self.orca = orca
        self.game = None

    def mark(self):
        self.orca.read()
        return len(self.orca.heard)

    def press(self, key):
        """Presses a key through the X server's test extension; the place in
        what Orca said from which on its answer to the key is heard."""
        if key in ("Return", "space"):
            time.sleep(GUARD_SECONDS)
        since = self.mark()
        self.orca.note(f"> {key}")
        subprocess.run(["xdotool", "key", key], env=self.session.env, check=True, timeout=60)
        return since

    def listen(self, matches, since, timeout):
        """The first utterance from `since` on that `matches`, or None after
        `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            self.orca.read()
            for i in range(since, len(self.orca.heard)):
                text = self.orca.heard[i][1]
                if not text.startswith("> ") and matches(text):
                    return text
            if self.game is not None and self.game.poll() is not None:
                fail(f"the game ended (exit code {self.game.returncode}) while Orca was listened to")
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)

    def hear(self, what, matches, since, timeout=SAY_SECONDS):
        text = self.listen(matches, since, timeout)
        if text is None:
            said = [t for _, t in self.orca.heard[since:]]
            fail(f"Orca did not say {what} within {timeout} s; it said {said}")
        return text

    def hear_exactly(self, text, since, timeout=SAY_SECONDS):
        return self.hear(repr(text), lambda t: t == text, since, timeout)

    def tab_to(self, what, is_it, since, tabs=12):
        """Tabs until Orca names a focused button that `is_it` accepts and
        returns its name; the button the focus is on already counts."""
        name = self.focused_button(since, 10)
        silent = 0
        for _ in range(tabs):
            if name is not None and is_it(name):
                return name
            name = self.focused_button(self.press("Tab"), SAY_SECONDS)
            # Every stop of the rings this test walks is a button: two Tabs
            # that Orca names nothing for will not be followed by a third.
            silent = silent + 1 if name is None else 0
            if silent == 2:
                break
        fail(f"Tab did not bring the focus to {what}; Orca said {[t for _, t in self.orca.heard[since:]]}")

    def focused_button(self, since, timeout):
        """The name of the last button Orca announced from `since` on."""
        if self.listen(is_button, since, timeout) is None:
            return None
        buttons = [t for _, t in self.orca.heard[since:] if not t.startswith("> ") and is_button(t)]
        return buttons[-1][: -len(BUTTON)]


BUTTON = " push button."
# The winnings before each of the fifteen questions of a game.
WINNINGS = ["Bisher nichts", "100 Euro", "200 Euro", "300 Euro", "500 Euro", "1000 Euro", "2000 Euro", "4000 Euro",
            "8000 Euro", "16000 Euro", "32000 Euro", "64000 Euro", "125000 Euro", "250000 Euro", "500000 Euro"]


def is_button(text):
    return text.endswith(BUTTON)


def catalog(questions_tsv):
    """Question text -> its four answers and the right one."""
    with open(questions_tsv, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    right = right_answers(questions_tsv)
    return {row[1]: (set(row[2:6]), right[row[1]]) for row in rows}


def wait_for_turn():
    """Waits until no other run of this test on the machine plays; the lock
    goes with the process."""
    lock = open(os.path.join(tempfile.gettempdir(), "qxnurvo-orca-test.lock"), "w")
    deadline = time.monotonic() + TURN_SECONDS
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return lock
        except BlockingIOError:
            if time.monotonic() > deadline:
                fail(f"another run of this test held the screen reader for {TURN_SECONDS} s")
            time.sleep(1)


def start_orca(session, player, log_path):
    """Speech-dispatcher into a null audio device, then Orca on it; skips when
    Orca does not come up."""
    home = os.path.join(session.runtime_dir.name, "home")
    os.makedirs(home)
    # libao's null device: speech goes nowhere, on a machine with no sound device too.
    with open(os.path.join(home, ".libao"), "w") as f:
        f.write("default_driver=null\n")
    config = os.path.join(session.runtime_dir.name, "speech-dispatcher")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    socket = os.path.join(session.runtime_dir.name, "speechd.sock")
    session.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), GSETTINGS_BACKEND="memory",
                       SPEECHD_ADDRESS=f"unix_socket:{socket}")
    session.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                   "--log-dir", config, "--socket-path", socket])
    deadline = time.monotonic() + 30
    while not os.path.exists(socket):
        if time.monotonic() > deadline:
            fail("speech-dispatcher did not open its socket within 30 s")
        time.sleep(0.1)
    # A window manager gives the focus back to the game when a message box
    # closes, as on any desktop.
    session.spawn(["openbox", "--sm-disable"])
    orca_errors = open(os.path.join(os.path.dirname(log_path), "orca-stderr.txt"), "w")
    orca = session.spawn(["/usr/bin/python3", os.path.join(HERE, "orca_line_buffered.py"), "--debug-file", log_path,
                          "--user-prefs", os.path.join(home, "orca"), "--disable", "braille"],
                         stdout=orca_errors, stderr=orca_errors)
    ready = player.listen(lambda t: t == "Screen reader on.", 0, ORCA_START_SECONDS)
    if ready is None:
        ended = f"ended with {orca.returncode}" if orca.poll() is not None else "did not say 'Screen reader on.'"
        orca_errors.close()
        with open(orca_errors.name, encoding="utf-8", errors="replace") as f:
            said = f.read().strip()[-2000:]
        # Orca's own reason, such as "Another screen reader process is already running for this session."
        skip(f"Orca could not start here: it {ended} within {ORCA_START_SECONDS} s\n{said}")


def leak_check(out):
    """The game's environment under LeakSanitizer, which the sanitizer suite
    turns on with a suppressions file: that file and this folder's lsan.supp
    (Qt's copies of key events for the screen reader), with whole call stacks
    so that the suppression finds Qt's frames. Nothing without it."""
    options = os.environ.get("LSAN_OPTIONS", "")
    found = re.search(r"(?:^|:)suppressions=([^:]*)", options)
    if not found:
        return {}
    combined = os.path.join(out, "lsan.supp")
    with open(combined, "w") as f:
        for part in (found.group(1), os.path.join(HERE, "lsan.supp")):
            with open(part) as suppressions:
                f.write(suppressions.read())
    asan = os.environ.get("ASAN_OPTIONS", "")
    return {"LSAN_OPTIONS": options.replace(found.group(1), combined, 1),
            "ASAN_OPTIONS": ":".join(filter(None, [asan, "fast_unwind_on_malloc=0"]))}


def play(player, session, executable, questions_tsv, out):
    questions = catalog(questions_tsv)
    since = player.mark()
    game_errors = os.path.join(out, "game-stderr.txt")
    with open(game_errors, "w") as errors:
        player.game = session.spawn([executable], {"QT_QPA_PLATFORM": "xcb", **leak_check(out)}, stderr=errors)
    player.hear_exactly(INTRO_WINDOW, since, 60)

    # The intro shows its start picture after six seconds; before that Tab
    # finds nothing to focus. A slow Orca may name the picture late, after
    # a later Tab: any Tab's answer counts.
    first_tab = player.mark()
    deadline = time.monotonic() + 60
    while player.listen(lambda t: t == "Los geht´s" + BUTTON, first_tab, 0) is None:
        if time.monotonic() > deadline:
            fail("Tab never brought the focus to 'Los geht´s' on the intro")
        player.listen(lambda t: t == "Los geht´s" + BUTTON, player.press("Tab"), 5)

    since = player.press("Return")
    player.hear_exactly(GAME_WINDOW, since)
    # Tab walks the start screen's pictures: on to "Option" and round again.
    player.tab_to("'Option' on the start screen", lambda name: name == "Option", since)
    # The option panel says it opened and puts the focus on its first word;
    # Tab meets each of its entries once, the word and its picture as one.
    since = player.press("Return")
    player.hear_exactly("Option panel.", since)
    player.hear_exactly("Infos" + BUTTON, since)
    ring = ["Infos"]
    while True:
        name = player.focused_button(player.press("Tab"), SAY_SECONDS)
        if name == "Infos":
            break
        if name is None or name in ring or len(ring) > 6:
            fail(f"Tab in the option panel went {ring} and then to {name!r}")
        ring.append(name)
    if ring != ["Infos", "Regeln", "Option schließen", "Option"]:
        fail(f"Tab in the option panel went {ring}")
    # "Regeln" opens as a dialog whose words Orca reads at once, each heading
    # before its paragraph.
    player.tab_to("'Regeln' in the option panel", lambda name: name == "Regeln", since)
    since = player.press("Return")
    opened = player.hear("the rules dialog", lambda t: t.startswith("Regeln dialog"), since)
    parts = ["Zu jeder Frage", "Viel Vergnügen !!!", "Info: Das Spiel enthält 300 Fragen",
             "Achtung: Sie haben zum beantworten der Fragen"]
    places = [opened.find(part) for part in parts]
    if -1 in places or places != sorted(places):
        fail(f"Orca did not read the rules in order, each heading before its paragraph: {opened!r}")
    player.hear_exactly("OK" + BUTTON, since)
    since = player.press("Return")
    player.tab_to("'Los geht´s' on the start screen", lambda name: name == "Los geht´s", since)

    # The info dialog too, from the panel opened again.
    player.tab_to("'Option' after the rules", lambda name: name == "Option", since)
    since = player.press("Return")
    player.hear_exactly("Infos" + BUTTON, since)
    since = player.press("Return")
    # Orca reads only a dialog's lines of three words and more: the version
    # comes with the title.
    hear_dialog(player, "Info", since, "Version 1.2", "Ein Quizspiel vom QX-Nurvo-Team")
    since = player.press("Return")
    player.tab_to("'Los geht´s' on the start screen", lambda name: name == "Los geht´s", since)

    # C shows the cheat box and the Tab right after it goes in, where Orca
    # names it by its German name.
    # A player takes a moment before C, as the window manager takes one to
    # hand the keys back from the closed dialog.
    time.sleep(GUARD_SECONDS)
    player.press("c")
    since = player.press("Tab")
    player.hear("the cheat box by its name", lambda t: t.startswith("Cheat-Kasten"), since)
    for letter in "qzkicke":
        player.press(letter)
    # Away and back: the half-typed code is read whole, not a letter short.
    player.hear_exactly("Los geht´s" + BUTTON, player.press("Tab"))
    since = player.press("shift+Tab")
    player.hear("the cheat box again", lambda t: t.startswith("Cheat-Kasten"), since)
    player.hear_exactly("qzkicke.", since)
    # The last letter makes the code work: the box closes and the keys go
    # back to the start picture by themselves.
    player.hear_exactly("Los geht´s" + BUTTON, player.press("r"))

    # A whole game won: each question is told once, with its number and the
    # winnings so far, as the first answer takes the focus.
    since = player.press("Return")
    # The intro frame is told with its prize as it comes into view.
    player.hear_exactly("notification Bei der ersten Frage geht es um 100 Euro.", since)
    asked = set()
    quiet = since
    for level in range(1, 16):
        winnings = WINNINGS[level - 1]
        question = hear_question(player, level, winnings, questions, since)
        if question in asked:
            fail(f"the question {question!r} was put twice in one game")
        asked.add(question)
        # No window title as the question comes, and no winnings of their own
        # from the verdict on: they are told once, with the question.
        noise = [t for _, t in player.orca.heard[since:] if t == GAME_WINDOW]
        noise += [t for _, t in player.orca.heard[quiet:] if t == winnings]
        if noise:
            fail(f"Orca said {noise} before question {level}")
        answers, right = questions[question]
        answer = play_question(player, question, answers, right, since, read=level == 1)
        if level < 15:
            player.hear_exactly("Richtig, weiter zur nächsten Frage.", answer)
            player.hear_exactly("OK" + BUTTON, answer)
            quiet = player.press("Return")
            player.tab_to("'Nächste Frage'", lambda name: name == "Nächste Frage", quiet)
            since = player.press("Return")
            if level == 1:
                player.hear_exactly("notification Bei der nächsten Frage geht es um 200 Euro.", since)
    player.hear_exactly("Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH.", answer)
    player.hear_exactly("OK" + BUTTON, answer)
    closed = player.press("Return")
    player.hear_exactly("Nochmal" + BUTTON, closed)
    player.hear_exactly("Super, du hast alle 15 Fragen richtig beantwortet. Dein Gewinn: Kwelda.", closed)
    player.tab_to("'Cheats' on the win screen", lambda name: name == "Cheats", closed)
    since = player.press("Return")
    hear_dialog(player, "QX Nurvo - Cheats", since, "qzkicker")
    since = player.press("Return")

    # The next game: its first question answered wrong.
    player.tab_to("'Nochmal' on the win screen", lambda name: name == "Nochmal", since)
    since = player.press("Return")
    player.tab_to("'Los geht´s' after the win", lambda name: name == "Los geht´s", since)
    since = player.press("Return")
    player.hear_exactly("notification Bei der ersten Frage geht es um 100 Euro.", since)
    question = hear_question(player, 1, "Bisher Nichts", questions, since)
    answers, right = questions[question]
    answer = play_question(player, question, answers, next(a for a in sorted(answers) if a != right), since,
                           read=False)
    player.hear_exactly("Falsch, du hast alles verloren.", answer)
    player.hear_exactly("OK" + BUTTON, answer)

    closed = player.press("Return")
    player.hear("the lost screen", lambda t: re.search(r"\bVerloren\b", t), closed)

    # Once more, and this time the countdown runs out: Orca tells the time
    # left at 10 and 5 and when it is up, then the lost screen.
    player.tab_to("'Nochmal'", lambda name: name == "Nochmal", closed)
    since = player.press("Return")
    player.tab_to("'Los geht´s' after 'Nochmal'", lambda name: name == "Los geht´s", since)
    player.hear_exactly("Der nächste Versuch !!! Dein Gewinn: Bisher Nichts.", since)
    since = player.press("Return")
    hear_question(player, 1, "Bisher Nichts", questions, since)
    for said in ("notification Zeit: noch 10.", "notification Zeit: noch 5.", "notification Zeit abgelaufen."):
        player.hear_exactly(said, since, 60)
    # The winnings of the lost screen are told with its caption.
    player.hear_exactly("Verloren. Dein Gewinn: 0 Euro.", since)
    player.tab_to("'Ende'", lambda name: name == "Ende", since)
    since = player.press("Return")
    # The end window says the credit line it rolls up.
    player.hear("the end screen's words", lambda t: "Ein Spiel von QX-Nurvo" in t, since, 10)
    # The game window was called by its title once, as it opened; never again
    # when a box or a dialog closed and gave it the keys back.
    titles = [round(at, 1) for at, t in player.orca.heard if t == GAME_WINDOW]
    if len(titles) != 1:
        fail(f"Orca called the game window by its title {len(titles)} times, at {titles} s; once is as it opens")
    # The end screen closes the program by itself after a few seconds.
    try:
        code = player.game.wait(timeout=60)
    except subprocess.TimeoutExpired:
        fail("the program did not end within 60 s of 'Ende'")
    if code != 0:
        with open(game_errors, encoding="utf-8", errors="replace") as f:
            fail(f"the program ended with exit code {code}; it wrote:\n{f.read()[-3000:]}")


def hear_dialog(player, title, since, *words):
    """Hears the dialog of that title open, read with each of `words` among
    its own, and its OK button focused."""
    opened = player.hear(f"the dialog {title!r}", lambda t: t.startswith(f"{title} dialog"), since)
    missing = [w for w in words if w not in opened]
    if missing:
        fail(f"Orca did not read {missing!r} as the dialog {title!r} opened: {opened!r}")
    player.hear_exactly("OK" + BUTTON, since)


def hear_question(player, level, winnings, questions, since):
    """Hears the first answer focused and, as its description, the question's
    number, the winnings so far and a question of the catalog; the question."""
    told = re.compile(rf"{level}\.Frage\. Dein Gewinn: {re.escape(winnings)}\. (.+)")

    def a_question(text):
        found = told.fullmatch(text)
        return found is not None and found.group(1) in questions

    return told.fullmatch(player.hear(f"question {level} with the winnings {winnings!r}", a_question, since)).group(1)


def play_question(player, question, answers, choice, since, read):
    """Tabs to the answer `choice`, hearing each answer Orca names, and
    presses it; the place from which on the verdict is heard. The question is
    not read again on the way. With `read`, Orca's review reads the screen
    first."""
    def an_answer(name):
        if name not in answers:
            fail(f"Orca named the button {name!r} while the answers to {question!r} are {sorted(answers)}")
        return name == choice

    # Before any Tab: the answers not yet focused are read as the screen shows them.
    if read:
        read_screen(player, question, answers)
    tabs = player.mark()
    player.tab_to(f"the answer {choice!r}", an_answer, since, tabs=8)
    repeated = [t for _, t in player.orca.heard[tabs:] if question in t]
    if repeated:
        fail(f"Orca read the question again as the focus moved among the answers: {repeated}")
    since = player.press("Return")
    player.hear("the verdict box", lambda t: t == "alert QX Nurvo.", since)
    return since


def read_screen(player, question, answers):
    """Reads the window line by line with Orca's flat review, which leaves
    out whatever the bus does not call both showing and visible: the question
    and its four answers must be read."""
    def missing(lines):
        text = " ".join(" ".join(lines).split())
        return [t for t in [question, *sorted(answers)] if not re.search(f"(^| ){re.escape(t)}( |$)", text)]

    # Orca+KP_Home goes to the window's first line and reads it, KP_Page_Up
    # reads the next (NumLock is off on the virtual screen).
    lines = []
    key = "KP_Insert+KP_Home"
    for _ in range(16):
        line = player.listen(lambda t: True, player.press(key), 10)
        if line is None:
            break
        lines.append(line)
        if not missing(lines):
            return
        key = "KP_Page_Up"
    fail(f"Orca's flat review of the question screen did not read {missing(lines)}; it read the lines {lines}")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    executable, questions_tsv, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    log_path = os.path.join(out, "orca-debug.log")
    spoken_path = os.path.join(out, "orca-spoken.txt")
    # A test runner that gives up on the test ends it with SIGTERM: the
    # processes it started go too.
    signal.signal(signal.SIGTERM, lambda *_: fail("stopped from outside"))
    try:
        turn = wait_for_turn()
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        return 1
    # Orca's words are read from its log: none of an earlier run's.
    for old in (log_path, spoken_path):
        if os.path.exists(old):
            os.remove(old)
    session = Session()
    orca = Orca(log_path)
    player = Player(session, orca)

    def play_with_orca():
        start_orca(session, player, log_path)
        play(player, session, executable, questions_tsv, out)

    try:
        return run_session(session, play_with_orca,
                           f"played from the intro to the end with the keyboard, guided by Orca; what it said: {spoken_path}",
                           f"\nwhat Orca said: {spoken_path}\nOrca's log: {log_path}")
    finally:
        # Orca has gone with the session: the next run may start its own.
        turn.close()
        orca.read()
        with open(spoken_path, "w", encoding="utf-8") as f:
            f.write("\n".join(orca.spoken_lines()) + "\n")


if __name__ == "__main__":
    sys.exit(main())
