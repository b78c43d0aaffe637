// Starts the game: checks for WebGL, shows the loading bar while the files
// download, then hands the page to the game's script (its hashed name is on
// this script's tag, with the wasm's; the asset packs are listed in the
// page). The first pack comes with the game, the others in the background;
// a screen that waits for one shows the loading bar again. The game places the
// canvas and sizes its buffer itself; ?size=WxH fixes the frame instead.
// Registers the service worker that keeps the game for offline visits. On
// a touch screen the first touch asks for full screen and a portrait lock,
// where the browser allows them. The browser's back button is the game's
// back key: it never leaves the game.
(function () {
  const files = document.currentScript.dataset;
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const message = document.getElementById("message");

  function say(words) {
    loading.hidden = true;
    message.textContent = words;
    message.hidden = false;
  }

  window.silkoraState = {scene: null, frames: 0, startMs: performance.now()};
  const state = window.silkoraState;

  // Once every pack is in, so that the worker's copies come from the
  // browser's cache rather than a second download; each visit asks for a
  // new build.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) { state.serviceWorker = "unavailable"; return; }
    navigator.serviceWorker.register("sw.js")
      .then((registration) => {
        state.serviceWorker = "registered";
        return registration.update();
      })
      .catch((e) => { state.serviceWorker = state.serviceWorker || "refused: " + e; });
  }

  const probe = document.createElement("canvas");
  if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl"))) {
    say("Silkora needs WebGL, which this browser does not offer or has switched off. " +
        "Try another browser, or play Silkora on a phone or tablet.");
    state.error = "no-webgl";
    return;
  }

  const args = [];
  const fixed = /[?&]size=(\d+x\d+)/.exec(location.search);
  if (fixed) args.push("--size", fixed[1]);
  const hashed = {"silkora.wasm": files.wasm};

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    locateFile(path) { return hashed[path] || path; },
    setStatus(status) {
      if (Module.calledRun) return;  // later packs: the wait for one shows its own bar
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
      if (m) {
        const done = Math.round(100 * +m[1] / Math.max(1, +m[2]));
        fill.style.width = done + "%";
        loading.setAttribute("aria-valuenow", String(done));
        text.textContent = "Loading… " + done + "%";
      } else if (status) {
        text.textContent = "Loading…";
      }
    },
    postRun: [() => {
      loading.hidden = true;
      state.runningMs = performance.now();
      document.getElementById("canvas").focus();
    }],
    onGameEnded() { say("Thanks for playing! Reload the page to play again."); },
    onAbort(what) { say("Silkora could not start (" + what + ")."); state.error = String(what); },
    print(line) { console.log(line); },
    printErr(line) { console.warn(line); },
  };

  // The first touch: full screen in portrait, where allowed (it needs the
  // touch's gesture; a refusal changes nothing).
  function firstTouch() {
    window.removeEventListener("touchend", firstTouch, true);
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) { state.fullscreen = "unavailable"; return; }
    state.fullscreen = "asked";
    root.requestFullscreen({navigationUI: "hide"})
      .then(() => {
        state.fullscreen = "granted";
        const o = screen.orientation;
        return o && o.lock ? o.lock("portrait").then(() => { state.orientation = "locked"; }) : null;
      })
      .catch((e) => { state.fullscreen = state.fullscreen === "granted" ? "granted" : "refused";
                      state.orientation = state.orientation || "not locked: " + e.name; });
  }
  window.addEventListener("touchend", firstTouch, true);

  // The browser's back: one entry of our own, put back each time it is
  // used (browsers accept it only after the user has touched the page).
  function guardHistory() {
    window.removeEventListener("pointerdown", guardHistory, true);
    window.removeEventListener("keydown", guardHistory, true);
    history.pushState({silkora: true}, "");
  }
  window.addEventListener("pointerdown", guardHistory, true);
  window.addEventListener("keydown", guardHistory, true);
  window.addEventListener("popstate", () => {
    history.pushState({silkora: true}, "");
    state.backs = (state.backs || 0) + 1;
    if (Module.calledRun && Module._silkora_back) Module._silkora_back();
  });

  // For tests and for pages that embed the game: take the WebGL context away
  // and give it back, as a browser does after a GPU reset.
  window.silkora = {
    loseContext() {
      const gl = Module.ctx;
      const ext = gl && gl.getExtension("WEBGL_lose_context");
      if (!ext) return false;
      if (Module._silkora_will_lose_context) Module._silkora_will_lose_context();
      ext.loseContext();
      window.silkora.restore = () => ext.restoreContext();
      return true;
    },
  };

  // ---- Asset packs ------------------------------------------------------
  // The first pack loads with the game; the others one at a time once it
  // runs, in the order of the table (a visit's order), a waited-for one
  // first. A pack counts as arrived when its marker file is in and every
  // pack before it has arrived too, so a screen finds what earlier ones
  // brought as well.
  const table = JSON.parse(document.getElementById("silkora-packs").textContent || "[]");
  for (const p of table) hashed[p.dataName] = p.data;
  const loaded = new Set();
  let current = null;     // the pack whose loader runs
  let wanted = null;      // the folder a screen waits for
  const fileWaiters = []; // [path, resolve] of sounds waiting for their pack
  state.packs = {arrived: [], bytes: 0};

  function holds(pack, path) {
    return pack.holds.some((e) => path === e || path.startsWith(e + "/") || e.startsWith(path + "/") ||
                                  path.replace(/\.[^./]*$/, "") === e);
  }
  function packOf(path) {
    path = String(path).replace(/^\/game\/Images\//, "").replace(/^\/+/, "");
    const i = table.findIndex((p) => holds(p, path));
    return i < 0 ? 0 : i;
  }
  function markerIn(name) {
    try { return FS.analyzePath("/game/.packs/" + name).exists; } catch (e) { return false; }
  }
  function arrivedUpTo(index) {
    for (let i = 0; i <= index; ++i) if (!loaded.has(table[i].name)) return false;
    return true;
  }
  function progressOf(pack) {
    const d = (Module.dataFileDownloads || {});
    for (const url in d) if (url.indexOf(pack.data) >= 0) return d[url].total ? d[url].loaded / d[url].total : 0;
    return 0;
  }
  function showWait() {
    if (!wanted) return;
    const i = packOf(wanted);
    let got = 0, all = 0;
    for (let k = 0; k <= i; ++k) {
      all += table[k].bytes;
      got += loaded.has(table[k].name) ? table[k].bytes : progressOf(table[k]) * table[k].bytes;
    }
    const done = Math.min(99, Math.round(100 * got / Math.max(1, all)));
    fill.style.width = done + "%";
    loading.setAttribute("aria-valuenow", String(done));
    text.textContent = "Loading… " + done + "%";
    loading.hidden = false;
  }
  function nextPack() {
    if (current) return;
    let i = table.findIndex((p) => !loaded.has(p.name));
    if (i < 0) { state.packs.all = performance.now(); keepForOffline(); return; }
    current = table[i];
    const script = document.createElement("script");
    script.src = current.js;
    let watch = 0;
    // A pack that did not come is asked for again a little later.
    script.onerror = () => {
      clearInterval(watch);
      state.packs.error = current.name;
      current = null;
      script.remove();
      setTimeout(nextPack, 2000);
    };
    document.body.appendChild(script);
    watch = setInterval(() => {
      if (wanted) showWait();
      if (!current || !markerIn(current.name)) return;
      clearInterval(watch);
      landed(current);
      current = null;
      nextPack();
    }, 50);
  }
  function landed(pack) {
    loaded.add(pack.name);
    state.packs.arrived.push(pack.name);
    state.packs.bytes += pack.bytes;
    for (let k = fileWaiters.length - 1; k >= 0; --k) {
      if (arrivedUpTo(packOf(fileWaiters[k][0]))) { fileWaiters[k][1](); fileWaiters.splice(k, 1); }
    }
  }

  Module.silkoraPacks = {
    table,
    arrived(folder) { return arrivedUpTo(packOf(folder)); },
    waitFor(folder, waiting) {
      wanted = waiting ? folder : null;
      state.packs.waitingFor = wanted;
      state.packs.waits = (state.packs.waits || 0) + (waiting ? 1 : 0);
      if (waiting) showWait();
      else loading.hidden = true;
    },
    // A promise for when the file's pack is in, or null when it is there
    // (or in no pack): music started before its pack arrives plays then.
    whenFileArrives(path) {
      const i = packOf(path);
      if (arrivedUpTo(i)) return null;
      return new Promise((resolve) => fileWaiters.push([path, resolve]));
    },
  };

  // The first pack and the game, in this order.
  function addScript(src, then) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;
    script.onerror = () => say("Silkora could not be loaded. Check the connection and reload the page.");
    if (then) script.onload = then;
    document.body.appendChild(script);
  }
  if (table.length) {
    current = table[0];
    addScript(table[0].js);
  }
  addScript(files.game);
  Module.postRun.push(() => {
    if (table.length && markerIn(table[0].name)) { landed(table[0]); current = null; }
    nextPack();
  });
})();
