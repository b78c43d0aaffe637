// The writable folder (/persist) lives in IndexedDB through emscripten's
// IDBFS. Before the game starts, the saved files are read in; afterwards,
// persist() hands changed files back. The settings store writes a new file
// and renames it over the old one, and IDBFS writes each hand-over in one
// IndexedDB transaction, so a closed tab keeps either the old settings or
// the new, never a mix. Without IndexedDB (private modes) the folder simply
// lasts as long as the page.
Module["preRun"] = [].concat(Module["preRun"] || [], [function () {
  const dir = "/persist";
  FS.mkdir(dir);
  let usable = typeof indexedDB !== "undefined";
  if (usable) {
    try { FS.mount(IDBFS, {}, dir); } catch (e) { usable = false; }
  }
  let lastStamp = "";
  let running = false, again = false;

  function stamp() {
    // Every file's name, size and time: a change in any of them is a change.
    const parts = [];
    (function walk(path) {
      for (const name of FS.readdir(path)) {
        if (name === "." || name === "..") continue;
        const full = path + "/" + name;
        const st = FS.stat(full);
        if (FS.isDir(st.mode)) walk(full);
        else parts.push(full + ":" + st.size + ":" + (+st.mtime));
      }
    })(dir);
    return parts.sort().join("|");
  }

  function sync() {
    if (running) { again = true; return; }
    running = true;
    const s = stamp();
    FS.syncfs(false, (err) => {
      running = false;
      if (err) console.warn("settings: could not save to IndexedDB:", err);
      else lastStamp = s;
      Module["silkoraStorage"].saves++;
      if (again) { again = false; sync(); }
    });
  }

  Module["silkoraStorage"] = {
    usable,
    saves: 0,
    persist(force) {
      if (!usable) return;
      if (force || stamp() !== lastStamp) sync();
    },
  };

  if (!usable) return;
  addRunDependency("silkora-persist");
  FS.syncfs(true, (err) => {
    if (err) console.warn("settings: could not read IndexedDB:", err);
    try { lastStamp = stamp(); } catch (e) {}
    removeRunDependency("silkora-persist");
  });
}]);
