// Starts the game: checks for WebGL, shows the loading bar while the files
// download, then hands the page to the game's script (its hashed name is on
// this script's tag, with the wasm's and the data's). The game places the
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

  // Once the game runs, so that the worker's copies come from the browser's
  // cache rather than a second download; each visit asks for a new build.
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
  const hashed = {"silkora.wasm": files.wasm, "silkora.data": files.data};

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    locateFile(path) { return hashed[path] || path; },
    setStatus(status) {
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
      keepForOffline();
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

  const script = document.createElement("script");
  script.src = files.game;
  script.async = true;
  script.onerror = () => say("Silkora could not be loaded. Check the connection and reload the page.");
  document.body.appendChild(script);
})();
