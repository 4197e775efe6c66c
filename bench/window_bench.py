#!/usr/bin/env python3
"""Window benchmarks: the game beside a bare SDL2 program, in one run.

    bench/window_bench.py [--build DIR] [--runs N] [--cores LIST]

Both programs run in a real window on a virtual X server (Xvfb; install the
Debian package xvfb, and xdotool for the clicks), pinned to the same cores
(taskset, default 0,1) one after the other, N times each (default 3); the
figures are medians:

  start     process start to first present, window 540x960
  idle      peak memory (VmHWM) of the idle title, 1.5 s after start
  main      peak memory 4 s after the title's start button was clicked
            (the main scene has been entered); bare: its peak after its fade
  fade cpu  CPU time per frame during the one-second fade after the click,
            at 540x960 and 1080x1920
  fade fps  frames presented per second during that fade
  load max  the game's longest frame from the click to 4 s after it (the
            labelled load and the main scene's activation)

The bare program here is the naive one (bench/bare/NaiveSdl.cpp,
kagi_bare_naive): it draws a title's pictures and labels with SDL's
software renderer every frame and fades to black on a click. The careful
one, and the goals, are bench/perf_bench.py's (./benchmark). Both
write a line per frame (KAGI_FRAME_REPORT, src/engine/runtime/FrameReport.h).
Prints each figure and the ratio game / bare.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SIZES = {"540x960": (540, 960), "1080x1920": (1080, 1920)}  # window sizes measured
START_BUTTON = (0.5, 1215 / 1920)  # centre of the start button, share of the window
IDLE_SECONDS = 1.5
AFTER_CLICK_SECONDS = 4.0
FADE_SECONDS = 1.0
DISPLAY = ":93"


def fail(message):
    print("window_bench: " + message, file=sys.stderr)
    sys.exit(2)


def peak_memory_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def read_frames(path):
    frames = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 4:
                frames.append((float(parts[0]), float(parts[1]), float(parts[2]), parts[3] == "1"))
    return frames


def window_id(title, deadline):
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True,
                               env=dict(os.environ, DISPLAY=DISPLAY)).stdout.split()
        if found:
            return found[0]
        time.sleep(0.02)
    return None


def window_size(window):
    shown = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
                           env=dict(os.environ, DISPLAY=DISPLAY)).stdout
    values = dict(line.split("=", 1) for line in shown.split() if "=" in line)
    return int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))


def click(window):
    width, height = window_size(window)
    x, y = int(START_BUTTON[0] * width), int(START_BUTTON[1] * height)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                   env=dict(os.environ, DISPLAY=DISPLAY), check=True)


def run_once(command, title, size, cores, scratch):
    """Runs one program; returns its figures (dict)."""
    width, height = SIZES[size]
    report = os.path.join(scratch, "frames.txt")
    env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy", KAGI_FRAME_REPORT=report,
               XDG_DATA_HOME=os.path.join(scratch, "xdg"))
    started = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", cores] + command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = window_id(title, started + 10)
        if window is None:
            fail("no window titled %s appeared" % title)
        if window_size(window) != (width, height):
            # The game sizes its window from the display; the benchmark sets the size it measures.
            subprocess.run(["xdotool", "windowsize", window, str(width), str(height)],
                           env=dict(os.environ, DISPLAY=DISPLAY), check=True)
        time.sleep(max(0.0, started + IDLE_SECONDS - time.monotonic()))
        idle = peak_memory_mb(process.pid)
        if window_size(window) != (width, height):
            fail("%s opened a %dx%d window, not %s" % (title, *window_size(window), size))
        click(window)
        clicked = time.monotonic()
        time.sleep(AFTER_CLICK_SECONDS)
        after = peak_memory_mb(process.pid)
    finally:
        process.terminate()
        process.wait(10)
    frames = read_frames(report)
    presented = [f for f in frames if f[3]]
    fade = [f for f in frames if clicked <= f[0] < clicked + FADE_SECONDS]
    load = [f for f in frames if clicked <= f[0] < clicked + AFTER_CLICK_SECONDS]
    cpu = (fade[-1][2] - fade[0][2]) / max(1, len(fade) - 1) if len(fade) > 1 else float("nan")
    return {
        "start": (presented[0][0] + presented[0][1] - started) * 1000 if presented else float("nan"),
        "idle": idle,
        "main": after,
        "fade cpu": cpu * 1000,
        "fade fps": len([f for f in fade if f[3]]) / FADE_SECONDS,
        "load max": max((f[1] for f in load), default=float("nan")) * 1000,
    }


def start_xvfb(size):
    width, height = SIZES[size]
    screen = "%dx%dx24" % (int(width * 1.3) + 200, int(height * 1.15) + 100)
    # -noreset: the server does not reset when its last client goes, which would drop a program
    # connecting at that moment (the programs run one after another).
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", screen, "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return xvfb


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cores", default="0,1")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "taskset", "fc-match"):
        if shutil.which(tool) is None:
            fail("%s is missing: apt-get install xvfb xdotool util-linux fontconfig" % tool)
    game = os.path.join(args.build, "kagi")
    bare = os.path.join(args.build, "kagi_bare_naive")
    for binary in (game, bare):
        if not os.path.exists(binary):
            fail("%s is missing: build first (cmake --build %s)" % (binary, args.build))
    font = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans CJK JP"], capture_output=True,
                          text=True).stdout
    assets = os.path.join(ROOT, "assets")
    results = {}
    for size in SIZES:
        xvfb = start_xvfb(size)
        try:
            width, height = SIZES[size]
            for _ in range(args.runs):
                for name, command, title in (
                        ("game", [game, "--resources", assets], "Kagi"),
                        ("bare", [bare, assets, font, str(width), str(height)], "Bare SDL2")):
                    with tempfile.TemporaryDirectory(prefix="kagi-bench-") as scratch:
                        run = run_once(command + (["--data-dir", os.path.join(scratch, "data")]
                                                  if name == "game" else []), title, size, args.cores, scratch)
                    for key, value in run.items():
                        results.setdefault((size, name, key), []).append(value)
        finally:
            xvfb.terminate()
            xvfb.wait(10)

    def median(size, name, key):
        values = results.get((size, name, key), [])
        return statistics.median(values) if values else float("nan")

    print("window benchmarks, medians of %d runs, pinned to cores %s" % (args.runs, args.cores))
    print("%-28s %10s %10s %8s %10s" % ("figure", "game", "bare", "ratio", "goal"))
    # (size, figure, unit, goal): a ratio game / bare at most (or, for fps, at
    # least) the goal; the load's longest frame has a goal in milliseconds.
    rows = [("540x960", "start", "ms", "<= 1.2x"), ("540x960", "idle", "MB", "<= 1.3x"),
            ("540x960", "main", "MB", "<= 1.3x"), ("540x960", "fade cpu", "ms", "<= 1.2x"),
            ("1080x1920", "fade cpu", "ms", "<= 1.2x"), ("540x960", "fade fps", "fps", ">= 60"),
            ("1080x1920", "fade fps", "fps", ">= 0.9x"), ("540x960", "load max", "ms", "<= 33 ms"),
            ("1080x1920", "load max", "ms", "<= 33 ms")]
    for size, key, unit, goal in rows:
        game_value, bare_value = median(size, "game", key), median(size, "bare", key)
        ratio = game_value / bare_value if key != "load max" and bare_value else float("nan")
        print("%-28s %10.1f %10s %8s %10s" % ("%s %s (%s)" % (key, size, unit), game_value,
                                               "-" if key == "load max" else "%.1f" % bare_value,
                                               "-" if key == "load max" else "%.2fx" % ratio, goal))


if __name__ == "__main__":
    main()
