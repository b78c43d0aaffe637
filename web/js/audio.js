// Sound through Web Audio, for WebAudioBackend. Files are read from the
// module's file system and decoded by the browser (WAV and MP3 alike), once
// each. Browsers keep an AudioContext suspended until the page is touched:
// the first touch, click or key resumes it; what plays before is silent but
// keeps its place (music started at launch is heard from the first touch).
// A buffer source cannot pause, so pausing the music or the effects stops
// their sources and keeps where each was; going on starts new sources there.
Module["silkoraAudio"] = (function () {
  let context = null;
  const decoded = new Map();   // path -> Promise<AudioBuffer>
  const effects = new Map();   // id -> {source, buffer, loop, startedAt, offset, stopped}
  let effectsPaused = false;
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

  function startEffectSource(entry) {
    const source = context.createBufferSource();
    source.buffer = entry.buffer;
    source.loop = entry.loop;
    source.connect(effectsGain);
    source.onended = () => { if (entry.source === source) effects.delete(entry.id); };
    const duration = entry.buffer.duration;
    const offset = entry.loop && duration > 0 ? entry.offset % duration : entry.offset;
    source.start(0, offset);
    entry.source = source;
    entry.startedAt = context.currentTime - offset;
  }

  function stopEffectSource(entry) {
    if (!entry.source) return;
    entry.source.onended = null;
    try { entry.source.stop(); } catch (e) {}
    entry.source.disconnect();
    entry.source = null;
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
      const entry = {id, source: null, buffer: null, loop, startedAt: 0, offset: 0, stopped: false};
      effects.set(id, entry);
      decode(path, false).then((buffer) => {
        if (entry.stopped) return;
        entry.buffer = buffer;
        if (!effectsPaused) startEffectSource(entry);  // else it starts with the resume
      }, () => { effects.delete(id); });
      return id;
    },
    pauseAllEffects() {
      if (effectsPaused) return;
      effectsPaused = true;
      for (const entry of effects.values()) {
        if (!entry.source) continue;
        entry.offset = context.currentTime - entry.startedAt;
        stopEffectSource(entry);
      }
    },
    resumeAllEffects() {
      if (!effectsPaused) return;
      effectsPaused = false;
      for (const entry of Array.from(effects.values())) {
        if (!entry.buffer || entry.source) continue;
        if (!entry.loop && entry.offset >= entry.buffer.duration) effects.delete(entry.id);  // it had ended
        else startEffectSource(entry);
      }
    },
    stopEffect(id) {
      const entry = effects.get(id);
      if (!entry) return;
      entry.stopped = true;
      stopEffectSource(entry);
      effects.delete(id);
    },
    stopAllEffects() { for (const id of Array.from(effects.keys())) this.stopEffect(id); },
    isEffectPlaying: (id) => effects.has(id),
    // For the page's checks: the effect has a source that plays (not paused, not waiting for its sound).
    effectSounding: (id) => !!(effects.get(id) && effects.get(id).source),
    setEffectsVolume(v) { effectsVolume = v; if (effectsGain) effectsGain.gain.value = v; },
    state: () => (context ? context.state : "none"),
  };
})();
