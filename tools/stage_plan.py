#!/usr/bin/env python3
"""Where everything of the stage lies, as the art tools (tools/draw_*.py)
see it: read from the stage file (assets/Stages/houkago/stage.json, or the
stage file named by the environment variable KAGI_STAGE_FILE), the one
source the game builds its hot spots from as well, so that what a picture
shows and where a touch lands agree by construction. Running it checks the
layout. docs/stage-file.md describes the file.

VIEWS: list of views, each a dict
    name, room, kind ("main" or "closeup"), display (the name shown),
    picture (its file is assets/<picture>.png), size, mood, and
    things: list of dicts name, kind, rect (x, y, w, h), note,
        layer ("picture", "decor" or "sprite"; touch-only things are left
        out: nothing is drawn for them), spot, sprite
ITEMS: item id -> dict(name, look, pictures)
PARTS: picture -> dict(size, note): riddle parts the game places itself
RIDDLES: riddle name -> its record in the stage file (kind, dials, answer, ...)
DAYS, TIMETABLE, PICTURE_DIAL, PICTURE_ORDER: the painting facts of the file
C1, C2: the names of the first two rooms

Main views are 2700 wide on a 1080-wide screen: they scroll in three
steps showing x 0-1080, 810-1890 and 1620-2700. A thing that matters
(anything with a spot, a clue) lies inside one of the COLUMNS (clear of
the screen edges 810, 1080, 1620, 1890 by MARGIN) and clear of the arrow
buttons (ARROW_ZONES); every view keeps its things clear of the back
button (BACK_ZONE, and on a main view MAIN_BACK_ZONES). `check()` tests
all of this.
"""
import json
import os
import sys

STAGE_FILE = os.environ.get("KAGI_STAGE_FILE") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Stages", "houkago", "stage.json")

MAIN_SIZE = (2700, 1300)
CLOSEUP_SIZE = (1080, 1300)
MARGIN = 30
# Columns of a main view that never cross a screen edge at any scroll step.
COLUMNS = [(MARGIN, 810 - MARGIN), (810 + MARGIN, 1080 - MARGIN), (1080 + MARGIN, 1620 - MARGIN),
           (1620 + MARGIN, 1890 - MARGIN), (1890 + MARGIN, 2700 - MARGIN)]
# The left and right buttons (160 x 220, centred 90 from each screen edge,
# middle of the view) at the three scroll offsets 0, 810, 1620.
ARROW_ZONES = [(offset + x, 540, 160, 220) for offset in (0, 810, 1620) for x in (10, 910)]
# The back button: 220 x 140, centred 90 above the bottom of the screen; on
# a main view (the second classroom's walls lead back to the first) at each
# of the three scroll offsets.
BACK_ZONE = (430, 1140, 220, 140)
MAIN_BACK_ZONES = [(offset + 430, 1140, 220, 140) for offset in (0, 810, 1620)]

with open(STAGE_FILE, encoding="utf-8") as _f:
    STAGE = json.load(_f)


def _thing(t):
    layer = t.get("layer", "picture")
    return dict(name=t["name"], kind=t.get("kind", ""), rect=tuple(t["rect"]), note=t.get("note", ""), layer=layer,
                spot=layer != "decor" and t.get("spot", True), **({"sprite": t["sprite"]} if "sprite" in t else {}))


VIEWS = [dict(name=v["name"], room=r["name"], kind=v.get("kind", "closeup"), display=v.get("shown", ""),
              picture=v["picture"], size=MAIN_SIZE if v.get("kind") == "main" else CLOSEUP_SIZE, mood=v.get("mood", ""),
              things=[_thing(t) for t in v.get("things", []) if t.get("layer") != "touch"])
         for r in STAGE.get("rooms", []) for v in r.get("views", [])]
ITEMS = {i["id"]: dict(name=i["name"], look=i.get("look", ""), pictures=i.get("pictures", [i["id"]]))
         for i in STAGE.get("items", [])}
PARTS = {p["picture"]: dict(size=tuple(p["size"]), note=p.get("note", "")) for p in STAGE.get("parts", [])}
RIDDLES = {r["name"]: r for r in STAGE.get("riddles", [])}
_PAINTING = STAGE.get("painting", {})
DAYS = _PAINTING.get("days", "")
TIMETABLE = _PAINTING.get("timetable", [])
PICTURE_DIAL = [tuple(p) for p in _PAINTING.get("pictureDial", [])]
PICTURE_ORDER = _PAINTING.get("pictureOrder", [])
C1, C2 = ([r["name"] for r in STAGE.get("rooms", [])] + ["", ""])[:2]


def inside(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return bx <= ax and by <= ay and ax + aw <= bx + bw and ay + ah <= by + bh


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def problems():
    """Every breach of the layout rules, as lines naming the view and thing."""
    found = []
    names = set(v["name"] for v in VIEWS if v["kind"] == "closeup")
    if len(names) != sum(v["kind"] == "closeup" for v in VIEWS):
        found.append("two close-ups share a name")
    for v in VIEWS:
        w, h = v["size"]
        for t in v["things"]:
            where = "%s/%s: %s %s" % (v["room"], v["name"], t["name"], t["rect"])
            if t["name"] in names and t["layer"] != "decor":
                found.append(where + ": name used twice")
            names.add(t["name"])
            if not inside(t["rect"], (0, 0, w, h)):
                found.append(where + ": outside the picture")
            if t["layer"] == "decor":
                continue
            x, y, tw, th = t["rect"]
            if v["kind"] == "main":
                if not any(lo <= x and x + tw <= hi for lo, hi in COLUMNS):
                    found.append(where + ": crosses a screen edge at some scroll step")
                if any(overlaps(t["rect"], z) for z in ARROW_ZONES):
                    found.append(where + ": under an arrow button")
                if any(overlaps(t["rect"], z) for z in MAIN_BACK_ZONES):
                    found.append(where + ": under the back button")
            elif overlaps(t["rect"], BACK_ZONE):
                found.append(where + ": under the back button")
    return found


def check():
    """Exits with the list of problems, if any."""
    found = problems()
    if found:
        sys.exit("\n".join(found))


if __name__ == "__main__":
    check()
    print("%d views, %d things, %d items, %d parts: layout sound" %
          (len(VIEWS), sum(len(v["things"]) for v in VIEWS), len(ITEMS), len(PARTS)))
