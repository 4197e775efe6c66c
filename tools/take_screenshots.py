#!/usr/bin/env python3
"""Takes the README's screenshots (docs/screenshots/*.png) with the headless
runner: it plays tests/integration/scripts/stage_playthrough.txt in a
432 x 768 window with `screenshot` lines slipped in after the lines named in
SHOTS below, so the pictures follow the stage as the playthrough does.

Run by hand after a change to the look of the game, from the top folder,
with the game built (build/kagi):  python3 tools/take_screenshots.py
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, ".."))
PLAYTHROUGH = os.path.join(TOP, "tests", "integration", "scripts", "stage_playthrough.txt")
OUT = os.path.join(TOP, "docs", "screenshots")
WINDOW = (432, 768)  # pixels; the canvas's 9:16, a phone held upright

# The hint button pressed, its video watched, the hint shown.
HINT = ["press ClickHint", "wait 0.2", 'press-label "はい"', "wait 1.5", "expect-ad rewarded", "wait 5.5",
        "ad-close", "wait 0.3"]
HINT_CLOSE = ["key Escape", "wait 0.2"]  # the nudge's last button, 閉じる

# (line of the playthrough to follow, occurrence of it (1 = first), lines
# played after it, name of the picture taken after those lines).
SHOTS = [
    ("wait 0.5", 1, ["wait 2.5"], "title"),
    ("# The corridor door is locked.", 1, [], "classroom1"),
    ('expect ViewController.CurrentView.DisplayName == "本棚"', 1, [], "riddle_bookshelf"),
    ("# The connecting door: the tag in its first hollow.", 1, [], "item_bar"),
    ("# The weekday lock of the teacher's desk: Wednesday, Monday, Friday; the chalk.", 1, HINT, "hint"),
    ("# The chalk traces the faded message board.", 1, [], "classroom2"),
    ('expect Message:Text.text contains "鍵"', 1, ["wait 1"], "ending"),
]
AFTER_SHOT = {"hint": HINT_CLOSE}


def script():
    lines = open(PLAYTHROUGH, encoding="utf-8").read().split("\n")
    out = ["window %d %d" % WINDOW]
    seen = {}
    for line in lines:
        out.append(line)
        seen[line] = seen.get(line, 0) + 1
        for anchor, occurrence, extra, name in SHOTS:
            if line == anchor and seen[line] == occurrence:
                out += extra + ["screenshot " + os.path.join(OUT, name + ".png")] + AFTER_SHOT.get(name, [])
    missing = [name for anchor, _, _, name in SHOTS if anchor not in seen]
    if missing:
        sys.exit("the playthrough no longer has the lines of: " + ", ".join(missing) + "; mend SHOTS")
    return "\n".join(out) + "\n"


def main():
    binary = os.path.join(TOP, "build", "kagi")
    if not os.path.exists(binary):
        sys.exit("build the game first (./play or ./test): no build/kagi")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        path = os.path.join(data, "screenshots.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script())
        env = dict(os.environ, XDG_DATA_HOME=data, SDL_AUDIODRIVER="dummy")
        run = subprocess.run([binary, "--headless", "--resources", os.path.join(TOP, "assets"),
                              "--data-dir", os.path.join(data, "kagi"), "--script", path],
                             env=env, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(run.stdout + run.stderr)
    for _, _, _, name in SHOTS:
        print(os.path.relpath(os.path.join(OUT, name + ".png"), TOP))


if __name__ == "__main__":
    main()
