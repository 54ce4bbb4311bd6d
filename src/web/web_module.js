// Runs inside the game's module, before main: the saved progress in the browser's
// storage, the browser's back as the game's back key, and the page being hidden.
(function () {
  const dataDir = "/data";
  let syncing = false, again = false;

  // Writes /data to IndexedDB; a write asked for while one runs follows it.
  function save() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn("tessera: cannot keep the progress in the browser", err);
      syncing = false;
      if (again) { again = false; save(); }
    });
  }
  let queued = false;
  function saveSoon() {
    if (queued) return;
    queued = true;
    setTimeout(function () { queued = false; save(); }, 0);
  }
  Module.tesseraSave = save;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("tessera-progress");
    FS.syncfs(true, function (err) {
      if (err) console.warn("tessera: cannot read the saved progress", err);
      removeRunDependency("tessera-progress");
    });
    // Every file the game keeps ends in a rename over the old one (or a removal); each
    // one is written through to the browser's storage at once.
    const rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      const result = rename.apply(FS, arguments);
      if (String(to).startsWith(dataDir + "/")) saveSoon();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(FS, arguments);
      if (String(path).startsWith(dataDir + "/")) saveSoon();
      return result;
    };
  });

  Module.tesseraShareAnswered = function (id, shared) { _tessera_share_answered(id, shared ? 1 : 0); };

  // One history entry of our own: the browser's back (and a phone's back gesture) comes
  // back here as the game's back key, and the entry is put back for the next one.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    history.pushState({tessera: true}, "");
    window.addEventListener("popstate", function () {
      _tessera_back();
      history.pushState({tessera: true}, "");
    });
    function hidden() {
      _tessera_page_hidden();
      save();
    }
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") hidden();
    });
    window.addEventListener("pagehide", hidden);
  });
})();
