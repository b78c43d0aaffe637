// The game's host on a web page: what the Android app's Java side does on a
// phone, with defaults safe for a children's page. No ad network runs here:
// every ad request is answered as failed, so the game shows its own house
// ads. Analytics stay on the page (nothing is sent anywhere). A link opens in
// a new tab, only for web and store addresses; the game asks its parental
// gate before it opens one. The camera button downloads the picture as a
// PNG file. A method this host does not have answers -1, as a missing Java
// method would.
(function () {
  const BRIDGE = "com/vorloapps/AdNetworks/AdsHandler";
  const CHARTBOOST = "org/loom/chartboost/ChartboostBridge";
  const ACTIVITY = "org/loom/engine/LoomActivity";
  // Network ids as the game's ad service numbers them.
  const LEADBOLT = 2, INMOBI = 4, HEYZAP = 5, CHARTBOOST_ID = 6, ADMOB = 8;

  // Reports go back on the browser's event loop, never inside the call.
  function report(name, ...args) {
    setTimeout(() => {
      if (!window.Module || !Module.calledRun) return;
      Module.ccall("silkora_host_deliver", "number", ["string", "number", "string", "string"],
                   [name, args.length, args.length > 0 ? String(args[0]) : "", args.length > 1 ? String(args[1]) : ""]);
    }, 0);
  }

  // Store links become their web page; anything else but http(s) is refused.
  function webAddress(url) {
    const m = /^market:\/\/details\?id=([A-Za-z0-9._]+)/.exec(url || "");
    if (m) return "https://play.google.com/store/apps/details?id=" + m[1];
    try {
      const u = new URL(url);
      return u.protocol === "https:" || u.protocol === "http:" ? u.href : null;
    } catch (e) {
      return null;
    }
  }

  let pendingShots = [];

  const methods = {
    // analytics: kept on the page
    [BRIDGE + ".GAStartServices"]: () => 0,
    [BRIDGE + ".GASendScreenMeasure"]: (name) => { host.log.push(["screen", name]); return 0; },
    [BRIDGE + ".GASendEvent"]: (c, a, l) => { host.log.push(["event", c, a, l]); return 0; },
    // banners: none load, the ad service falls through to the house banner
    [BRIDGE + ".adMobInitializeBanner"]: () => { report("bannerFailedToLoad", ADMOB); return 0; },
    [BRIDGE + ".startLeadBoltServices"]: () => { report("bannerFailedToLoad", LEADBOLT); return 0; },
    [BRIDGE + ".IM_InitBanner"]: () => { report("bannerFailedToLoad", INMOBI); return 0; },
    [BRIDGE + ".adMobHideBanner"]: () => 0,
    [BRIDGE + ".hideLeadBoltBannerAd"]: () => 0,
    // interstitials: none load
    [BRIDGE + ".initHZInterstitial"]: (tag) => { report("interstitialFailedToLoad", HEYZAP, tag); return 0; },
    [BRIDGE + ".initHZIncentivizedAd"]: () => 0,
    [BRIDGE + ".showHZInterstitial"]: () => 0,
    [BRIDGE + ".showHZIncentivizedAd"]: () => 0,
    [BRIDGE + ".adMobPresentInterstaial"]: () => 0,
    [CHARTBOOST + ".startSession"]: () => 0,
    [CHARTBOOST + ".cacheInterstitial"]: (where) => { report("interstitialFailedToLoad", CHARTBOOST_ID, where); return 0; },
    [CHARTBOOST + ".showInterstitial"]: () => 0,
    [CHARTBOOST + ".cacheMoreApps"]: () => 0,
    [CHARTBOOST + ".showMoreApps"]: () => 0,
    // the device
    [BRIDGE + ".NetworkIsPresent"]: () => (navigator.onLine ? 2 : 1),
    [BRIDGE + ".isApplicationInstalled"]: () => 0,
    [BRIDGE + ".rateApp"]: () => 0,
    [BRIDGE + ".NN_setupLocalNotifications"]: (title, message, delay) => {
      host.log.push(["notification", title, message, delay]);
      return 0;
    },
    [BRIDGE + ".saveScreenshotToGallery"]: (name) => { pendingShots.push(name || "silkora"); return 0; },
    [ACTIVITY + ".openURL"]: (url) => {
      const address = webAddress(url);
      if (address) window.open(address, "_blank", "noopener,noreferrer");
      host.log.push(["openURL", url, !!address]);
      return 0;
    },
  };

  const host = {
    log: [],
    screenshots: [],
    call(classPath, method, signature, args) {
      const fn = methods[classPath + "." + method];
      if (!fn) return -1;
      return fn(...(args || []));
    },
    // Right after a frame is drawn, while the canvas still holds it.
    frameDrawn() {
      const canvas = document.getElementById("canvas");
      const names = pendingShots;
      pendingShots = [];
      for (const name of names) {
        const fileName = String(name).replace(/[\\/]/g, "_").replace(/^\.+/, "") || "silkora";
        canvas.toBlob((blob) => {
          if (!blob) return;
          host.screenshots.push({name: fileName + ".png", size: blob.size});
          const a = document.createElement("a");
          a.href = URL.createObjectURL(blob);
          a.download = fileName + ".png";
          document.body.appendChild(a);
          a.click();
          a.remove();
          setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        }, "image/png");
      }
    },
  };
  // A page that embeds the game may put its own host in place first.
  window.silkoraHost = window.silkoraHost || host;
})();
