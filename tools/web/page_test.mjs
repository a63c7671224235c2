// The browser build in headless Chromium: the menu as the desktop draws it, a level played by the
// automatic player to the result popup, progress that survives a reload, and the page's figures.
// Run by tools/web-test.sh, which builds and serves the page.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(path.join(process.env.NODE_PATH || '.', 'noop.js'));
const { chromium } = require('playwright-core');

// Reference pixels of the game's screen (1080x1920) where a player taps: the spots the desktop's
// console scripts aim at (tests/e2e/loop_first_player.script and its `where` lines).
const TAP = {
  nameField: [540, 1010],
  nameConfirm: [540, 1200],
  level1: [540, 1560],
  popupButton: [540, 1485],
};
const POPUP = '/SceneControl/CanvasUI/GameStatePopup';
// The menu within the golden picture's tolerance, loosened for a different GL (SwiftShader against
// Mesa) and a menu whose lights and clouds move: a pixel may differ by 40 per channel, and 4% of
// the pixels by more.
const CHANNEL_TOLERANCE = 40;
const PIXEL_SHARE = 0.04;

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--no-first-run'];
const browser = await chromium.launch({ executablePath: options.chromium, args });
const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
const problems = [];
// Everything the page loaded from the server, measured from the served files (a streamed
// WebAssembly answer has no body to read back).
const loaded = new Map();  // url -> {bytes, gzip}
// A tab of the page (the player's folder and journal are the context's, shared by its tabs).
async function openTab() {
  const tab = await context.newPage();
  tab.on('pageerror', (e) => problems.push(e.message));
  tab.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  tab.on('response', (response) => {
    const u = new URL(response.url());
    if (!u.protocol.startsWith('http') || loaded.has(u.pathname)) return;  // the icon the page made itself
    const file = path.join(options.site, decodeURIComponent(u.pathname));
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) return;
    const body = fs.readFileSync(file);
    loaded.set(u.pathname, { bytes: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length });
  });
  return tab;
}
let page = await openTab();

const stats = () => page.evaluate(() => ({
  scene: window.encore.scene, scenes: window.encore.scenes, firstFrameMs: window.encore.firstFrameMs,
  frames: window.encore.frames, error: window.encore.error,
}));
async function waitFor(what, fn, seconds, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling: 100 });
    return true;
  } catch {
    check(what, false, `not within ${seconds} s (${JSON.stringify(await stats())})`);
    return false;
  }
}
const waitScene = (name, seconds) =>
  waitFor(`scene ${name}`, (n) => window.encore && window.encore.scene === n, seconds, name);

// Taps reference pixels where the canvas shows them (the picture is letterboxed into the canvas).
async function tap([x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 1080, box.height / 1920);
  const left = box.x + (box.width - 1080 * scale) / 2, top = box.y + (box.height - 1920 * scale) / 2;
  await page.mouse.move(left + x * scale, top + y * scale);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
  await page.waitForTimeout(300);
}

// Compares a screenshot with a PNG file in the page itself, scaled to the file's size.
async function compareWithGolden(shot, goldenFile) {
  const golden = fs.readFileSync(goldenFile).toString('base64');
  return page.evaluate(async ({ shot, golden, tolerance }) => {
    const load = (b64) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + b64;
    });
    const [a, b] = await Promise.all([load(shot), load(golden)]);
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = b.width; c.height = b.height;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, b.width, b.height);
      return g.getImageData(0, 0, b.width, b.height).data;
    };
    const pa = pixels(a), pb = pixels(b);
    let off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
      if (d > tolerance) off++;
    }
    return off / (pa.length / 4);
  }, { shot: shot.toString('base64'), golden, tolerance: CHANNEL_TOLERANCE });
}

function frameFigures(log) {
  const gaps = [];
  for (let i = 1; i < log.length; i++) gaps.push(log[i][0] - log[i - 1][0]);
  const work = log.map((f) => f[1]);
  const mean = (v) => v.reduce((s, x) => s + x, 0) / Math.max(1, v.length);
  const p95 = (v) => [...v].sort((p, q) => p - q)[Math.floor(0.95 * (v.length - 1))] || 0;
  const scales = log.map((f) => f[2]);
  return { frames: log.length, meanGap: mean(gaps), p95Gap: p95(gaps), meanWork: mean(work), p95Work: p95(work),
           scaleFrom: scales[0], scaleTo: scales[scales.length - 1], scaleMin: Math.min(...scales) };
}

const shotsDir = options.shots;
const url = options.url + '?autoplay=1&seed=7' + (options.resolution === 'full' ? '&resolution=full' : '');
let figures = {};
try {
  // 1. The menu, on a first visit (nothing saved yet).
  await page.goto(url);
  if (await waitScene('MainScene', 30)) {
    const s = await stats();
    figures.firstMenuMs = s.scenes.find((e) => e.name === 'MainScene').atMs;
    figures.firstFrameMs = s.firstFrameMs;
    // Where the desktop's golden menu is (2.5 s of game after start-up: the scene has settled).
    await page.waitForTimeout(2500);
    await page.screenshot({ path: path.join(shotsDir, 'page.png') });
    await page.evaluate(() => document.getElementById('fullscreen').classList.add('hidden'));
    const shot = await page.locator('#canvas').screenshot({ path: path.join(shotsDir, 'menu.png') });
    await page.evaluate(() => document.getElementById('fullscreen').classList.remove('hidden'));
    const share = await compareWithGolden(shot, options.golden);
    const menuScale = await page.evaluate(() => window.encore.renderScale);
    check('menu matches the desktop golden picture', share <= PIXEL_SHARE,
          `${(100 * share).toFixed(2)}% of pixels off by more than ${CHANNEL_TOLERANCE} (limit ${100 * PIXEL_SHARE}%), ` +
          `drawn at ${menuScale.toFixed(2)} of the full resolution`);
    check('page icon is the game\'s', await page.evaluate(() => document.getElementById('icon').href.startsWith('blob:')));
  }

  // 2. A level played by the automatic player, to the result popup. Sound waits for the first tap.
  const sound = () => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state).join(',') || 'none');
  const silent = await sound();
  await tap(TAP.nameField);
  const heard = await sound();
  check('sound starts at the first tap', silent === 'suspended' && heard === 'running', `${silent} before, ${heard} after`);
  await page.keyboard.type('Webby', { delay: 60 });
  await tap(TAP.nameConfirm);
  await tap(TAP.level1);
  if (await waitFor('level starts', () => window.encore.scene && window.encore.scene.startsWith('Level'), 15)) {
    const level = (await stats()).scene;
    // From here no copy of the player's folder reaches IndexedDB, as when the tab closes mid-copy.
    await page.evaluate(() => { window.encore.holdSyncs = true; });
    await page.waitForTimeout(8000);
    await page.locator('#canvas').screenshot({ path: path.join(shotsDir, 'performance.png') });
    const start = await page.evaluate(() => window.encore.frameLog.length);
    await page.waitForTimeout(4000);
    const log = await page.evaluate((n) => window.encore.frameLog.slice(n), start);
    figures.level = { scene: level, ...frameFigures(log) };
    const popup = await waitFor('the result popup opens', (p) => window.encore.shown(p), 60, POPUP);
    check(`${level} played to the result popup`, popup);
    if (popup) {
      await page.waitForTimeout(1500);
      await page.locator('#canvas').screenshot({ path: path.join(shotsDir, 'popup.png') });
      await tap(TAP.popupButton);
    }
  }

  // 3. The level and likes the game showed as saved are back in a new tab after the tab closed
  // before they reached IndexedDB, and survive a reload once saved.
  const read = () => page.evaluate(() => ({ level: window.encore.storeInt('level', -1), likes: window.encore.storeInt('point', -1) }));
  if (await waitScene('MainScene', 20)) {
    await page.waitForTimeout(500);
    const won = await read();
    check('the level was won and paid likes', won.level >= 1 && won.likes > 0, JSON.stringify(won));
    const journaled = await page.evaluate(() => window.encore.journalItems());
    await page.close();
    page = await openTab();
    await page.goto(url);
    if (await waitScene('MainScene', 30)) {
      const back = await read();
      check('level and likes are back after the tab closed unsaved', back.level === won.level && back.likes === won.likes,
            `${journaled} journal items; before ${JSON.stringify(won)}, after ${JSON.stringify(back)}`);
    }
  }
  if (await waitFor('saved to IndexedDB and the journal emptied',
                    () => !window.encore.syncing && window.encore.syncsDone > 0 && window.encore.journalItems() === 0, 10)) {
    const before = await read();
    await page.reload();
    if (await waitScene('MainScene', 30)) {
      const after = await read();
      check('level and likes survive a reload', after.level === before.level && after.likes === before.likes,
            `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    }
  }
  check('no errors on the page', problems.length === 0, problems.slice(0, 3).join(' | '));

  // 4. A bad option in the address is explained on the page.
  await page.goto(options.url + '?seed=12x');
  const said = await waitFor('a bad seed is explained', () => window.encore && window.encore.error !== null, 15);
  if (said) {
    const text = await page.locator('#status').textContent();
    check('a bad seed is explained', /--seed needs a whole number/.test(text) && await page.locator('#loading').isVisible(), text);
  }
} finally {
  await browser.close();
}

// Figures.
const files = [...loaded.entries()];
const gzip = files.reduce((s, [, f]) => s + f.gzip, 0);
const raw = files.reduce((s, [, f]) => s + f.bytes, 0);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log('\nfigures:');
for (const [u, f] of files) console.log(`  ${path.basename(u) || '/'}: ${mb(f.bytes)}, gzip ${mb(f.gzip)}`);
console.log(`  transfer size (gzip): ${mb(gzip)} (${mb(raw)} uncompressed; goal under 8 MB)`);
if (figures.firstMenuMs !== undefined)
  console.log(`  first frame ${figures.firstFrameMs.toFixed(0)} ms, first menu frame ${figures.firstMenuMs.toFixed(0)} ms after page load (goal under 3000 ms)`);
if (figures.level) {
  const l = figures.level;
  console.log(`  ${l.scene}: ${l.frames} frames, ${l.meanGap.toFixed(2)} ms apart (${(1000 / l.meanGap).toFixed(1)} fps; 95% within ${l.p95Gap.toFixed(2)} ms), ` +
              `game work ${l.meanWork.toFixed(2)} ms a frame (95% within ${l.p95Work.toFixed(2)} ms; goal 60 fps)`);
  const f = (x) => Number(x).toFixed(2);
  console.log(`  ${l.scene} drawn at ${l.scaleFrom === l.scaleTo ? f(l.scaleTo) : `${f(l.scaleFrom)} to ${f(l.scaleTo)}`} of the full resolution ` +
              `(lowest ${f(l.scaleMin)}; it steps down while frames come too slowly)`);
}
const failed = results.filter((r) => !r.ok).length;
console.log(`\n${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
