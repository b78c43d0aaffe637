// Starts the game: checks for WebGL, picks the frame size, shows the loading
// bar while the assets download, then hands the page to silkora.js.
(function () {
  const stage = document.getElementById("stage");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const message = document.getElementById("message");

  function say(words) {
    loading.hidden = true;
    message.textContent = words;
    message.hidden = false;
  }

  const probe = document.createElement("canvas");
  if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl"))) {
    say("Silkora needs WebGL, which this browser does not offer or has switched off. " +
        "Try another browser, or play Silkora on a phone or tablet.");
    window.silkoraState = {scene: null, error: "no-webgl"};
    return;
  }

  // The device frame the game sees: ?size=WxH, else the window's height at a
  // 3:4 portrait aspect, in device pixels (at most 2048 high).
  function frameSize() {
    const m = /[?&]size=(\d+)x(\d+)/.exec(location.search);
    if (m) return [+m[1], +m[2]];
    const dpr = window.devicePixelRatio || 1;
    const cssHeight = Math.min(window.innerHeight, window.innerWidth / 0.75);
    const h = Math.max(480, Math.min(2048, Math.round(cssHeight * dpr)));
    return [Math.round(h * 0.75), h];
  }
  const [width, height] = frameSize();
  stage.style.setProperty("--aspect", String(width / height));

  window.silkoraState = {scene: null, frames: 0, width, height, startMs: performance.now()};

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: ["--size", width + "x" + height],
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
      window.silkoraState.runningMs = performance.now();
      document.getElementById("canvas").focus();
    }],
    onGameEnded() { say("Thanks for playing! Reload the page to play again."); },
    onAbort(what) { say("Silkora could not start (" + what + ")."); window.silkoraState.error = String(what); },
    print(line) { console.log(line); },
    printErr(line) { console.warn(line); },
  };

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
  script.src = "silkora.js";
  script.async = true;
  script.onerror = () => say("Silkora could not be loaded. Check the connection and reload the page.");
  document.body.appendChild(script);
})();
