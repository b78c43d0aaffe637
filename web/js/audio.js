// Sound through Web Audio, for WebAudioBackend. Files are read from the
// module's file system and decoded by the browser (WAV and MP3 alike), once
// each. Browsers keep an AudioContext suspended until the page is touched:
// the first touch, click or key resumes it; what plays before is silent but
// keeps its place (music started at launch is heard from the first touch).
Module["silkoraAudio"] = (function () {
  let context = null;
  const decoded = new Map();   // path -> Promise<AudioBuffer>
  const effects = new Map();   // id -> {source, gain, ended}
  let nextId = 1;
  let musicVolume = 1, effectsVolume = 1;
  let musicGain = null, effectsGain = null;
  const music = {path: null, loop: false, source: null, buffer: null, startedAt: 0, offset: 0,
                 playing: false, paused: false, serial: 0};

  function ctx() {
    if (context) return context;
    const Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return null;
    context = new Ctor();
    musicGain = context.createGain();
    musicGain.gain.value = musicVolume;
    musicGain.connect(context.destination);
    effectsGain = context.createGain();
    effectsGain.gain.value = effectsVolume;
    effectsGain.connect(context.destination);
    const unlock = () => { if (context.state === "suspended") context.resume(); };
    ["pointerdown", "touchend", "keydown"].forEach(
      (name) => window.addEventListener(name, unlock, {capture: true, passive: true}));
    return context;
  }

  // A file of a pack still on its way: music waits for it (and plays
  // then), an effect is not heard.
  function decode(path, waitForPack) {
    if (decoded.has(path)) return decoded.get(path);
    const packs = Module["silkoraPacks"];
    const later = packs ? packs.whenFileArrives(path) : null;
    if (later && !waitForPack) return Promise.reject(new Error("not downloaded yet"));
    const promise = (later || Promise.resolve()).then(() => {
      const bytes = FS.readFile(path);
      return ctx().decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    });
    promise.catch((e) => console.warn("sound: cannot decode " + path + ": " + e));
    decoded.set(path, promise);
    return promise;
  }

  function startMusicSource() {
    const c = ctx();
    const source = c.createBufferSource();
    source.buffer = music.buffer;
    source.loop = music.loop;
    source.connect(musicGain);
    const serial = music.serial;
    source.onended = () => { if (music.serial === serial && music.source === source && !music.loop) music.playing = false; };
    const offset = music.buffer.duration > 0 ? music.offset % music.buffer.duration : 0;
    source.start(0, offset);
    music.source = source;
    music.startedAt = c.currentTime - offset;
  }

  function stopMusicSource() {
    if (!music.source) return;
    music.source.onended = null;
    try { music.source.stop(); } catch (e) {}
    music.source.disconnect();
    music.source = null;
  }

  return {
    available: () => !!ctx(),
    playMusic(path, loop) {
      if (!ctx()) return false;
      stopMusicSource();
      const serial = ++music.serial;
      Object.assign(music, {path, loop, buffer: null, offset: 0, playing: true, paused: false});
      decode(path, true).then((buffer) => {
        if (music.serial !== serial) return;
        music.buffer = buffer;
        if (!music.paused && music.playing) startMusicSource();
      }, () => { if (music.serial === serial) music.playing = false; });
      return true;
    },
    pauseMusic() {
      if (!music.playing || music.paused) return;
      music.paused = true;
      if (music.source) {
        music.offset = context.currentTime - music.startedAt;
        stopMusicSource();
      }
    },
    resumeMusic() {
      if (!music.playing || !music.paused) return;
      music.paused = false;
      if (music.buffer) startMusicSource();
    },
    stopMusic() {
      ++music.serial;
      stopMusicSource();
      Object.assign(music, {path: null, buffer: null, playing: false, paused: false, offset: 0});
    },
    isMusicPlaying: () => music.playing && !music.paused,
    setMusicVolume(v) { musicVolume = v; if (musicGain) musicGain.gain.value = v; },
    playEffect(path, loop) {
      if (!ctx()) return 0;
      const id = nextId++;
      const entry = {source: null, ended: false, stopped: false};
      effects.set(id, entry);
      decode(path, false).then((buffer) => {
        if (entry.stopped) return;
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(effectsGain);
        source.onended = () => { entry.ended = true; effects.delete(id); };
        source.start();
        entry.source = source;
      }, () => { entry.ended = true; effects.delete(id); });
      return id;
    },
    stopEffect(id) {
      const entry = effects.get(id);
      if (!entry) return;
      entry.stopped = true;
      if (entry.source) { try { entry.source.stop(); } catch (e) {} }
      effects.delete(id);
    },
    stopAllEffects() { for (const id of Array.from(effects.keys())) this.stopEffect(id); },
    isEffectPlaying: (id) => effects.has(id),
    setEffectsVolume(v) { effectsVolume = v; if (effectsGain) effectsGain.gain.value = v; },
    state: () => (context ? context.state : "none"),
  };
})();
