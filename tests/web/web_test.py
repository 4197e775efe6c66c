#!/usr/bin/python3
"""The game's web page tested in a real browser: Debian's Chromium, headless,
driven through its DevTools protocol (chromium-driver and python3-selenium),
as a phone (a 390 x 844 viewport at 3x, touch).

    tests/web/web_test.py [SITE]     SITE: the folder `tools/web/build_site.sh
                                     --with-scripts` printed (default
                                     build-web/site)

The site is served by a plain static server (python3's http.server, no
headers of its own). The stage's playthrough runs once, as a driver script
in the page (index.html?script=NAME) with its frames back to back; the
other tests play short scripts or touch the page as a player does. Ends with
the line "N passed, N failed".
"""

import gzip
import http.server
import json
import os
import pathlib
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-web" / "site").resolve()
BARE = SITE.parent / "bare"
SCRIPTS = ROOT / "tests" / "integration" / "scripts"
PHONE = {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True}
GAME_CANVAS = (1080, 1920)  # the game's canvas units

MAX_SITE_GZIP_BYTES = 6 * 1024 * 1024
MAX_TITLE_SECONDS = 2.0
# Frames of the playthrough (see its test): the goal for each, what a few may
# take on a machine busy with other work, and the title's first frame.
MAX_FRAME_SECONDS = 0.050
MAX_FRAMES_OVER = 8
MAX_SLOWEST_FRAME_SECONDS = 0.100
MAX_FIRST_FRAME_SECONDS = 0.200
MAX_SCREENSHOT_DIFFERENCE = 0.03


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A static file server on 127.0.0.1 for `folder`, on a free port."""

    def __init__(self, folder):
        handler = lambda *a, **k: QuietHandler(*a, directory=str(folder), **k)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """A fresh headless Chromium in phone emulation (its own empty profile,
    so its storage starts empty and lives until close)."""

    def __init__(self, device=PHONE, sound_needs_a_gesture=False):
        self.profile = tempfile.mkdtemp(prefix="kagi-web-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # Sound is let play from the start unless a test is about the gesture that starts it.
        autoplay = "document-user-activation-required" if sound_needs_a_gesture else "no-user-gesture-required"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--autoplay-policy=" + autoplay]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        for flag in flags:
            options.add_argument(flag)
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": device})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)

    def js(self, expression, *args):
        return self.driver.execute_script("return " + expression, *args)

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def open(self, url):
        self.driver.get(url)

    def wait_for(self, expression, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            value = self.js(expression)
            if value:
                return value
            failure = self.js("window.kagiFailure")
            if failure and "kagiFailure" not in expression:
                raise AssertionError("%s: the page failed (%s); log:\n%s" % (what, failure, self.log_tail()))
            time.sleep(0.1)
        raise AssertionError("%s: not within %s s; log:\n%s" % (what, seconds, self.log_tail()))

    def log(self):
        return self.js("window.kagiLog || []")

    def log_tail(self, n=30):
        return "\n".join(self.log()[-n:])

    def run_script(self, server, name, seconds, extra=""):
        """Plays scripts/NAME in the page; the log lines it printed."""
        self.open(server.url + "?script=" + name + extra)
        self.wait_for("window.kagiScriptResult !== undefined", seconds, name)
        result = self.js("window.kagiScriptResult")
        lines = self.log()
        if result != 0:
            raise AssertionError("%s ended with %r:\n%s" % (name, result, "\n".join(lines[-40:])))
        return lines

    def read_file(self, path):
        return self.js("(function(p){try{return FS.readFile(p,{encoding:'utf8'})}catch(e){return null}})(arguments[0])",
                       path)

    def canvas_png(self):
        """The canvas's backing store as PNG bytes."""
        import base64
        data = self.js("document.getElementById('canvas').toDataURL('image/png')")
        return base64.b64decode(data.split(",", 1)[1])

    def touch(self, x, y):
        """One finger tap at CSS pixel (x, y), as a phone's touch screen gives it."""
        point = [{"x": x, "y": y, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.08)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def shipped_files():
    """The files of the site players get (build_site.sh without --with-scripts)."""
    for path in sorted(SITE.rglob("*")):
        relative = path.relative_to(SITE)
        if path.is_file() and relative.parts[0] != "scripts" and not relative.name.startswith("kagi-driven."):
            yield path


def script_lines(name):
    return (SCRIPTS / name).read_text(encoding="utf-8").splitlines()


def first_part_lines():
    """The playthrough's first sections: until the first item is held (and saved)."""
    playthrough = script_lines("stage_playthrough.txt")
    cut = next(i for i, line in enumerate(playthrough) if line.startswith("expect ItemsView.ItemIds == [\""))
    return playthrough[: cut + 1] + ["wait 1", "print ItemsView.ItemIds"]


# For a test's browser: each change the program persists also notes the
# event and item tables as they are then, and the tables a save's journal
# in the folder holds (null without one), in window.kagiSaveTrace.
TRACE_SAVES = r"""
window.kagiSaveTrace = [];
(function () {
  var TABLES = ['Event', 'Item'];
  function read(name) {
    try { return FS.readFile('/saves/' + name, {encoding: 'utf8'}); } catch (e) { return null; }
  }
  // "kagi-journal 1\n", then per file "file NAME keep|skip SIZE\n" SIZE bytes "\n", then "end N\n".
  function journal() {
    var bytes;
    try { bytes = FS.readFile('/saves/Journal'); } catch (e) { return null; }
    var text = new TextDecoder(), files = {}, at = bytes.indexOf(10) + 1;
    for (;;) {
      var end = bytes.indexOf(10, at), head = text.decode(bytes.subarray(at, end)).split(' ');
      if (head[0] !== 'file') return files;
      var size = Number(head[3]);
      if (TABLES.indexOf(head[1]) >= 0) files[head[1]] = text.decode(bytes.subarray(end + 1, end + 1 + size));
      at = end + 1 + size + 1;
    }
  }
  var module;
  Object.defineProperty(window, 'Module', {configurable: true, get: function () { return module; },
    set: function (value) {
      module = value;  // set again by each script of the program (var Module = Module || {})
      var persist = value.kagiPersist;
      if (!persist || persist.traced) return;
      value.kagiPersist = function () {
        window.kagiSaveTrace.push([read('Event'), read('Item'), journal()]);
        persist();
      };
      value.kagiPersist.traced = true;
    }});
})();
"""


def write_script(name, lines):
    folder = SITE / "scripts"
    folder.mkdir(exist_ok=True)
    (folder / name).write_text("\n".join(lines) + "\n", encoding="utf-8")


def printed(lines, path):
    """The values `print PATH` wrote, in order."""
    values = []
    for line in lines:
        text = line.split("] ", 1)[-1] if line.startswith("[") else line
        if text.startswith(path + " = "):
            values.append(text[len(path) + 3:])
    return values


def canvas_point(css_width, css_height, x, y):
    """CSS pixel of canvas unit (x, y) of the letterboxed game canvas."""
    scale = min(css_width / GAME_CANVAS[0], css_height / GAME_CANVAS[1])
    left = (css_width - GAME_CANVAS[0] * scale) / 2
    top = (css_height - GAME_CANVAS[1] * scale) / 2
    return left + x * scale, top + y * scale


def mean_difference(png_a, png_b, size):
    """Mean absolute difference of two pictures scaled to `size`, 0..1."""
    from PIL import Image
    import io

    a = Image.open(io.BytesIO(png_a)).convert("RGB").resize(size, Image.BILINEAR)
    b = Image.open(io.BytesIO(png_b)).convert("RGB").resize(size, Image.BILINEAR)
    total = 0
    for pa, pb in zip(a.getdata(), b.getdata()):
        total += abs(pa[0] - pb[0]) + abs(pa[1] - pb[1]) + abs(pa[2] - pb[2])
    return total / (size[0] * size[1] * 3 * 255)


TITLE_DRAWN = """(function () {
  var c = document.getElementById('canvas');
  if (!c || c.width < 100) return 0;
  var g = c.getContext('2d');
  if (!g) return 0;
  var d = g.getImageData(0, 0, c.width, c.height).data, lit = 0, n = 0;
  for (var i = 0; i < d.length; i += 4 * 997) { n++; if (d[i] + d[i + 1] + d[i + 2] > 60) lit++; }
  return lit > n * 0.5 ? performance.now() : 0;
})()"""


class Tests:
    def __init__(self, server):
        self.server = server

    # --- size and start --------------------------------------------------

    def test_site_size(self):
        """The site players get: without the driver's scripts and the
        program built to play them."""
        total = 0
        for path in shipped_files():
            total += len(gzip.compress(path.read_bytes(), 9))
        print("  site, gzip-compressed: %.2f MB (kagi.wasm %.2f MB)"
              % (total / 1e6, len(gzip.compress((SITE / "kagi.wasm").read_bytes(), 9)) / 1e6))
        assert total <= MAX_SITE_GZIP_BYTES, "the site is %d bytes gzip-compressed" % total
        # The shipped program has no Asyncify (only the driven one needs it).
        assert b"_asyncify_start_unwind" not in (SITE / "kagi.js").read_bytes()
        assert b"_asyncify_start_unwind" in (SITE / "kagi-driven.js").read_bytes()

    def test_the_font_subset_holds_every_character_the_game_shows(self):
        font = SITE.parent / "stage" / "Fonts" / "kagi-ja.otf"
        check = [sys.executable, str(ROOT / "tools" / "web" / "site_text.py")]
        run = subprocess.run(check + [str(ROOT), str(font)], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        # A stage text with a character the subset lacks fails the check, naming it and where it is.
        with tempfile.TemporaryDirectory() as work:
            root = pathlib.Path(work)
            (root / "assets" / "Data").mkdir(parents=True)
            (root / "src").mkdir()
            (root / "assets" / "Scenes").mkdir()
            (root / "assets" / "Scenes" / "Extra.json").write_text(json.dumps({"text": "鬱蒼"}), encoding="utf-8")
            run = subprocess.run(check + [str(root), str(font)], capture_output=True, text=True)
            assert run.returncode == 1, run.stderr
            assert "U+9B31" in run.stderr and "Extra.json" in run.stderr, run.stderr

    def test_title_within_two_seconds(self):
        figures = {}
        for name, url in (("game", self.server.url), ("bare SDL2", self.bare.url)):
            browser = Browser()
            try:
                browser.open(url)
                figures[name] = browser.wait_for(TITLE_DRAWN, 20, "the first picture of " + name) / 1000.0
            finally:
                browser.close()
        print("  first picture after navigation: game %.2f s, bare SDL2 program %.2f s"
              % (figures["game"], figures["bare SDL2"]))
        assert figures["game"] <= MAX_TITLE_SECONDS, "the title took %.2f s" % figures["game"]

    # --- the whole stage -----------------------------------------------------

    def test_stage_playthrough_in_the_page(self):
        browser = Browser()
        try:
            start = time.time()
            browser.run_script(self.server, "stage_playthrough.txt", 1500, "&frames=1")
            report = browser.read_file("/tmp/frames.txt") or ""
            (SITE.parent / "frames.txt").write_text(report)
            works = [float(line.split()[1]) for line in report.splitlines() if line and not line.startswith("#")]
            assert works, "no frame report"
            print("  %d frames in %.0f s, first %.1f ms, longest of the others %.1f ms"
                  % (len(works), time.time() - start, 1000 * works[0], 1000 * max(works[1:])))
            # The first frame is the first time the browser runs most of the
            # program (it compiles WebAssembly a function at a time, at its
            # first call): the components' Start, the font opened, every
            # text laid out and drawn, the first picture presented. Nothing
            # moves on the page before it (the loading text shows).
            assert works[0] <= MAX_FIRST_FRAME_SECONDS, "the first frame took %.1f ms" % (1000 * works[0])
            # On a quiet machine no other frame takes over 50 ms; on a busy
            # one a few do (the first frame of a scene or panel most often).
            slow = [(n + 1, round(1000 * w, 1)) for n, w in enumerate(works) if n > 0 and w > MAX_FRAME_SECONDS]
            print("  frames over %d ms (frame, ms): %s" % (MAX_FRAME_SECONDS * 1000, slow))
            assert len(slow) <= MAX_FRAMES_OVER, "%d frames over %d ms" % (len(slow), MAX_FRAME_SECONDS * 1000)
            assert max(works[1:]) <= MAX_SLOWEST_FRAME_SECONDS, "a frame took %.1f ms" % (1000 * max(works[1:]))
            errors = [line for line in browser.log() if "[error]" in line or "[warning]" in line
                      and "accelerated renderer" not in line]
            assert not errors, "\n".join(errors)
        finally:
            browser.close()

    # --- saves -----------------------------------------------------------

    def test_reload_and_continue(self):
        """A game saved in the page, the page loaded again, Continue: the same game."""
        write_script("web_first_part.txt", first_part_lines())
        resume = script_lines("continue_from_title.txt")
        # Continue enters at the wall this first part left, not the one quit_midway.txt leaves: the
        # lines that check and turn from that wall are left out.
        skipped = ("print Shelf", "expect ViewController.CurrentView", "press ClickRightButton")
        write_script("web_continue.txt", [l for l in resume if not l.startswith(skipped)])
        browser = Browser()
        try:
            before = browser.run_script(self.server, "web_first_part.txt", 600)
            held = printed(before, "ItemsView.ItemIds")
            assert held and held[-1] != "[]", "no item held after the first part:\n" + "\n".join(before[-20:])
            browser.wait_for("window.kagiStorage.pending === 0 && !window.kagiStorage.syncing", 10, "the save")
            after = browser.run_script(self.server, "web_continue.txt", 300)
            assert printed(after, "ItemsView.ItemIds") == held[-1:], (held, printed(after, "ItemsView.ItemIds"))
            events = browser.read_file("/saves/Event")
            assert events and ",True" in events, events
            # Saved more than once: the previous table kept as its backup, by a
            # copy (the browser's file system has no hard links).
            names = browser.js("FS.readdir('/saves')")
            assert "Event.bak" in names, names
            assert not [n for n in names if "kagi-tmp" in n], names
        finally:
            browser.close()

    def test_settings_kept_across_a_reload(self):
        write_script("web_settings_check.txt", [
            "wait 0.5",
            "expect SoundManager.MusicVolume == 0.5",
            "expect-file Settings contains \"1,False,0.5\"",
        ])
        browser = Browser()
        try:
            browser.run_script(self.server, "settings_saved.txt", 300)
            browser.wait_for("window.kagiStorage.pending === 0 && !window.kagiStorage.syncing", 10, "the save")
            browser.run_script(self.server, "web_settings_check.txt", 120)
        finally:
            browser.close()

    def test_a_reload_in_the_middle_of_saves(self):
        """A reload at any moment of a save leaves the event and item tables
        as one save left them both: the one before it or the one it made
        (the journal of a save cut short is finished at the next start),
        never one table of each, damaged or kept aside."""
        write_script("web_first_part.txt", first_part_lines())
        browser = Browser()
        try:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=TRACE_SAVES)
            browser.run_script(self.server, "web_first_part.txt", 600)
            browser.wait_for("window.kagiStorage.pending === 0 && !window.kagiStorage.syncing", 10, "the save")
            trace = browser.js("window.kagiSaveTrace")
            final = (browser.read_file("/saves/Event"), browser.read_file("/saves/Item"))
            # The states saves leave: while no journal is in the folder, and
            # before and after each save (the tables as its journal appears,
            # and those with the journal's written over them).
            saved = {(None, None), final}
            saves = 0
            for n, (events, items, journal) in enumerate(trace):
                if journal is None:
                    saved.add((events, items))
                elif n == 0 or journal != trace[n - 1][2]:
                    saves += 1
                    saved.add((events, items))
                    saved.add((journal.get("Event", events), journal.get("Item", items)))
            assert saves >= 2, "too few saves to reload in: %s" % trace
            origin = self.server.url.rstrip("/")
            # Reloads after the 1st, ... persisted change of the folder: in
            # saves, between them, with the journal written or not yet removed.
            moments = sorted({max(1, round(len(trace) * k / 6)) for k in range(1, 6)})
            found = set()
            for moment in moments:
                browser.open("about:blank")  # the last page's storage closed, then emptied
                browser.cdp("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
                browser.open(self.server.url + "?script=web_first_part.txt")
                browser.wait_for("window.kagiSaveTrace.length >= %d" % moment, 300, "change %d" % moment)
                browser.open(self.server.url)  # at once, the sync of that change in flight
                browser.wait_for(TITLE_DRAWN, 30, "the title after the reload at change %d" % moment)
                tables = (browser.read_file("/saves/Event"), browser.read_file("/saves/Item"))
                assert tables in saved, "after the reload at change %d: %r is no saved state" % (moment, tables)
                found.add(tables)
                names = browser.js("FS.readdir('/saves')")
                assert not [n for n in names if ".corrupt" in n or n == "Journal"], names
                errors = [line for line in browser.log() if "[error]" in line]
                assert not errors, "\n".join(errors)
            print("  %d saves; reloads at changes %s of %d found %d of their %d states"
                  % (saves, moments, len(trace), len(found), len(saved)))
        finally:
            browser.close()

    def test_saves_download_and_load_back(self):
        browser = Browser()
        try:
            browser.run_script(self.server, "settings_saved.txt", 300)
            browser.wait_for("window.kagiStorage.pending === 0 && !window.kagiStorage.syncing", 10, "the save")
            saved = json.loads(browser.js("window.kagiSavesJson()"))
            assert "1,False,0.5" in saved["tables"]["Settings"], saved
        finally:
            browser.close()
        browser = Browser()  # another browser: empty storage
        try:
            browser.open(self.server.url)
            browser.wait_for("window.kagiStarted", 30, "the game")
            assert browser.js("window.kagiLoadSaves(arguments[0])", json.dumps(saved)) is True
            time.sleep(2)  # the page loads again
            browser.wait_for("window.kagiStarted", 30, "the game after loading the saves")
            assert "1,False,0.5" in (browser.read_file("/saves/Settings") or "")
            assert browser.js("window.kagiLoadSaves('not json')") is False
            assert "読み込めません" in browser.js("document.getElementById('message').textContent")
        finally:
            browser.close()

    # --- input and shape ---------------------------------------------------

    def test_a_touch_is_one_press(self):
        """A real touch on the title's share button shares once (the
        browser's emulated mouse click for it is not taken again)."""
        browser = Browser()
        try:
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            time.sleep(1.5)  # the title's fade-in
            x, y = canvas_point(PHONE["width"], PHONE["height"], 208, 1584)  # シェア
            browser.touch(x, y)
            time.sleep(1)
            assert browser.js("window.kagiShared || 0") == 1, browser.log_tail()
            assert browser.js("window.scrollY") == 0
        finally:
            browser.close()

    def test_sound_starts_with_the_first_tap(self):
        """Browsers hold sound back until a gesture: SDL's Web Audio context
        waits suspended at the title, and a tap (on the letterbox, which the
        game does not take) starts it, with the game's mixer feeding it."""
        browser = Browser(sound_needs_a_gesture=True)
        try:
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            time.sleep(0.5)
            audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"
            assert browser.js(audio) == "suspended", browser.js(audio)
            fed = "!!(Module.SDL2.audio && Module.SDL2.audio.currentOutputBuffer)"
            assert not browser.js(fed), "sound was fed before the gesture"
            browser.touch(40, 30)  # above the game (the letterbox), left of the page's buttons
            browser.wait_for(audio + " === 'running'", 5, "the sound after the tap")
            browser.wait_for(fed, 5, "the game's sound in the Web Audio context")
        finally:
            browser.close()

    def test_full_screen_toggle(self):
        """The page's button asks for full screen and gives it back; the
        canvas takes the size full screen gives. Headless Chromium grants
        full screen but its viewport is the whole screen already: the taller
        viewport a phone gets without its browser bars is emulated."""
        browser = Browser()
        try:
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            button = browser.js("(function () { var r = document.getElementById('fullscreen').getBoundingClientRect();"
                                " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            browser.touch(*button)
            browser.wait_for("document.fullscreenElement === document.documentElement", 5, "full screen")
            browser.cdp("Emulation.setDeviceMetricsOverride", width=390, height=900, deviceScaleFactor=3, mobile=True)
            ratio = browser.wait_for("window.innerHeight === 900 && window.devicePixelRatio", 5, "the taller viewport")
            browser.wait_for("canvas.width === %d && canvas.height === %d" % (round(390 * ratio), round(900 * ratio)),
                             5, "the canvas at the full screen's size")
            time.sleep(0.5)
            from PIL import Image
            import io
            shot = Image.open(io.BytesIO(browser.canvas_png())).convert("RGB")
            w, h = shot.size
            assert (w, h) == (round(390 * ratio), round(900 * ratio)), shot.size
            # Letterboxed again: black above and below the game, the game in the middle.
            assert sum(shot.getpixel((w // 2, 3))) < 30, shot.getpixel((w // 2, 3))
            assert sum(shot.getpixel((w // 2, h // 2))) > 60, shot.getpixel((w // 2, h // 2))
            browser.touch(*button)
            browser.wait_for("document.fullscreenElement === null", 5, "full screen left")
        finally:
            browser.close()

    def test_rotation_lays_the_canvas_out_again(self):
        browser = Browser()
        try:
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            browser.cdp("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3,
                        mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
            ratio = browser.wait_for("window.innerWidth === 844 && window.devicePixelRatio", 5, "the rotation")
            want = [round(844 * ratio), round(390 * ratio)]
            browser.wait_for("document.getElementById('canvas').width === %d && "
                             "document.getElementById('canvas').height === %d" % tuple(want), 5, "the new canvas")
            time.sleep(0.5)
            from PIL import Image
            import io
            shot = Image.open(io.BytesIO(browser.canvas_png())).convert("RGB")
            w, h = shot.size
            # Letterboxed: black at the sides, the game in the middle.
            assert sum(shot.getpixel((5, h // 2))) < 30, shot.getpixel((5, h // 2))
            assert sum(shot.getpixel((w // 2, h // 2))) > 60, shot.getpixel((w // 2, h // 2))
            shot.save(SITE.parent / "rotated.png")
        finally:
            browser.close()

    def test_browser_back_is_the_games_back_while_it_has_something_to_close(self):
        write_script("web_back.txt", [
            "wait 0.5", "press OnClickStart", "wait-until GameManager.EnablePlayerInput == true 8",
            "wait 2", "press-label \"閉じる\"", "wait 5", "tap-object TeacherDesk", "wait 2",
            "expect ViewController.CurrentView.DisplayName == \"教卓\"",
            "log web-back-now", "pace on",
            "wait-until ViewController.CurrentView.DisplayName == \"黒板\" 30",
            "log web-back-taken", "wait 30"])
        browser = Browser()
        try:
            browser.open(self.server.url + "?script=web_back.txt")
            browser.wait_for("(window.kagiLog || []).some(function (l) { return l.indexOf('web-back-now') >= 0; })",
                             120, "the close-up")
            here = browser.driver.current_url
            browser.driver.back()
            browser.wait_for("(window.kagiLog || []).some(function (l) { return l.indexOf('web-back-taken') >= 0; })",
                             20, "Back from the close-up")
            time.sleep(1)
            assert browser.driver.current_url == here, "the page was left"
        finally:
            browser.close()
        browser = Browser()
        try:
            browser.open("about:blank")
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            browser.driver.back()  # the title has nothing to close: the browser goes back
            end = time.time() + 10
            while time.time() < end and browser.driver.current_url != "about:blank":
                time.sleep(0.2)
            assert browser.driver.current_url == "about:blank", browser.driver.current_url
        finally:
            browser.close()

    # --- failures ------------------------------------------------------------

    def test_no_webassembly_shows_a_message(self):
        browser = Browser()
        try:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly;")
            browser.open(self.server.url)
            browser.wait_for("window.kagiFailure === 'noWasm'", 10, "the message")
            assert "WebAssembly" in browser.js("document.getElementById('message').textContent")
        finally:
            browser.close()

    def test_refused_storage_shows_a_message_and_the_game_runs(self):
        browser = Browser()
        try:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=(
                "Object.defineProperty(window, 'indexedDB', {get: function () {"
                " throw new DOMException('refused', 'SecurityError'); }});"))
            browser.open(self.server.url)
            browser.wait_for(TITLE_DRAWN, 20, "the title")
            text = browser.js("document.getElementById('message').textContent")
            assert "保存できません" in text, text
        finally:
            browser.close()

    def test_a_failed_download_shows_a_message(self):
        browser = Browser()
        try:
            browser.cdp("Network.enable")
            browser.cdp("Network.setBlockedURLs", urls=["*kagi.data"])
            browser.open(self.server.url)
            browser.wait_for("window.kagiFailure", 20, "the message")
            assert "読み込めませんでした" in browser.js("document.getElementById('message').textContent")
        finally:
            browser.close()

    # --- pictures ------------------------------------------------------------

    def test_screenshots_match_the_native_game(self):
        """The title, a room and a close-up drawn in the page and by the
        native game headless at the same canvas size with the same font."""
        native = ROOT / "build" / "kagi"
        if not native.exists():
            raise AssertionError("the native game is not built (./test builds it)")
        width, height = 390 * 2, 844 * 2
        shots = {"title": ["wait 1.5"],
                 "room": ["wait 0.5", "press OnClickStart", "wait-until GameManager.EnablePlayerInput == true 8",
                          "wait 2", "press-label \"閉じる\"", "wait 5"],
                 "closeup": ["wait 0.5", "press OnClickStart", "wait-until GameManager.EnablePlayerInput == true 8",
                             "wait 2", "press-label \"閉じる\"", "wait 5", "tap-object TeacherDesk", "wait 2"]}
        font = SITE.parent / "stage" / "Fonts" / "kagi-ja.otf"
        device = dict(PHONE, pixelRatio=2.0)
        worst = 0.0
        for name, lines in shots.items():
            # The page's canvas is taken while the script waits (it goes with the program's end).
            write_script("web_shot_%s.txt" % name, lines + ["log web-shot-ready", "pace on", "wait 30"])
            with tempfile.TemporaryDirectory() as work:
                script = pathlib.Path(work) / "shot.txt"
                script.write_text("\n".join(["window %d %d" % (width, height)] + lines) + "\n", encoding="utf-8")
                out = pathlib.Path(work) / "native.png"
                env = dict(os.environ, KAGI_FONT=str(font), XDG_DATA_HOME=work, SDL_AUDIODRIVER="dummy")
                run = subprocess.run([str(native), "--headless", "--resources", str(ROOT / "assets"),
                                      "--data-dir", work + "/data", "--script", str(script),
                                      "--screenshot", str(out)], env=env, capture_output=True, text=True)
                assert run.returncode == 0, run.stdout + run.stderr
                native_png = out.read_bytes()
            browser = Browser(device)
            try:
                browser.open(self.server.url + "?script=web_shot_%s.txt" % name)
                browser.wait_for("(window.kagiLog || []).some(function (l) { return l.indexOf('web-shot-ready') >= 0; })",
                                 120, "the picture " + name)
                page_png = browser.canvas_png()
            finally:
                browser.close()
            (SITE.parent / ("shot_%s_page.png" % name)).write_bytes(page_png)
            (SITE.parent / ("shot_%s_native.png" % name)).write_bytes(native_png)
            difference = mean_difference(page_png, native_png, (width // 2, height // 2))
            print("  %s: mean difference %.2f%%" % (name, 100 * difference))
            worst = max(worst, difference)
        assert worst <= MAX_SCREENSHOT_DIFFERENCE, "%.2f%%" % (100 * worst)


def main():
    if not (SITE / "index.html").exists():
        print("no site at %s: run tools/web/build_site.sh --with-scripts" % SITE)
        return 2
    server = Server(SITE)
    bare = Server(BARE) if BARE.exists() else server
    tests = Tests(server)
    tests.bare = bare
    names = [n for n in dir(Tests) if n.startswith("test_")]
    wanted = os.environ.get("KAGI_WEB_TESTS", "").split(",")
    if wanted != [""]:
        names = [n for n in names if any(w in n for w in wanted)]
    passed = failed = 0
    for name in names:
        start = time.time()
        try:
            getattr(tests, name)()
            passed += 1
            print("PASS %s (%.1f s)" % (name, time.time() - start), flush=True)
        except Exception:
            failed += 1
            print("FAIL %s (%.1f s)" % (name, time.time() - start), flush=True)
            traceback.print_exc()
    server.close()
    if bare is not server:
        bare.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
