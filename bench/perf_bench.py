#!/usr/bin/env python3
"""The game's figures in a window, each beside a careful hand-written SDL2 program or its goal.

    bench/perf_bench.py [--build DIR] [--runs N] [--playthrough-runs N] [--paced-runs N] [--cores LIST]
                        [--display :N] [--sizes LIST] [--results FILE]

Run by ./benchmark. Every program runs in a real window on a virtual X server
(Xvfb), pinned to the same two cores (taskset, default 0,1). The programs
take turns (game, bare, naive, floor, ..., game, bare, ...), N rounds
(default 3); each figure is printed as its median with the least and the
most of its runs, and written with its goal and whether it holds to
bench/RESULTS.md (--results) with the date, the machine and the load
average before and after.

The game plays driver scripts in the window (kagi --script without
--headless: a frame each 1/60 s of game time, paced at 60 frames per second
of real time, a line per frame in KAGI_FRAME_REPORT and `mark NAME` lines
between them):

  bench/scripts/main_scene.txt   the title, the labelled load into the main
      scene, then idle, turning walls, a close-up opening and closing behind
      its cross-fade, a text typing out
  tests/integration/scripts/stage_playthrough.txt   the whole stage from the
      title to the ending, paced and with frames back to back (`pace off`), a
      mark before every line: peak memory, the longest frame of every view
      transition and item got, and the share of frames under 16.7 ms

The careful bare program (bench/bare/BareSdl.cpp, kagi_bare_sdl) draws the
same screens with SDL2 alone the way a careful developer would: pictures
scaled once, one screen texture, drawing only on change, a fade as one
alpha-modded copy and a present; it writes what it draws each frame, which
the table shows. Beside it: the naive program (bench/bare/NaiveSdl.cpp,
kagi_bare_naive: redraws everything each frame, fades by a blended fill) and
the floor (kagi_bare_sdl floor-present / floor-copy: frames that only
present, or make one blended full-screen copy and present).
Peak memory is read from /proc (VmHWM) while the programs run: 0.9 s into
the idle title, and at the `idle` mark after the main scene was entered.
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
RESULTS = os.path.join(HERE, "RESULTS.md")
FADE_SECONDS = 1.0       # the title's fade after its start button, in both programs
NAIVE_IDLE = (0.5, 1.5)  # seconds after the naive program's start: its idle frames
TITLE_MEMORY_SECONDS = 0.8  # after the `title` mark: the idle title's peak memory
FRAME_BUDGET_MS = 1000.0 / 60.0
HITCH_MS = 33.0          # longest frame allowed: two frames at 60 fps
IDLE_CPU_MS = 0.2        # CPU of an idle frame, at most
SMOOTH_SHARE = 0.99      # share of the playthrough's frames within FRAME_BUDGET_MS, at least
# The playthrough's lines that start a view transition, and how they are named in the table.
TRANSITIONS = (("press ClickLeftButton", "turning walls"), ("press ClickRightButton", "turning walls"),
               ("press ClickBackButton", "closing close-ups"), ("press Close", "closing item close-ups"))


def fail(message):
    print("perf_bench: " + message, file=sys.stderr)
    sys.exit(2)


def read_report(path):
    """Frames (start, work, cpu, drawn), marks [(name, index of the first frame after it)] and the
    drawing calls of each frame [(fills, copies, presents)] where the program writes them (the bare one)."""
    frames, marks, ops = [], [], []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "#":
                marks.append((parts[2], len(frames)))
            elif len(parts) == 4 and parts[0] == "ops":
                ops.append(tuple(int(p) for p in parts[1:]))
            elif len(parts) == 4:
                frames.append((float(parts[0]), float(parts[1]), float(parts[2]), parts[3] == "1"))
    return frames, marks, ops


def stretches(frames, marks):
    """{mark name: [frames of each stretch so named]}; a stretch runs to the next mark."""
    return {name: [frames[a:b] for a, b in spans] for name, spans in spans_of(frames, marks).items()}


def spans_of(frames, marks):
    """{mark name: [(first, end) frame indices of each stretch so named]}."""
    found = {}
    for i, (name, first) in enumerate(marks):
        last = marks[i + 1][1] if i + 1 < len(marks) else len(frames)
        found.setdefault(name, []).append((first, last))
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


def title_fade(frames, marks):
    """The frames of the title's fade: the first FADE_SECONDS of the `load` stretch."""
    load = stretches(frames, marks)["load"][0]
    return [f for f in load if f[0] < load[0][0] + FADE_SECONDS]


def start_program(command, scratch, cores):
    report = os.path.join(scratch, "frames.txt")
    env = dict(os.environ, DISPLAY=wb.DISPLAY, SDL_AUDIODRIVER="dummy", KAGI_FRAME_REPORT=report,
               XDG_DATA_HOME=os.path.join(scratch, "xdg"))
    env.pop("KAGI_BARE_SHOTS", None)
    started = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", cores] + command, env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(scratch, "stderr.txt"), "w"))
    return process, started, report


def status_hwm_mb(pid):
    try:
        return wb.peak_memory_mb(pid)
    except OSError:
        return float("nan")


def wait_for(process, name, scratch, timeout, report=None):
    """Waits for the program to end. Returns (peak resident memory of the whole run, that 0.9 s
    into the idle title, that at the first `idle` mark), MB; the last two read while it runs from
    the marks of its frame report (nan without them)."""
    deadline = time.monotonic() + timeout
    title_at, title_peak, main_peak = None, float("nan"), float("nan")
    while time.monotonic() < deadline:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            if process.returncode != 0:
                with open(os.path.join(scratch, "stderr.txt")) as f:
                    tail = "".join(f.readlines()[-8:])
                fail("%s failed (exit %d):\n%s" % (name, process.returncode, tail))
            return usage.ru_maxrss / 1024.0, title_peak, main_peak
        if report and os.path.exists(report) and main_peak != main_peak:
            with open(report) as f:
                text = f.read()
            if title_at is None:
                marked = [line.split() for line in text.splitlines() if line.endswith(" title")]
                if marked:  # the mark's own time: the same clock as time.monotonic()
                    title_at = float(marked[0][1]) + TITLE_MEMORY_SECONDS
            if title_at is not None and title_peak != title_peak and time.monotonic() >= title_at:
                title_peak = status_hwm_mb(process.pid)
            if " idle\n" in text:
                main_peak = status_hwm_mb(process.pid)
        time.sleep(0.02)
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
    border (the game sizes its window from the display); the scripts' first second is the idle title.
    Returns the time (monotonic) by which the window had that size and a frame had been drawn at it."""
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
    return time.monotonic()


def after_resize(frames, resized):
    """(the frames that started once the window had its measured size, the longest frame before:
    the one that took the new size, in ms, nan when the window opened at it)."""
    first = next((i for i, f in enumerate(frames) if f[3]), 0) + 1  # after the first present
    later = [f for f in frames[first:] if f[0] >= resized]
    before = [f for f in frames[first:] if f[0] < resized]
    return later, longest_ms(before)


def game_command(game, assets, scratch, script):
    return [game, "--resources", assets, "--data-dir", os.path.join(scratch, "data"), "--script", script]


def game_main_scene(game, assets, size, cores):
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program(game_command(game, assets, scratch, MAIN_SCRIPT), scratch, cores)
        resized = check_window(process, "Kagi", size, started, scratch)
        _, title_peak, main_peak = wait_for(process, "the main scene script", scratch, 120, report)
        frames, marks, _ = read_report(report)
    named = stretches(frames, marks)
    presented = [f for f in frames if f[3]]
    fade = title_fade(frames, marks)
    figures = {
        "start": (presented[0][0] + presented[0][1] - started) * 1000,
        "idle cpu": statistics.median(cpu_per_frame_ms(s) for s in named["idle"]),
        "view fade cpu": statistics.median(cpu_per_frame_ms(s) for s in named["fade"]),
        "view fade fps": statistics.median(presented_rate(s) for s in named["fade"]),
        "title fade cpu": cpu_per_frame_ms(fade),
        "title fade fps": presented_rate(fade),
        "load max": longest_ms(named["load"][0]),
        "walk max": longest_ms(after_resize(frames, resized)[0]),
        "resize max": after_resize(frames, resized)[1],
        "title peak": title_peak, "main peak": main_peak,
    }
    transitions = {"turn step": named["turn-left-step"] + named["turn-right-step"],
                   "turn wall": named["turn-left-wall"] + named["turn-right-wall"],
                   "open close-up": between(frames, marks, "open-close-up", "open-close-up-end"),
                   "close close-up": between(frames, marks, "close-close-up", "close-close-up-end")}
    for label, found in transitions.items():
        figures["max " + label] = max(longest_ms(stretch) for stretch in found)
    return figures


def bare_main_scene(bare, assets, size, cores):
    """The careful bare program's walk: the same figures as the game's, and what it draws a frame."""
    width, height = wb.SIZES[size]
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program([bare, assets, str(width), str(height)], scratch, cores)
        check_window(process, "Bare SDL2", size, started, scratch)
        _, title_peak, main_peak = wait_for(process, "the bare program", scratch, 60, report)
        frames, marks, ops = read_report(report)
    spans = spans_of(frames, marks)
    named = stretches(frames, marks)
    presented = [f for f in frames if f[3]]
    fade = title_fade(frames, marks)
    load_first = spans["load"][0][0]

    def drawn(ranges):
        return sorted({ops[i] for a, b in ranges for i in range(a, b)})

    return {
        "start": (presented[0][0] + presented[0][1] - started) * 1000,
        "idle cpu": statistics.median(cpu_per_frame_ms(s) for s in named["idle"]),
        "view fade cpu": statistics.median(cpu_per_frame_ms(s) for s in named["fade"]),
        "view fade fps": statistics.median(presented_rate(s) for s in named["fade"]),
        "title fade cpu": cpu_per_frame_ms(fade),
        "title fade fps": presented_rate(fade),
        "title peak": title_peak, "main peak": main_peak,
        "ops idle": drawn(spans["idle"] + [(spans["title"][0][0] + 1, load_first)]),
        "ops title fade": drawn([(load_first, load_first + len(fade))]),
        "ops view fade": drawn([(a, b - 1) for a, b in spans["fade"]]),
    }


def naive_run(naive, assets, font, size, cores):
    """The naive program: its idle frames (full redraws) and its fade (a blended fill)."""
    width, height = wb.SIZES[size]
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program([naive, assets, font, str(width), str(height)], scratch, cores)
        try:
            window = wb.window_id("Bare SDL2", started + 20)
            if window is None:
                with open(os.path.join(scratch, "stderr.txt")) as f:
                    tail = "".join(f.readlines()[-8:])
                fail("no window titled Bare SDL2 appeared (the naive program, exit %s):\n%s" % (process.poll(), tail))
            time.sleep(max(0.0, started + NAIVE_IDLE[1] - time.monotonic()))
            wb.click(window)
            clicked = time.monotonic()
            time.sleep(FADE_SECONDS + 0.5)
        finally:
            process.terminate()
            process.wait(10)
        frames, _, _ = read_report(report)
    idle = [f for f in frames if started + NAIVE_IDLE[0] <= f[0] < started + NAIVE_IDLE[1]]
    fade = [f for f in frames if clicked <= f[0] < clicked + FADE_SECONDS]
    return {"idle cpu": cpu_per_frame_ms(idle), "fade cpu": cpu_per_frame_ms(fade), "fade fps": presented_rate(fade)}


def floor_run(bare, assets, size, cores, mode):
    """CPU a frame of frames that only present (floor-present) or also make one blended
    full-screen copy (floor-copy), after their first half second."""
    width, height = wb.SIZES[size]
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program([bare, assets, str(width), str(height), mode], scratch, cores)
        check_window(process, "Bare SDL2", size, started, scratch)
        wait_for(process, "the floor", scratch, 30)
        frames, _, _ = read_report(report)
    steady = [f for f in frames if f[0] >= frames[0][0] + 0.5]
    return {"cpu": cpu_per_frame_ms(steady), "fps": presented_rate(steady)}


def quit_run(command, name, scratch, cores):
    """Wall time of the whole process, start to exit (ms)."""
    process, started, _ = start_program(command, scratch, cores)
    wait_for(process, name, scratch, 60)
    return (time.monotonic() - started) * 1000


def game_quit(game, assets, cores):
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        script = os.path.join(scratch, "quit.txt")
        with open(script, "w") as f:
            f.write("frames 1\n")
        return quit_run(game_command(game, assets, scratch, script), "the game", scratch, cores)


def bare_quit(bare, assets, size, cores):
    width, height = wb.SIZES[size]
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        return quit_run([bare, assets, str(width), str(height), "quit"], "the bare program", scratch, cores)


def playthrough_script(scratch, paced):
    """The stage's playthrough with a mark before every line, with frames back to back unless paced."""
    path = os.path.join(scratch, "playthrough.txt")
    with open(PLAYTHROUGH) as f, open(path, "w") as out:
        if not paced:
            out.write("pace off\n")
        for number, line in enumerate(f, 1):
            if line.strip() and not line.strip().startswith("#"):
                out.write("mark line%d\n%s" % (number, line if line.endswith("\n") else line + "\n"))
        out.write("mark end\n")
    return path


def game_playthrough(game, assets, size, cores, paced):
    with open(PLAYTHROUGH) as f:
        lines = f.read().split("\n")
    with tempfile.TemporaryDirectory(prefix="kagi-perf-") as scratch:
        process, started, report = start_program(
            game_command(game, assets, scratch, playthrough_script(scratch, paced)), scratch, cores)
        resized = check_window(process, "Kagi", size, started, scratch)
        peak, _, _ = wait_for(process, "the playthrough", scratch, 600)
        frames, marks, _ = read_report(report)
    after_first, resize_max = after_resize(frames, resized)
    smooth = sum(1 for f in after_first if f[1] * 1000 <= FRAME_BUDGET_MS)
    counted = [i for i, f in enumerate(frames) if after_first and f[0] >= after_first[0][0]]
    slowest = max(counted, key=lambda i: frames[i][1]) if counted else 0
    slowest_mark = max((m for m in marks if m[1] <= slowest), key=lambda m: m[1], default=("", 0))[0]
    figures = {"playthrough peak": peak, "playthrough frames": len(frames), "resize max": resize_max,
               "pt max all": longest_ms(after_first), "pt smooth": smooth / max(1, len(after_first)),
               "pt worst all": "%s" % (lines[int(slowest_mark[4:]) - 1].strip() if slowest_mark.startswith("line")
                                       else slowest_mark)}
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


def numbers(values):
    return [v for v in values if isinstance(v, (int, float)) and v == v]


def median(values):
    values = numbers(values)
    return statistics.median(values) if values else float("nan")


def spread(values, unit, digits=1):
    """'median (least-most) unit' of the runs' values."""
    values = numbers(values)
    if not values:
        return "-"
    form = "%%.%df" % digits
    if len(values) == 1:
        return (form + " %s") % (values[0], unit)
    return (form + " (" + form + "-" + form + ") %s") % (statistics.median(values), min(values), max(values), unit)


def machine():
    cpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    model = next((l.split(":", 1)[1].strip() for l in cpu.splitlines() if l.startswith("Model name")), "?")
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2 ** 30
    return "%s, %d cores, %.0f GB" % (model, os.cpu_count(), memory)


def ops_text(found):
    return ", ".join("%d fill%s + %d cop%s + %d present%s" % (f, "" if f == 1 else "s", c, "y" if c == 1 else "ies",
                                                            p, "" if p == 1 else "s") for f, c, p in found) or "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3, help="rounds of the main scene walk and the other programs")
    parser.add_argument("--playthrough-runs", type=int, default=2, help="back-to-back playthroughs at each size")
    parser.add_argument("--paced-runs", type=int, default=1, help="paced playthroughs at each size")
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--display", default=wb.DISPLAY, help="the virtual X server's display (default %(default)s)")
    parser.add_argument("--sizes", default=",".join(wb.SIZES), help="window sizes measured (default %(default)s)")
    parser.add_argument("--results", default=RESULTS, help="the results file written (default bench/RESULTS.md)")
    args = parser.parse_args()
    wb.DISPLAY = args.display
    sizes = [size for size in args.sizes.split(",") if size]
    for size in sizes:
        if size not in wb.SIZES:
            fail("unknown size %s (known: %s)" % (size, ", ".join(wb.SIZES)))
    for tool in ("Xvfb", "xdotool", "taskset", "fc-match", "lscpu"):
        if shutil.which(tool) is None:
            fail("%s is missing: apt-get install xvfb xdotool util-linux fontconfig" % tool)
    game, bare, naive = (os.path.join(args.build, name) for name in ("kagi", "kagi_bare_sdl", "kagi_bare_naive"))
    for binary in (game, bare, naive, os.path.join(args.build, "TableBench")):
        if not os.path.exists(binary):
            fail("%s is missing: build first" % binary)
    font = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans CJK JP"], capture_output=True, text=True).stdout
    assets = os.path.join(ROOT, "assets")
    load_before = os.getloadavg()
    began = time.monotonic()
    date = time.strftime("%Y-%m-%d %H:%M %Z")

    runs = {}  # (program, size) -> [figures of each run]

    def add(program, size, figures):
        runs.setdefault((program, size), []).append(figures)

    for size in sizes:
        xvfb = start_display(size)
        try:
            for _ in range(args.runs):  # in turn: game, bare, naive, floors, the start-to-exit runs
                add("game", size, game_main_scene(game, assets, size, args.cores))
                add("bare", size, bare_main_scene(bare, assets, size, args.cores))
                add("naive", size, naive_run(naive, assets, font, size, args.cores))
                add("floor present", size, floor_run(bare, assets, size, args.cores, "floor-present"))
                add("floor copy", size, floor_run(bare, assets, size, args.cores, "floor-copy"))
                add("game quit", size, {"ms": game_quit(game, assets, args.cores)})
                add("bare quit", size, {"ms": bare_quit(bare, assets, size, args.cores)})
            for _ in range(args.playthrough_runs):
                add("playthrough pace off", size, game_playthrough(game, assets, size, args.cores, False))
            for _ in range(args.paced_runs):
                add("playthrough paced", size, game_playthrough(game, assets, size, args.cores, True))
        finally:
            xvfb.terminate()
            xvfb.wait(10)
    tables = table_bench(args.build)
    load_after = os.getloadavg()

    def values(program, size, key):
        return [r.get(key, float("nan")) for r in runs.get((program, size), [])]

    def m(program, size, key):
        return median(values(program, size, key))

    rows = []  # (figure, game, careful bare, naive, floor, ratio, goal, holds)

    def versus(figure, size, key, unit, goal_ratio, naive_key=None, floor=None, digits=1):
        game_value, bare_value = m("game", size, key), m("bare", size, key)
        ratio = game_value / bare_value if bare_value else float("nan")
        rows.append((figure, spread(values("game", size, key), unit, digits),
                     spread(values("bare", size, key), unit, digits),
                     spread(values("naive", size, naive_key), unit, digits) if naive_key else "-",
                     spread(values("floor " + floor, size, "cpu"), unit, 2) if floor else "-",
                     "%.2fx" % ratio, "<= %.1fx bare" % goal_ratio, ratio <= goal_ratio))

    def alone(figure, program, size, key, unit, goal, goal_text, at_least=False, digits=1, bare_key=None,
              floor=None):
        value = m(program, size, key)
        holds = None if goal is None else value >= goal if at_least else value <= goal
        rows.append((figure, spread(values(program, size, key), unit, digits),
                     spread(values("bare", size, bare_key), unit, digits) if bare_key else "-", "-",
                     spread(values("floor " + floor, size, "cpu"), unit, 2) if floor else "-", "-", goal_text,
                     holds))

    for size in sizes:
        alone("CPU/frame idle, main scene, %s" % size, "game", size, "idle cpu", "ms", IDLE_CPU_MS, "<= 0.2 ms",
              digits=2, bare_key="idle cpu", floor="present")
        versus("CPU/frame title fade, %s" % size, size, "title fade cpu", "ms", 1.2, "fade cpu", "copy", digits=2)
        versus("CPU/frame view fade (close-up cross-fade), %s" % size, size, "view fade cpu", "ms", 1.2, "fade cpu",
               "copy", digits=2)
        for kind in ("title", "view"):
            alone("fps on 2 cores, %s fade, %s" % (kind, size), "game", size, "%s fade fps" % kind, "fps", 59.0,
                  ">= 60 fps", at_least=True, digits=0, bare_key="%s fade fps" % kind)
    for size in sizes:
        versus("start to first present, %s" % size, size, "start", "ms", 1.1)
        rows.append(("whole process start to exit, %s" % size, spread(values("game quit", size, "ms"), "ms"),
                     spread(values("bare quit", size, "ms"), "ms"), "-", "-",
                     "%.2fx" % (m("game quit", size, "ms") / m("bare quit", size, "ms")), "<= 1.2x bare",
                     m("game quit", size, "ms") <= 1.2 * m("bare quit", size, "ms")))
        versus("peak memory, idle title, %s" % size, size, "title peak", "MB", 1.1)
        versus("peak memory, main scene entered, %s" % size, size, "main peak", "MB", 1.1)
    for size in sizes:
        alone("longest frame, main scene walk (once the window has its size), %s" % size, "game", size, "walk max",
              "ms", HITCH_MS, "<= 33 ms")
        alone("frame that takes the new window size (the window resized as a player drags it), %s" % size, "game",
              size, "resize max", "ms", None, "(shown, no goal)")
        alone("longest frame, labelled load, %s" % size, "game", size, "load max", "ms", HITCH_MS, "<= 33 ms")
        for label in ("turn step", "turn wall", "open close-up", "close close-up"):
            alone("longest frame, %s, %s" % (label, size), "game", size, "max " + label, "ms", HITCH_MS, "<= 33 ms")
    labels = ("turning walls", "opening close-ups", "closing close-ups", "closing item close-ups",
              "views changed by events", "item gets")
    for kind in ("pace off", "paced"):
        program = "playthrough " + kind
        for size in sizes:
            if not runs.get((program, size)):
                continue
            alone("longest frame, playthrough %s, every frame once the window has its size, %s" % (kind, size),
                  program, size, "pt max all", "ms", HITCH_MS, "<= 33 ms")
            rows.append(("frames within 16.7 ms, playthrough %s, %s" % (kind, size),
                         spread([100 * v for v in values(program, size, "pt smooth")], "%", 2), "-", "-", "-", "-",
                         ">= 99%", m(program, size, "pt smooth") >= SMOOTH_SHARE))
            for label in labels:
                count = m(program, size, "pt count " + label)
                alone("longest frame, playthrough %s, %s (%d), %s" % (kind, label, count, size), program, size,
                      "pt max " + label, "ms", HITCH_MS, "<= 33 ms")
    save = tables.get("BM_TableSave", float("nan"))
    rows.append(("table save, 10,000 rows, fsync'd", "%.2f ms" % save,
                 "%.2f ms plain write" % tables.get("BM_BaselineOfstreamWrite", float("nan")), "-", "-",
                 "%.2fx" % (save / tables.get("BM_BaselineOfstreamWrite", float("nan"))),
                 "<= 16.7 ms (a frame)", save <= FRAME_BUDGET_MS))
    for size in sizes:
        if runs.get(("playthrough pace off", size)):
            alone("peak memory, whole playthrough pace off, %s" % size, "playthrough pace off", size,
                  "playthrough peak", "MB", None, "(shown, no goal)")

    notes = []
    for size in sizes:
        bare_runs = runs.get(("bare", size), [])
        for key, what in (("ops idle", "an idle frame"), ("ops title fade", "a title fade frame"),
                          ("ops view fade", "a cross-fade frame")):
            found = sorted({o for r in bare_runs for o in r.get(key, [])})
            notes.append("careful bare at %s draws in %s: %s" % (size, what, ops_text(found)))
    for kind in ("pace off", "paced"):
        for size in sizes:
            found = runs.get(("playthrough " + kind, size), [])
            for r in found:
                if r.get("pt max all", 0.0) > HITCH_MS:
                    notes.append("playthrough %s at %s: longest frame %.0f ms, after the line `%s`" % (
                        kind, size, r["pt max all"], r["pt worst all"]))
            for label in labels:
                for r in found:
                    if r.get("pt max " + label, 0.0) > HITCH_MS:
                        notes.append("playthrough %s at %s, %s: %.0f ms at %s" % (
                            kind, size, label, r["pt max " + label], r.get("pt worst " + label)))

    held = sum(1 for row in rows if row[7])
    goals = sum(1 for row in rows if row[7] is not None)
    lines = ["# Benchmark results", "",
             "Written by `./benchmark` (bench/perf_bench.py); do not edit by hand.", "",
             "- date: %s" % date,
             "- machine: %s" % machine(),
             "- pinned to cores %s; %d rounds in turn (game, careful bare, naive, floors, start-to-exit runs), "
             "playthroughs: %d back to back and %d paced at each size; %.0f s" % (
                 args.cores, args.runs, args.playthrough_runs, args.paced_runs, time.monotonic() - began),
             "- load average (1 min) %.1f before, %.1f after" % (load_before[0], load_after[0]),
             "- goals held: %d of %d" % (held, goals), "",
             "Figures: median (least-most) of the runs. \"careful bare\" is bench/bare/BareSdl.cpp, \"naive\" "
             "bench/bare/NaiveSdl.cpp, \"floor\" a frame that only presents (idle rows) or makes one blended "
             "full-screen copy and presents (fade rows). Ratios are game / careful bare, of the medians.", "",
             "| figure | game | careful bare | naive | floor | ratio | goal | holds |",
             "|---|---|---|---|---|---|---|---|"]
    for row in rows:
        holds = "-" if row[7] is None else "yes" if row[7] else "**no**"
        lines.append("| %s | %s | %s | %s | %s | %s | %s | %s |" % (row[:7] + (holds,)))
    lines += ["", "What the careful bare program drew a frame (fills, copies, presents):", ""]
    lines += ["- " + note for note in notes]
    lines += ["", "Side by side (careful bare left, game right, 540x960): "
              "[title](bare_vs_game_title.png), [entry](bare_vs_game_entry.png), "
              "[close-up](bare_vs_game_close_up.png) (bench/screens.sh takes them again).", ""]
    text = "\n".join(lines)
    print(text)
    with open(args.results, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
