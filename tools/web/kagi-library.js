// The program's calls into its page (tools/web/page/kagi-page.js), linked
// into kagi.js. They also pull in the runtime functions that SDL's own
// browser code calls without declaring them.
mergeInto(LibraryManager.library, {
  kagi_page_persist__deps: ['$autoResumeAudioContext', '$dynCall'],
  kagi_page_persist: function () {
    if (Module.kagiPersist) Module.kagiPersist();
  },
  kagi_page_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  kagi_page_share: function (text) {
    if (Module.kagiShare) Module.kagiShare(UTF8ToString(text));
  },
  // fsync of a file in the data folder: nothing to do, the folder is in
  // memory and the page saves it to IndexedDB after each change (kagiPersist).
  // (With Asyncify, emscripten's own would sync the whole folder to
  // IndexedDB at every fsync and wait for it inside the frame.)
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return 0;
  },
  kagi_page_script_ended: function (code) {
    if (Module.kagiScriptEnded) Module.kagiScriptEnded(code);
  },
});
