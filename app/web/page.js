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
  // "full" keeps the canvas at the screen's whole resolution however slow the frames; by default
  // it is drawn smaller while this device cannot keep up (see app/render_scale.h).
  const resolution = params.get('resolution') === 'full' ? 'full' : 'auto';

  const SAVE = '/save';  // the player's folder: $XDG_DATA_HOME/encore
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const fullscreen = document.getElementById('fullscreen');
  const canvas = document.getElementById('canvas');

  // What the page test reads (times in ms since the page began to load).
  const stats = window.encore = {
    started: performance.now(), firstFrameMs: null, scenes: [], scene: null, frames: 0,
    frameLog: [], renderScale: 1, syncs: 0, syncsDone: 0, syncing: false, syncErrors: 0, holdSyncs: false, error: null,
    journalItems: () => journal.keys().length,
    storeInt: (key, fallback) => Module._encore_store_int ?
      Module.ccall('encore_store_int', 'number', ['string', 'number'], [key, fallback]) : fallback,
    shown: (path) => !!Module._encore_shown && Module.ccall('encore_shown', 'number', ['string'], [path]) === 1,
  };

  // The journal of writes IndexedDB may not hold yet (platform/core/durable_sync.h): localStorage
  // keeps a value before setItem returns, so a write is journaled before the game is told it is
  // done. One item per record, "encore.journal.<number>" = {name, data (base64)}, or {name,
  // lost: true} for a file too large for it. A file's record is its new contents, put back here
  // before the game starts; a store's records are read and applied by the store itself.
  const JOURNAL = 'encore.journal.';
  const FILE = 'file:';
  const journal = {
    last: 0,              // the newest record's number
    unapplied: new Set(), // items of earlier visits the game has not applied to its files yet
    keys() {
      const out = [];
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (key && key.startsWith(JOURNAL)) out.push(key);
      }
      return out;
    },
    entries() {
      const out = [];
      for (const key of this.keys()) {
        let entry = null;
        try { entry = JSON.parse(localStorage.getItem(key)); } catch (e) { /* reported below */ }
        out.push({ key: key, number: Number(key.slice(JOURNAL.length)), entry: entry });
      }
      return out.sort((a, b) => a.number - b.number);
    },
    append(name, bytes) {
      try {
        this.last = Math.max(this.last + 1, Date.now() * 1000);
        const key = JOURNAL + this.last;
        // A file is only wanted as last written.
        if (name.startsWith(FILE)) {
          for (const e of this.entries()) if (e.entry && e.entry.name === name) localStorage.removeItem(e.key);
        }
        try {
          localStorage.setItem(key, JSON.stringify({ name: name, data: toBase64(bytes) }));
          return true;
        } catch (full) {
          localStorage.setItem(key, JSON.stringify({ name: name, lost: true }));
          console.warn('encore: ' + name + ' is too large for the journal: it is safe once saved to IndexedDB');
          return false;
        }
      } catch (e) {
        console.error('encore: cannot journal a write', e);
        return false;
      }
    },
    records(name) {
      const out = [];
      try {
        for (const e of this.entries()) {
          if (!e.entry || e.entry.name !== name) continue;
          this.unapplied.delete(e.key);
          if (typeof e.entry.data === 'string') out.push(fromBase64(e.entry.data));
        }
      } catch (e) {
        console.error('encore: cannot read the journal', e);
      }
      return out;
    },
    // At the start: files the last visit wrote after IndexedDB's copy go back into the player's
    // folder; everything else waits for the game.
    start() {
      try {
        for (const e of this.entries()) {
          this.last = Math.max(this.last, e.number);
          const name = e.entry && e.entry.name;
          if (typeof name !== 'string') {
            console.warn('encore: dropped an unreadable journal item ' + e.key);
            localStorage.removeItem(e.key);
          } else if (!name.startsWith(FILE)) {
            this.unapplied.add(e.key);
          } else if (e.entry.lost) {
            console.warn('encore: ' + name.slice(FILE.length) + ' was written just before the page closed, too large to journal; the older copy stays');
          } else {
            const path = name.slice(FILE.length);
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
            Module.FS.writeFile(path, fromBase64(e.entry.data));
          }
        }
      } catch (e) {
        console.error('encore: cannot read the journal', e);
      }
    },
    // The items a copy of the player's folder made now holds.
    landing() {
      try { return this.keys().filter((k) => !this.unapplied.has(k)); } catch (e) { return []; }
    },
    landed(keys) {
      try { for (const k of keys) localStorage.removeItem(k); } catch (e) { /* kept for the next visit */ }
    },
  };
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // One IndexedDB sync at a time; one asked for meanwhile runs when it ends, so the last write
  // always reaches the database. Once a copy has landed, the journal items it holds go.
  // (window.encore.holdSyncs keeps copies from starting, as a page closed mid-copy would.)
  let again = false;
  function syncFiles() {
    if (stats.holdSyncs) return;
    if (stats.syncing) { again = true; return; }
    stats.syncing = true;
    stats.syncs++;
    const holds = journal.landing();
    Module.FS.syncfs(false, (err) => {
      stats.syncing = false;
      if (err) { stats.syncErrors++; console.error('encore: saving to IndexedDB failed', err); }
      else { stats.syncsDone++; journal.landed(holds); }
      if (again) { again = false; syncFiles(); }
    });
  }

  function showError(text) {
    stats.error = text;
    loading.classList.remove('hidden');
    status.textContent = text;
  }

  // How the browser draws: a software GL (no GPU) fills every pixel on the CPU, so each one
  // counts. Multisampling, four samples a pixel, stays off there, and on dense screens, where
  // it costs most and edges show least.
  function softwareGl() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return false;
    }
  }
  const software = softwareGl();

  window.Module = {
    canvas: canvas,
    encoreMultisample: software || window.devicePixelRatio >= 2 ? 0 : 4,
    encoreResolution: resolution,
    arguments: args,
    preRun: [() => {
      Module.ENV.XDG_DATA_HOME = SAVE;
      Module.FS.mkdir(SAVE);
      Module.FS.mount(Module.IDBFS, {}, SAVE);
      Module.addRunDependency('player-folder');
      Module.FS.syncfs(true, (err) => {
        if (err) console.error('encore: reading the saved game failed', err);
        journal.start();
        Module.removeRunDependency('player-folder');
      });
    }],
    encoreSyncFiles: syncFiles,
    encoreJournal: journal,
    encoreFrame: (frame, tookMs, scene, paused, scale) => {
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
      stats.renderScale = scale;
      if (!paused) {
        stats.frameLog.push([now, tookMs, scale]);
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
