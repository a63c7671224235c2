// The page around the game: URL parameters as the game's options, the player's folder kept in
// IndexedDB, the loading bar, full screen, and the figures the page test reads (window.encore).
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const args = [];
  const autoplay = params.get('autoplay');
  if (autoplay !== null && autoplay !== '0' && autoplay !== 'off' && autoplay !== 'false') args.push('--autoplay');
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('verbose')) args.push('--verbose');

  const SAVE = '/save';  // the player's folder: $XDG_DATA_HOME/encore
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const fullscreen = document.getElementById('fullscreen');
  const canvas = document.getElementById('canvas');

  // What the page test reads (times in ms since the page began to load).
  const stats = window.encore = {
    started: performance.now(), firstFrameMs: null, scenes: [], scene: null, frames: 0,
    frameLog: [], syncs: 0, syncsDone: 0, syncing: false, syncErrors: 0, error: null,
    storeInt: (key, fallback) => Module._encore_store_int ?
      Module.ccall('encore_store_int', 'number', ['string', 'number'], [key, fallback]) : fallback,
    shown: (path) => !!Module._encore_shown && Module.ccall('encore_shown', 'number', ['string'], [path]) === 1,
  };

  // One IndexedDB sync at a time; one asked for meanwhile runs when it ends, so the last write
  // always reaches the database.
  let again = false;
  function syncFiles() {
    if (stats.syncing) { again = true; return; }
    stats.syncing = true;
    stats.syncs++;
    Module.FS.syncfs(false, (err) => {
      stats.syncing = false;
      if (err) { stats.syncErrors++; console.error('encore: saving to IndexedDB failed', err); }
      else stats.syncsDone++;
      if (again) { again = false; syncFiles(); }
    });
  }

  function showError(text) {
    stats.error = text;
    loading.classList.remove('hidden');
    status.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [() => {
      Module.ENV.XDG_DATA_HOME = SAVE;
      Module.FS.mkdir(SAVE);
      Module.FS.mount(Module.IDBFS, {}, SAVE);
      Module.addRunDependency('player-folder');
      Module.FS.syncfs(true, (err) => {
        if (err) console.error('encore: reading the saved game failed', err);
        Module.removeRunDependency('player-folder');
      });
    }],
    encoreSyncFiles: syncFiles,
    encoreFrame: (frame, tookMs, scene, paused) => {
      const now = performance.now();
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = now;
        loading.classList.add('hidden');
        fullscreen.classList.remove('hidden');
      }
      if (scene !== null) {
        stats.scene = scene;
        stats.scenes.push({ name: scene, frame: frame, atMs: now });
      }
      stats.frames = frame;
      if (!paused) {
        stats.frameLog.push([now, tookMs]);
        if (stats.frameLog.length > 1200) stats.frameLog.splice(0, 600);
      }
    },
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '') || 'Loading…';
    },
    monitorRunDependencies: (left) => { if (left === 0) { fill.style.width = '100%'; status.textContent = 'Starting…'; } },
    print: (text) => console.log(text),
    // The game's own complaints before it could start (a bad option in the address) show on the page.
    printErr: (text) => {
      console.warn(text);
      if (stats.firstFrameMs === null && text.startsWith('encore: ')) showError(text.slice(8));
    },
    onAbort: (what) => showError('The game stopped: ' + what),
  };
  window.addEventListener('error', (e) => { if (!stats.error) stats.error = String(e.message); });

  // Closing or hiding the tab: bring the saved game up to date once more.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && Module.FS) syncFiles();
  });

  // The button sits in a bar beside or below the picture when there is room, else in the corner
  // over it.
  function placeButton() {
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / 1080, h / 1920);
    const side = (w - 1080 * scale) / 2, bottom = (h - 1920 * scale) / 2;
    const inset = (room) => (room >= 52 ? Math.round((room - 36) / 2) : 8) + 'px';
    fullscreen.style.right = side >= 52 ? inset(side) : '8px';
    fullscreen.style.bottom = side < 52 && bottom >= 52 ? inset(bottom) : '8px';
  }
  window.addEventListener('resize', placeButton);
  placeButton();

  fullscreen.addEventListener('click', () => {
    const root = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  // No page scroll, zoom or long-press menu: every touch belongs to the game.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => { if (e.target === canvas || type !== 'touchstart') e.preventDefault(); },
                              { passive: false });
  }
})();
