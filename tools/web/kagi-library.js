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
  kagi_page_script_ended: function (code) {
    if (Module.kagiScriptEnded) Module.kagiScriptEnded(code);
  },
});
