#!/usr/bin/env python3
"""The game's figures in a window, each beside the bare SDL2 program or its goal.

    bench/perf_bench.py [--build DIR] [--runs N] [--playthrough-runs N] [--cores LIST] [--display :N] [--sizes LIST]

Run by ./benchmark. Both programs run in a real window on a virtual X server
(Xvfb), pinned to the same two cores (taskset, default 0,1), one after the
other, N times each (default 3); every figure is the median of its runs.

The game plays driver scripts in the window (kagi --script without
--headless: a frame each 1/60 s of game time, paced at 60 frames per second
of real time, a line per frame in KAGI_FRAME_REPORT and `mark NAME` lines
between them):

  bench/scripts/main_scene.txt   at 540x960 and 1080x1920: the title, the
      labelled load into the main scene, then idle, turning walls, a close-up
      opening and closing behind its fade, a text typing out
  tests/integration/scripts/stage_playthrough.txt   at both sizes: the whole
      stage from the title to the ending, with frames back to back (`pace off`) and a mark
      before every line: peak memory (the process's maximum resident set)
      and the longest frame of every view transition of the stage and of
      every item got (a tapped object whose item the saved table then holds)

The bare program (bench/bare/BareSdl.cpp) draws the title's pictures and
labels, redrawing every frame, and fades to black on a click: its idle
frames are full redraws and its fade is the yardstick of every fade.
Window helpers come from bench/window_bench.py.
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
sys.path.insert(0, HERE)
import window_bench as wb  # noqa: E402  (the window helpers: Xvfb, xdotool, frame reports)

wb.DISPLAY = ":94"  # apart from window_bench.py's own display, so both may run at once
MAIN_SCRIPT = os.path.join(HERE, "scripts", "main_scene.txt")
PLAYTHROUGH = os.path.join(ROOT, "tests", "integration", "scripts", "stage_playthrough.txt")
FADE_SECONDS = 1.0       # the title's fade after its start button, and the bare program's
BARE_IDLE = (0.5, 1.5)   # seconds after the bare program's start: its idle frames
FRAME_BUDGET_MS = 1000.0 / 60.0
HITCH_MS = 33.0          # longest frame allowed in a load or a transition: two frames at 60 fps
# The playthrough's lines that start a view transition, and how they are named in the table.
TRANSITIONS = (("press ClickLeftButton", "turning walls"), ("press ClickRightButton", "turning walls"),
               ("press ClickBackButton", "closing close-ups"), ("press Close", "closing item close-ups"))


def fail(message):
    print("perf_bench: " + message, file=sys.stderr)
    sys.exit(2)


def read_report(path):
    """Frames (start, work, cpu, drawn) and marks [(name, index of the first frame after it)]."""
    frames, marks = [], []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "#":
                marks.append((parts[2], len(frames)))
            elif len(parts) == 4:
                frames.append((float(parts[0]), float(parts[1]), float(parts[2]), parts[3] == "1"))
    return frames, marks


def stretches(frames, marks):
    """{mark name: [frames of each stretch so named]}; a stretch runs to the next mark."""
    found = {}
    for i, (name, first) in enumerate(marks):
        last = marks[i + 1][1] if i + 1 < len(marks) else len(frames)
        found.setdefault(name, []).append(frames[first:last])
    return found


def between(frames, marks, first_name, end_name):
    """[frames from each mark `first_name` to the next mark `end_name`]."""
    found = []
    for i, (name, first) in enumerate(marks):
        if name == first_name:
            last = next((index for later, index in marks[i + 1:] if later == end_name), len(frames))
            found.append(frames[first:last])
    return found


def cpu_per_frame_ms(frames):
    """CPU of the whole process per frame over a stretch (ms)."""
    if len(frames) < 2:
        return float("nan")
    return (frames[-1][2] - frames[0][2]) / (len(frames) - 1) * 1000


def pooled_cpu_per_frame_ms(found):
    """CPU per frame over several stretches together (ms)."""
    cpu = sum(s[-1][2] - s[0][2] for s in found if len(s) > 1)
    count = sum(len(s) - 1 for s in found if len(s) > 1)
    return cpu / count * 1000 if count else float("nan")


def presented_rate(frames):
    """Frames presented per second of real time over a stretch (from the first presented frame's
    start to the last one's)."""
    starts = [f[0] for f in frames if f[3]]
    if len(starts) < 2:
        return float("nan")
    return (len(starts) - 1) / (starts[-1] - starts[0])


def longest_ms(frames):
    return max((f[1] for f in frames), default=float("nan")) * 1000


def start_program(command, scratch, cores):
    report = os.path.join(scratch, "frames.txt")
    env = dict(os.environ, DISPLAY=wb.DISPLAY, SDL_AUDIODRIVER="dummy", KAGI_FRAME_REPORT=report,
               XDG_DATA_HOME=os.path.join(scratch, "xdg"))
    started = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", cores] + command, env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(scratch, "stderr.txt"), "w"))
    return process, started, report


def wait_for(process, name, scratch, timeout):
    """Waits for the program to end; returns its peak resident memory (MB)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            if process.returncode != 0:
                with open(os.path.join(scratch, "stderr.txt")) as f:
                    tail = "".join(f.readlines()[-8:])
                fail("%s failed (exit %d):\n%s" % (name, process.returncode, tail))
            return usage.ru_maxrss / 1024.0
        time.sleep(0.05)
    process.kill()
    process.wait()
    fail("%s did not finish within %d s" % (name, timeout))


def start_display(size):
    """The virtual X server for `size`, once it takes connections."""
    xvfb = wb.start_xvfb(size)
    socket = "/tmp/.X11-unix/X" + wb.DISPLAY.lstrip(":")
    deadline = time.monotonic() + 10
    while not os.path.exists(socket) and time.monotonic() < deadline and xvfb.poll() is None:
        time.sleep(0.05)
    if not os.path.exists(socket):
        xvfb.kill()
        fail("Xvfb did not start on %s (is another server there?)" % wb.DISPLAY)
    return xvfb


def check_window(process, title, size, started, scratch):
    """Waits for the window and gives it the size measured, as a player would by dragging its
    border (the game sizes its window from the display); the scripts' first second is the idle title."""
    window = wb.window_id(title, started + 20)
    if window is None:
        process.kill()
        process.wait()
        with open(os.path.join(scratch, "stderr.txt")) as f:
            tail = "".join(f.readlines()[-8:])
        fail("no window titled %s appeared (exit %s):\n%s" % (title, process.returncode, tail))
    width, height = wb.SIZES[size]
    if wb.window_size(window) != (width, height):
        subprocess.run(["xdotool", "windowsize", window, str(width), str(height)],
                       env=dict(os.environ, DISPLAY=wb.DISPLAY), check=True)
        time.sleep(0.2)
    if wb.window_size(window) != (width, height):
        process.kill()
        process.wait()
        fail("%s opened a %dx%d window, not %s" % (title, *wb.window_size(window), size))


def game_main_scene(game, assets, size, cores):
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        command = [game, "--resources", assets, "--data-dir", os.path.join(scratch, "data"), "--script", MAIN_SCRIPT]
        process, started, report = start_program(command, scratch, cores)
        check_window(process, "Kagi", size, started, scratch)
        wait_for(process, "the main scene script", scratch, 120)
        frames, marks = read_report(report)
    named = stretches(frames, marks)
    presented = [f for f in frames if f[3]]
    load = named["load"][0]
    title_fade = [f for f in load if f[0] < load[0][0] + FADE_SECONDS]
    figures = {
        "start": (presented[0][0] + presented[0][1] - started) * 1000,
        "idle cpu": statistics.median(cpu_per_frame_ms(s) for s in named["idle"]),
        "typing cpu": pooled_cpu_per_frame_ms(named["typing"]),
        "view fade cpu": statistics.median(cpu_per_frame_ms(s) for s in named["fade"]),
        "view fade fps": statistics.median(presented_rate(s) for s in named["fade"]),
        "title fade cpu": cpu_per_frame_ms(title_fade),
        "title fade fps": presented_rate(title_fade),
        "load max": longest_ms(load),
    }
    transitions = {"turn step": named["turn-left-step"] + named["turn-right-step"],
                   "turn wall": named["turn-left-wall"] + named["turn-right-wall"],
                   "open close-up": between(frames, marks, "open-close-up", "open-close-up-end"),
                   "close close-up": between(frames, marks, "close-close-up", "close-close-up-end")}
    for label, found in transitions.items():
        figures["max " + label] = max(longest_ms(stretch) for stretch in found)
    return figures


def playthrough_script(scratch):
    """The stage's playthrough with frames back to back and a mark before every line."""
    path = os.path.join(scratch, "playthrough.txt")
    with open(PLAYTHROUGH) as f, open(path, "w") as out:
        out.write("pace off\n")
        for number, line in enumerate(f, 1):
            if line.strip() and not line.strip().startswith("#"):
                out.write("mark line%d\n%s" % (number, line if line.endswith("\n") else line + "\n"))
        out.write("mark end\n")
    return path


def game_playthrough(game, assets, size, cores):
    with open(PLAYTHROUGH) as f:
        lines = f.read().split("\n")
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        command = [game, "--resources", assets, "--data-dir", os.path.join(scratch, "data"),
                   "--script", playthrough_script(scratch)]
        process, started, report = start_program(command, scratch, cores)
        check_window(process, "Kagi", size, started, scratch)
        peak = wait_for(process, "the playthrough", scratch, 400)
        frames, marks = read_report(report)
    figures = {"playthrough peak": peak, "playthrough frames": len(frames)}
    # The script line after each mark ("" for the closing mark).
    marked = [lines[int(name[4:]) - 1].split("#")[0].strip() if name.startswith("line") else ""
              for name, _ in marks]
    for i, line in enumerate(marked):
        label = next((label for prefix, label in TRANSITIONS if line == prefix), None)
        if label is None and line.startswith("tap-object"):
            following = marked[i + 1:i + 3]
            checks = []  # the waits and checks right after the line
            for later in marked[i + 1:]:
                if not later.startswith(("wait ", "expect")):
                    break
                checks.append(later)
            if any(c.startswith("expect-file Item contains") for c in checks):
                label = "item gets"
            elif following[:1] == ["wait 0.6"]:
                label = "opening close-ups"
            elif any(f.startswith("expect ViewController.CurrentView") for f in following):
                label = "views changed by events"
        if label is None:
            continue
        # A transition's frames: its line's and those of the waits and checks after it.
        end = i + 1
        while end < len(marked) and marked[end].startswith(("wait ", "expect ")):
            end += 1
        last = marks[end][1] if end < len(marks) else len(frames)
        key = "pt max " + label
        longest = longest_ms(frames[marks[i][1]:last])
        if longest > figures.get(key, 0.0):
            figures[key] = longest
            figures["pt worst " + label] = "line %s %s" % (marks[i][0][4:], line)
        figures["pt count " + label] = figures.get("pt count " + label, 0) + 1
    return figures


def bare_run(bare, assets, font, size, cores):
    width, height = wb.SIZES[size]
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program([bare, assets, font, str(width), str(height)], scratch, cores)
        try:
            window = wb.window_id("Bare SDL2", started + 20)
            if window is None:
                fail("no window titled Bare SDL2 appeared")
            time.sleep(max(0.0, started + BARE_IDLE[1] - time.monotonic()))
            wb.click(window)
            clicked = time.monotonic()
            time.sleep(FADE_SECONDS + 0.5)
            peak = wb.peak_memory_mb(process.pid)
        finally:
            process.terminate()
            process.wait(10)
        frames, _ = read_report(report)
    presented = [f for f in frames if f[3]]
    idle = [f for f in frames if started + BARE_IDLE[0] <= f[0] < started + BARE_IDLE[1]]
    fade = [f for f in frames if clicked <= f[0] < clicked + FADE_SECONDS]
    return {"start": (presented[0][0] + presented[0][1] - started) * 1000, "idle cpu": cpu_per_frame_ms(idle),
            "fade cpu": cpu_per_frame_ms(fade), "fade fps": presented_rate(fade), "peak": peak}


def table_bench(build):
    """Medians (ms) of the table benchmarks (Google Benchmark, bench/TableBench.cpp)."""
    import json
    shown = subprocess.run([os.path.join(build, "TableBench"), "--benchmark_format=json",
                            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                            "--benchmark_min_time=0.2"], capture_output=True, text=True, check=True).stdout
    medians = {}
    for b in json.loads(shown)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"us": 1e-3, "ms": 1.0, "ns": 1e-6}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * scale
    return medians


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def machine():
    cpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    model = next((l.split(":", 1)[1].strip() for l in cpu.splitlines() if l.startswith("Model name")), "?")
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2 ** 30
    return "%s, %d cores, %.0f GB" % (model, os.cpu_count(), memory)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--playthrough-runs", type=int, default=3, help="at each size")
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--display", default=wb.DISPLAY, help="the virtual X server's display (default %(default)s)")
    parser.add_argument("--sizes", default=",".join(wb.SIZES), help="window sizes measured (default %(default)s)")
    args = parser.parse_args()
    wb.DISPLAY = args.display
    sizes = [size for size in args.sizes.split(",") if size]
    for size in sizes:
        if size not in wb.SIZES:
            fail("unknown size %s (known: %s)" % (size, ", ".join(wb.SIZES)))
    for tool in ("Xvfb", "xdotool", "taskset", "fc-match", "lscpu"):
        if shutil.which(tool) is None:
            fail("%s is missing: apt-get install xvfb xdotool util-linux fontconfig" % tool)
    game, bare = os.path.join(args.build, "kagi"), os.path.join(args.build, "kagi_bare_sdl")
    for binary in (game, bare, os.path.join(args.build, "TableBench")):
        if not os.path.exists(binary):
            fail("%s is missing: build first" % binary)
    font = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans CJK JP"], capture_output=True, text=True).stdout
    assets = os.path.join(ROOT, "assets")
    load_before = os.getloadavg()
    began = time.monotonic()

    game_runs, bare_runs, play_runs = {}, {}, {}
    for size in sizes:
        xvfb = start_display(size)
        try:
            for _ in range(args.runs):
                game_runs.setdefault(size, []).append(game_main_scene(game, assets, size, args.cores))
                bare_runs.setdefault(size, []).append(bare_run(bare, assets, font, size, args.cores))
            for _ in range(args.playthrough_runs):
                play_runs.setdefault(size, []).append(game_playthrough(game, assets, size, args.cores))
        finally:
            xvfb.terminate()
            xvfb.wait(10)
    tables = table_bench(args.build)
    load_after = os.getloadavg()

    def g(size, key):
        return median(r.get(key, float("nan")) for r in game_runs.get(size, []))

    def b(size, key):
        return median(r.get(key, float("nan")) for r in bare_runs.get(size, []))

    def p(size, key):
        return median(r.get(key, float("nan")) for r in play_runs.get(size, []))

    rows = []  # (figure, game, bare, ratio, goal, met)

    def versus(figure, game_value, bare_value, unit, goal_ratio, higher_is_better=False):
        ratio = game_value / bare_value if bare_value else float("nan")
        met = ratio >= goal_ratio if higher_is_better else ratio <= goal_ratio
        rows.append((figure, "%.1f %s" % (game_value, unit), "%.1f %s" % (bare_value, unit), "%.2fx" % ratio,
                     ("%s %.1fx" % (">=" if higher_is_better else "<=", goal_ratio)), met))

    def alone(figure, value, unit, goal, goal_text):
        rows.append((figure, "%.1f %s" % (value, unit), "-", "-", goal_text, value <= goal))

    versus("start to first present, 540x960", g("540x960", "start"), b("540x960", "start"), "ms", 1.2)
    for size in sizes:
        versus("CPU/frame idle, main scene, %s" % size, g(size, "idle cpu"), b(size, "idle cpu"), "ms", 1.2)
        versus("CPU/frame text typing, %s" % size, g(size, "typing cpu"), b(size, "idle cpu"), "ms", 1.2)
        versus("CPU/frame view fade, %s" % size, g(size, "view fade cpu"), b(size, "fade cpu"), "ms", 1.2)
        versus("CPU/frame title fade, %s" % size, g(size, "title fade cpu"), b(size, "fade cpu"), "ms", 1.2)
    for size in sizes:
        alone("longest frame, labelled load, %s" % size, g(size, "load max"), "ms", HITCH_MS, "<= 33 ms")
        for label in ("turn step", "turn wall", "open close-up", "close close-up"):
            alone("longest frame, %s, %s" % (label, size), g(size, "max " + label), "ms", HITCH_MS, "<= 33 ms")
    for size in play_runs:
        for label in ("turning walls", "opening close-ups", "closing close-ups", "closing item close-ups",
                      "views changed by events", "item gets"):
            count = p(size, "pt count " + label)
            alone("longest frame, playthrough %s (%d), %s" % (label, count, size), p(size, "pt max " + label), "ms",
                  HITCH_MS, "<= 33 ms")
    save = tables.get("BM_TableSave", float("nan"))
    rows.append(("table save, 10,000 rows, fsync'd", "%.2f ms" % save,
                 "%.2f ms plain write" % tables.get("BM_BaselineOfstreamWrite", float("nan")),
                 "%.2fx" % (save / tables.get("BM_BaselineOfstreamWrite", float("nan"))),
                 "<= 16.7 ms (a frame)", save <= FRAME_BUDGET_MS))
    for size in play_runs:
        versus("peak memory, full playthrough, %s (%d run%s)" % (size, len(play_runs[size]),
                                                               "s" if len(play_runs[size]) > 1 else ""),
               p(size, "playthrough peak"), b(size, "peak"), "MB", 1.3)
    notes = []
    for size in play_runs:
        for label in ("turning walls", "opening close-ups", "closing close-ups", "closing item close-ups",
                      "views changed by events", "item gets"):
            worst = [r.get("pt worst " + label) for r in play_runs[size]]
            if p(size, "pt max " + label) > HITCH_MS:
                notes.append("longest frame of the playthrough's %s at %s, each run: %s" % (
                    label, size, "; ".join("%.0f ms at %s" % (r.get("pt max " + label, 0.0), w)
                                          for r, w in zip(play_runs[size], worst))))
    for size, kind in (("540x960", "title"), ("540x960", "view"), ("1080x1920", "title"), ("1080x1920", "view")):
        game_fps, bare_fps = g(size, "%s fade fps" % kind), b(size, "fade fps")
        goal_ok = game_fps >= 59.0 if size == "540x960" else game_fps >= 0.9 * bare_fps
        rows.append(("fps on 2 cores, %s fade, %s" % (kind, size), "%.0f fps" % game_fps, "%.0f fps" % bare_fps,
                     "%.2fx" % (game_fps / bare_fps), "60" if size == "540x960" else ">= 0.9x", goal_ok))

    print("perf_bench: %s; %s" % (time.strftime("%Y-%m-%d %H:%M %Z"), machine()))
    print("medians of %d runs (playthrough: %s), pinned to cores %s, %.0f s; load average %.1f before, %.1f after" % (
        args.runs, ", ".join("%d at %s" % (len(v), k) for k, v in play_runs.items()), args.cores,
        time.monotonic() - began, load_before[0], load_after[0]))
    print()
    print("| figure | game | bare SDL2 | ratio | goal | met |")
    print("|---|---|---|---|---|---|")
    for figure, game_value, bare_value, ratio, goal, met in rows:
        print("| %s | %s | %s | %s | %s | %s |" % (figure, game_value, bare_value, ratio, goal, "yes" if met else "no"))
    for note in notes:
        print("- " + note)


if __name__ == "__main__":
    main()
