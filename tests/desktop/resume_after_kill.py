#!/usr/bin/env python3
"""The game killed in the middle of a match, again and again, in its window.

On a virtual X display with a window manager, build/bin/dakon plays a match
against the computer on 5 holes: the taps go round the board's cells in the
order seeds are sown (so every seed of the person's turns finds its cell),
the hand game's rock and the game-over panel's replay, as a player's would.
At a random moment the game is killed with SIGKILL and started again on the
same HOME. Each run is recorded (--record), and the recordings are replayed
in dakon-sim afterwards, which shows what the window did frame by frame:

- a run that starts with a match kept (and not paid for) goes straight to the
  match screen, paused on its pause panel, with the kept match's board, turn
  and phase, before any tap;
- a kept match is never refused as damaged (no .unread file appears);
- no shells are lost: the settings file at each start holds at least the
  shells the run before had when it was killed;
- none are paid twice: a match is resumed only while the settings file holds
  the shells it held when the match was kept.

Usage: resume_after_kill.py BUILD_BIN_DIR [RUNS] [SEED]
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 50
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
GAME, SIM = os.path.join(BIN, "dakon"), os.path.join(BIN, "dakon-sim")
MATCH_FILE, SETTINGS_FILE = "saved_match.txt", "zomar_data.ini"

# Where the game's targets stand in its 1280x752 window (dakon-sim's `where`).
CIRCUIT = [(350, 488), (495, 526), (640, 544), (785, 526), (930, 488), (1075, 376),
           (928, 259), (787, 221), (640, 203), (493, 221), (352, 259)]
ROCK, GAMEOVER_REPLAY, PAUSE_RESUME = (440, 622), (520, 396), (480, 396)
MENU = [(640, 401), (460, 466), (640, 426), (340, 496), (790, 501)]  # play, 1 player, easy, 5 holes, start


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def shells_of(settings_text):
    for line in settings_text.splitlines():
        key, _, value = line.partition("=")
        if key.strip() == "shell":
            return int(value.strip())
    return None


def unhex(text):
    return bytes.fromhex(text).decode("latin-1")


def read_demo_header(path):
    header = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "frames":
                break
            word, _, rest = line.partition(" ")
            header[word] = rest
    return header


def cut_before_first_press(path, out):
    """The recording up to the frame before the first button went down."""
    with open(path) as f, open(out, "w") as o:
        in_frames = False
        for line in f:
            if in_frames:
                parts = line.split()
                if len(parts) >= 3 and parts[0] != "display" and int(parts[2]) != 0:
                    break
            o.write(line)
            in_frames = in_frames or line.strip() == "frames"


def replay(path):
    done = run([SIM, "--replay", path])
    if done.returncode != 0:
        fail("dakon-sim could not replay %s: %s" % (path, done.stderr))
    return json.loads(done.stdout)


def match_fields(text):
    fields = {}
    for word in text.split()[1:]:
        name, _, value = word.partition("=")
        fields[name] = value
    return fields


class Desktop:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(os.path.join(folder, "wm"), exist_ok=True)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0",
                                      "1600x1000x24"], pass_fds=[write], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 1)
            if not chunk:
                fail("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        env = dict(os.environ, DISPLAY=self.display, HOME=os.path.join(folder, "wm"),
                   XDG_CONFIG_HOME=os.path.join(folder, "wm"))
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        for _ in range(300):
            if "window id" in self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
                return
            time.sleep(0.05)
        fail("no window manager")

    def tool(self, *args):
        return run(list(args), env=dict(os.environ, DISPLAY=self.display), timeout=30).stdout

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait()


def main():
    for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed (scripts/setup.sh installs it)" % tool)
            return 0
    rng = random.Random(SEED)
    print("seed %d, %d runs" % (SEED, RUNS), flush=True)
    top = tempfile.mkdtemp(prefix="dakon-resume-")
    desktop = Desktop(top)
    try:
        return play_runs(rng, top, desktop)
    finally:
        desktop.close()


def play_runs(rng, top, desktop):
    home = os.path.join(top, "home")
    folder = os.path.join(home, ".local/share/dakon/dakon")
    os.makedirs(folder)
    # A later run's settings, so the start-up goes to the title menu without its language question.
    with open(os.path.join(folder, SETTINGS_FILE), "w") as f:
        f.write("[setting]\nlanguage = 0\nbgm = 1\nsfx = 1\n\n[shop]\nshell = 0\n")
    env = dict(os.environ, DISPLAY=desktop.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", HOME=home)
    env.pop("XDG_DATA_HOME", None)
    resumed = menus = failures = 0
    killed_with = None  # the shells the last run held when it was killed
    started = time.time()
    for i in range(RUNS):
        demo, log = os.path.join(top, "run%02d.dem" % i), os.path.join(top, "run%02d.log" % i)
        kept = os.path.exists(os.path.join(folder, MATCH_FILE))
        game = subprocess.Popen([GAME, "--record", demo, "--frame-log", log], env=env, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(top, "run%02d.err" % i), "w"))
        window = ""
        for _ in range(600):
            window = desktop.tool("xdotool", "search", "--class", "dakon").split()
            if window:
                window = window[0]
                break
            time.sleep(0.05)
        if not window:
            fail("run %d: no window" % i)
        desktop.tool("xdotool", "windowactivate", "--sync", window)

        def click(x, y):
            desktop.tool("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

        def screens():
            try:
                with open(log) as f:
                    return [json.loads(line)["screen"] for line in f if line.endswith("\n")]
            except (OSError, ValueError):
                return []

        def frames_run():
            return len(screens())

        # The pointer stirs while the game is waited on, so that its recording
        # has those frames: a run of equal frames is written only once it ends.
        stir = [0]

        def stir_pointer():
            stir[0] += 1
            desktop.tool("xdotool", "mousemove", "--window", window, str(20 + stir[0] % 2), "740")

        def wait_frames(n):
            until = frames_run() + n
            for _ in range(1200):
                if frames_run() >= until:
                    return
                stir_pointer()
                time.sleep(0.01)

        # A random moment: one run in ten during the start-up, the others up
        # to 15 s into the match (after the title menu's taps, when it comes).
        began = time.time()
        during_start = rng.random() < 0.1
        kill_at = began + rng.uniform(0.3, 3.0) if during_start else float("inf")
        # The start-up, to the first screen after it.
        while time.time() < kill_at and not any(s != "bumper" for s in screens()):
            stir_pointer()
            time.sleep(0.02)
        first = next((s for s in screens() if s != "bumper"), None)
        if not during_start:
            kill_at = time.time() + rng.uniform(0.0, 15.0)
        if first == "menu_start":
            for x, y in MENU:
                wait_frames(110)
                click(x, y)
            if not during_start:
                kill_at = time.time() + rng.uniform(1.0, 15.0)
        elif first == "play_room":
            wait_frames(90)  # the pause panel comes up
            if time.time() < kill_at:
                click(*PAUSE_RESUME)
        at = 0
        while time.time() < kill_at:
            if at % (len(CIRCUIT) + 2) < len(CIRCUIT):
                click(*CIRCUIT[at % (len(CIRCUIT) + 2)])
            elif at % (len(CIRCUIT) + 2) == len(CIRCUIT):
                click(*ROCK)
            else:
                click(*GAMEOVER_REPLAY)
            at += 1
            time.sleep(0.03)
        game.send_signal(signal.SIGKILL)
        game.wait()

        # What the window did, from its recording.
        header = read_demo_header(demo)
        settings = unhex(header["settings"]) if header.get("settings", "none") != "none" else ""
        shells = shells_of(settings)
        if killed_with is not None and (shells is None or shells < killed_with):
            failures += 1
            print("run %d: shells lost: the settings file holds %s, the run before was killed with %d"
                  % (i, shells, killed_with))
        if kept != ("match" in header):
            failures += 1
            print("run %d: the kept match was%s there at the start" % (i, "" if kept else " not"))
        if os.path.exists(os.path.join(folder, MATCH_FILE + ".unread")):
            fail("run %d: a kept match was refused as damaged" % i)
        cut = demo + ".start"
        cut_before_first_press(demo, cut)
        before = replay(cut)
        if "match" in header:
            lines = unhex(header["match"]).split("\n")
            kept_shells = int(lines[0].split("shells=")[1])
            state = match_fields(lines[1])
            if kept_shells == shells:
                if before["screen"] == "menu_start":
                    failures += 1
                    print("run %d: a kept match unpaid for was not resumed" % i)
                elif before["screen"] == "play_room":
                    resumed += 1
                    play = before["play"]
                    hole = ",".join(str(c) for row in play["hole"] for c in row)
                    want = {"hole": state["hole"], "player": state["player"],
                            "player_status": state["player_status"], "play_step": state["play_step"]}
                    got = {"hole": hole, "player": str(play["player"]),
                           "player_status": str(play["player_status"]), "play_step": str(play["play_step"])}
                    if got != want:
                        failures += 1
                        print("run %d: resumed as %s, kept as %s" % (i, got, want))
                    if before["frame"] >= 200 and (play["play_pause"] != 1 or play["pause_pos"] != 4):
                        failures += 1
                        print("run %d: the resumed match is not waiting on its pause panel" % i)
            elif before["screen"] == "play_room":
                failures += 1
                print("run %d: a match kept before %d shells were paid was resumed" % (i, shells - kept_shells))
        elif before["screen"] == "play_room":
            failures += 1
            print("run %d: a match screen with no match kept" % i)
        if before["screen"] == "menu_start":
            menus += 1
        # A run killed before its start-up read the settings holds none yet.
        killed_with = max(replay(demo)["globals"]["play_shell"], shells or 0)
        print("run %d: %s kept, start %s, killed after %.1f s with %d shells" %
              (i, "a match" if "match" in header else "nothing", before["screen"], kill_at - began,
               killed_with), flush=True)
    with open(os.path.join(folder, SETTINGS_FILE)) as f:
        final = shells_of(f.read())
    print("%d runs in %.0f s: %d resumed paused, %d started on the title menu, %d failures; shells %s"
          % (RUNS, time.time() - started, resumed, menus, failures, final))
    if failures == 0:
        shutil.rmtree(top)
    else:
        print("kept for a look: " + top)
    return 1 if failures else 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))  # the X server and its manager go too
    sys.exit(main())
