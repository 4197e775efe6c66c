// The page around the game: starts the program (kagi.js, kagi.wasm) with its
// data (kagi-data.js, kagi.data), keeps the saves in the browser's storage,
// lays the canvas over the whole viewport, takes touches as one pointer,
// maps the browser's back to the game's Back, and tells the player in
// Japanese when something keeps the game from running.
//
// URL parameters (the browser tests): script=NAME plays scripts/NAME with
// the driver, frames back to back, in the program built for that
// (kagi-driven.js, only on a site built with the driver's scripts) (the page shows kagiScriptResult when it
// ends); frames=1 writes a line per frame to /tmp/frames.txt.
(function () {
  "use strict";

  var MESSAGES = {
    noWasm: "このブラウザーは WebAssembly に対応していないため、ゲームを遊べません。" +
      "新しいバージョンの Chrome・Safari・Firefox などでお試しください。",
    noStorage: "このブラウザーではセーブデータを保存できません（プライベートモードなど）。" +
      "遊ぶことはできますが、ページを閉じると進行状況は失われます。",
    download: "ゲームのデータを読み込めませんでした。通信環境を確かめて、ページを再読み込みしてください。",
    crashed: "問題が起きたため、ゲームを続けられません。ページを再読み込みしてください。",
    badSaves: "このファイルはセーブデータとして読み込めませんでした。",
    savesLoaded: "セーブデータを読み込みました。",
  };
  // The backing store of the canvas: at most MAX_PIXEL_RATIO pixels per CSS
  // pixel (text stays sharp at 2x; every pixel more costs the software
  // renderer's frame) and at most MAX_CANVAS_PIXELS (a 1080 x 1920 screen);
  // the browser scales it to the device's pixels.
  var MAX_PIXEL_RATIO = 2;
  var MAX_CANVAS_PIXELS = 1080 * 1920;
  var SAVES = "/saves";
  var SAVED_TABLES = ["Event", "Item", "Settings"];

  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById("canvas");
  var messageBox = document.getElementById("message");
  var loading = document.getElementById("loading");
  var started = false;

  function showMessage(text, banner) {
    messageBox.textContent = text;
    messageBox.className = banner ? "banner" : "";
    messageBox.hidden = false;
    if (!banner) loading.hidden = true;
  }
  window.kagiShowMessage = showMessage;

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" ||
      params.get("nowasm") === "1") {
    showMessage(MESSAGES.noWasm);
    window.kagiFailure = "noWasm";
    return;
  }

  // Sharp enough, yet never more pixels than a large phone screen.
  var realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get: function () {
      var ratio = Math.min(realRatio, MAX_PIXEL_RATIO);
      var cssPixels = Math.max(1, window.innerWidth * window.innerHeight);
      return Math.max(1, Math.min(ratio, Math.sqrt(MAX_CANVAS_PIXELS / cssPixels)));
    },
  });

  // --- saves --------------------------------------------------------------

  var storage = { ok: true, syncing: false, again: false, pending: 0, synced: 0 };
  window.kagiStorage = storage;

  // Writes the folder to IndexedDB as it is at one moment between two
  // frames: the list of its files and their bytes are read in the same task
  // (emscripten's FS.syncfs lists the files when called, from inside the
  // frame that saves, and reads them only later: a file gone meanwhile,
  // such as a save's journal, failed the sync, and one written meanwhile
  // was left out of it). A save is written whole within a frame, so the
  // event and item tables go to IndexedDB both from the same save, in one
  // transaction.
  function writeFolder(callback) {
    var mount = FS.lookupPath(SAVES).node.mount;
    IDBFS.getRemoteSet(mount, function (error, remote) {
      if (error) return callback(error);
      IDBFS.getLocalSet(mount, function (error, local) {
        if (error) return callback(error);
        IDBFS.reconcile(local, remote, callback);
      });
    });
  }

  function sync() {
    storage.syncing = true;
    storage.again = false;
    var covered = storage.pending;
    writeFolder(function (error) {
      storage.syncing = false;
      if (error) {
        if (storage.ok) showMessage(MESSAGES.noStorage, true);
        storage.ok = false;
      } else {
        storage.synced += covered;
        storage.pending -= covered;
      }
      if (storage.again) sync();
    });
  }

  // Called by the program after each change to its data folder: the change
  // counts as saved once the sync that covers it has finished. One sync runs
  // at a time; changes made meanwhile are taken by the next.
  function persist() {
    storage.pending += 1;
    if (!storage.ok) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    sync();
  }

  function mountSaves() {
    FS.mkdir(SAVES);
    try {
      FS.mount(IDBFS, {}, SAVES);
    } catch (e) {
      storage.ok = false;
      showMessage(MESSAGES.noStorage, true);
      return;
    }
    Module.addRunDependency("saves");
    var done = false;
    function ready(error) {
      if (done) return;
      done = true;
      if (error) {
        storage.ok = false;
        showMessage(MESSAGES.noStorage, true);
      }
      Module.removeRunDependency("saves");
    }
    try {
      FS.syncfs(true, ready);
    } catch (e) {
      ready(e);
    }
  }

  window.addEventListener("beforeunload", function (event) {
    if (storage.ok && (storage.pending > 0 || storage.syncing)) {
      event.preventDefault();
      event.returnValue = "";
    }
  });

  function savesAsJson() {
    var tables = {};
    SAVED_TABLES.forEach(function (name) {
      try {
        tables[name] = FS.readFile(SAVES + "/" + name, { encoding: "utf8" });
      } catch (e) {
        // never saved yet
      }
    });
    return JSON.stringify({ kagi: 1, tables: tables }, null, 1);
  }

  function downloadSaves() {
    var blob = new Blob([savesAsJson()], { type: "application/json" });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "kagi-saves.json";
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
  }

  // Writes the tables of a downloaded file over the saves, then starts the
  // page again so the game reads them from the start.
  function loadSaves(text) {
    var data;
    try {
      data = JSON.parse(text);
    } catch (e) {
      data = null;
    }
    if (!data || data.kagi !== 1 || typeof data.tables !== "object" || data.tables === null) {
      showMessage(MESSAGES.badSaves, true);
      return false;
    }
    var names = Object.keys(data.tables).filter(function (name) {
      return SAVED_TABLES.indexOf(name) >= 0 && typeof data.tables[name] === "string";
    });
    if (names.length === 0) {
      showMessage(MESSAGES.badSaves, true);
      return false;
    }
    names.forEach(function (name) {
      var temp = SAVES + "/." + name + ".kagi-tmp.load";
      FS.writeFile(temp, data.tables[name]);
      FS.rename(temp, SAVES + "/" + name);
    });
    writeFolder(function () {
      showMessage(MESSAGES.savesLoaded, true);
      window.location.reload();
    });
    return true;
  }
  window.kagiLoadSaves = loadSaves;
  window.kagiSavesJson = savesAsJson;

  document.getElementById("saves").addEventListener("click", function () {
    document.getElementById("saves-panel").hidden = false;
  });
  document.getElementById("saves-close").addEventListener("click", function () {
    document.getElementById("saves-panel").hidden = true;
  });
  document.getElementById("saves-download").addEventListener("click", downloadSaves);
  document.getElementById("saves-upload").addEventListener("change", function (event) {
    var file = event.target.files && event.target.files[0];
    if (!file) return;
    file.text().then(loadSaves);
  });

  // --- input and shape ------------------------------------------------------

  // A touch is one press: its default (the emulated mouse events, scrolling,
  // double-tap zoom) is stopped, so the game sees it once, as a finger.
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type) {
    canvas.addEventListener(type, function (event) {
      if (event.cancelable) event.preventDefault();
    }, { passive: false });
  });
  document.addEventListener("gesturestart", function (event) { event.preventDefault(); });
  document.addEventListener("dblclick", function (event) { event.preventDefault(); });

  document.getElementById("fullscreen").addEventListener("click", function () {
    var page = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (page.requestFullscreen) {
      page.requestFullscreen().catch(function () {});
    } else if (page.webkitRequestFullscreen) {
      page.webkitRequestFullscreen();
    }
  });
  if (!document.documentElement.requestFullscreen && !document.documentElement.webkitRequestFullscreen) {
    document.getElementById("fullscreen").hidden = true;
  }

  // Sound may start only after a gesture: the first tap or key resumes it.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown", "mousedown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  // The browser's back: offered to the game as Back (as Escape is). When the
  // game has nothing to close it is the browser's back as usual.
  var backTaken = 0;
  function offerBack() {
    var before = Module._kagi_web_back_taken ? Module._kagi_web_back_taken() : 0;
    var key = { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true };
    window.dispatchEvent(new KeyboardEvent("keydown", key));
    window.dispatchEvent(new KeyboardEvent("keyup", key));
    var frames = 0;
    (function check() {
      var now = Module._kagi_web_back_taken ? Module._kagi_web_back_taken() : 0;
      if (now !== before) {
        history.pushState({ kagi: true }, "");
        return;
      }
      if (++frames < 10) {
        requestAnimationFrame(check);
        return;
      }
      history.back();
    })();
  }
  function guardBack() {
    if (!history.state || !history.state.kagi) history.pushState({ kagi: true }, "");
    window.addEventListener("popstate", function () {
      if (started) offerBack();
    });
  }

  // The canvas covers the viewport (kagi.css) with a backing store of
  // devicePixelRatio pixels per CSS pixel; the game letterboxes itself in it.
  // Checked every display frame: SDL sets the canvas to CSS size on resizes.
  // The program opens its window at the size set here before it starts.
  function fit() {
    var ratio = window.devicePixelRatio;
    var width = Math.round(window.innerWidth * ratio), height = Math.round(window.innerHeight * ratio);
    if (canvas.width === width && canvas.height === height) return;
    if (!started) {
      canvas.width = width;
      canvas.height = height;
    } else if (Module._kagi_web_fit_window) {
      Module._kagi_web_fit_window(width, height);
    }
  }
  (function watch() {
    if (started) fit();
    requestAnimationFrame(watch);
  })();

  // --- the program ----------------------------------------------------------

  function fail(text) {
    if (window.kagiFailure) return;
    window.kagiFailure = text === MESSAGES.download ? "download" : "crashed";
    showMessage(text);
  }

  window.addEventListener("error", function (event) {
    var what = String((event && event.message) || "");
    fail(started ? MESSAGES.crashed : MESSAGES.download);
    console.error("kagi page: " + what);
  });
  window.addEventListener("unhandledrejection", function () {
    fail(started ? MESSAGES.crashed : MESSAGES.download);
  });

  var args = [];
  var script = params.get("script");
  window.kagiLog = [];

  function loadScript() {
    if (!script) return;
    if (!/^[A-Za-z0-9_.-]+$/.test(script)) {
      fail(MESSAGES.download);
      return;
    }
    Module.addRunDependency("script");
    fetch("scripts/" + script).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + script);
      return response.text();
    }).then(function (text) {
      // Frames back to back: as fast as the page can draw them.
      FS.writeFile("/tmp/script.txt", "pace off\n" + text);
      Module.removeRunDependency("script");
    }).catch(function () {
      fail(MESSAGES.download);
    });
    args.push("--script", "/tmp/script.txt");
  }

  function log(text) {
    window.kagiLog.push(text);
    if (window.kagiLog.length > 5000) window.kagiLog.shift();
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { log(text); console.log(text); },
    printErr: function (text) { log(text); console.warn(text); },
    locateFile: function (path) { return path; },
    preRun: [function () {
      if (params.get("frames") === "1") ENV.KAGI_FRAME_REPORT = "/tmp/frames.txt";
      fit();
      mountSaves();
      loadScript();
    }],
    onRuntimeInitialized: function () {
      started = true;
      window.kagiStarted = true;
      loading.hidden = true;
      guardBack();
    },
    onAbort: function () { fail(started ? MESSAGES.crashed : MESSAGES.download); },
    kagiPersist: persist,
    kagiScriptEnded: function (code) { window.kagiScriptResult = code; },
    kagiShare: function (text) {
      window.kagiShared = (window.kagiShared || 0) + 1;
      if (navigator.share) {
        navigator.share({ text: text }).catch(function () {});
      } else if (navigator.clipboard) {
        navigator.clipboard.writeText(text).catch(function () {});
      }
    },
  };
  window.Module = Module;

  function load(src, then) {
    var element = document.createElement("script");
    element.src = src;
    element.async = false;
    element.onerror = function () { fail(MESSAGES.download); };
    if (then) element.onload = then;
    document.body.appendChild(element);
  }
  load("kagi-data.js");
  load(script ? "kagi-driven.js" : "kagi.js");
})();
