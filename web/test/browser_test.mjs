#!/usr/bin/env node
// The game's page in headless Chromium, driven from outside through the
// DevTools protocol over a pipe (--remote-debugging-pipe: JSON messages
// ended by a NUL byte on file descriptors 3 and 4), as a player would: the
// page loads, the splash shows, the story is skipped, the consent question
// answered, the home screen's first cards closed, Play, a few swings, a
// death, the end panel; then the page is reloaded and the best score must
// still be in the save files, which are copied out of the page and read
// with the desktop's skyswing-store. A screenshot at each step, checked:
// drawn, not magenta, the step's buttons where they belong, changed since
// the step before. Only node's own modules.
//
//   node web/test/browser_test.mjs SITE OUT STORE_TOOL
//   node web/test/browser_test.mjs --measure N SITE OUT STORE_TOOL
//
// SITE is build/wasm/site, OUT a folder for the screenshots and the log,
// STORE_TOOL the desktop build's skyswing-store. Prints the download size
// and the time from the page's start to its first drawn frame.

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

// --measure N: only loads the page N times (the browser's cache off, a fresh
// data folder each time) and prints the time to the first drawn splash frame.
const argv = process.argv.slice(2);
const measure = argv[0] === '--measure' ? Number(argv.splice(0, 2)[1]) : 0;
const [siteArg, out, storeTool] = argv;
if (!siteArg || !out || !storeTool) {
  console.error('usage: browser_test.mjs SITE OUT STORE_TOOL');
  process.exit(2);
}
const site = path.resolve(siteArg);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

let failures = 0;
const fail = (what) => {
  console.log(`browser test: FAIL: ${what}`);
  failures++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the site, served from this machine's loopback ------------------------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- Chromium and the protocol ----------------------------------------------

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyswing-browser-'));
const chromium = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-gpu-sandbox',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  '--window-size=1280,720', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let chromiumErrors = '';
chromium.stderr.on('data', (d) => { chromiumErrors += d; });
const toBrowser = chromium.stdio[3];
const fromBrowser = chromium.stdio[4];

let nextId = 1;
const waiting = new Map();
const listeners = [];
let pending = Buffer.alloc(0);
fromBrowser.on('data', (chunk) => {
  pending = Buffer.concat([pending, chunk]);
  for (let end; (end = pending.indexOf(0)) >= 0;) {
    const message = JSON.parse(pending.subarray(0, end).toString('utf8'));
    pending = pending.subarray(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
    } else if (message.method) {
      for (const l of listeners) l(message);
    }
  }
});
const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
  const id = nextId++;
  waiting.set(id, { resolve, reject });
  toBrowser.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
});

const timeout = setTimeout(() => {
  fail('the test ran over its time (3 minutes)');
  finish();
}, 180000);

async function finish() {
  clearTimeout(timeout);
  const ended = new Promise((r) => chromium.once('exit', r));
  try { chromium.kill('SIGKILL'); } catch { /* gone already */ }
  await Promise.race([ended, sleep(3000)]);
  server.close();
  try { fs.rmSync(profile, { recursive: true, force: true }); } catch { /* a leftover in /tmp */ }
  fs.writeFileSync(path.join(out, 'page.log.txt'), lines.map((l, i) => `${(times[i] ?? 0).toFixed(2)} ${l}`).join('\n') + '\n');
  if (failures > 0 && chromiumErrors) fs.writeFileSync(path.join(out, 'chromium.log.txt'), chromiumErrors);
  console.log(failures === 0 ? 'browser test: ok' : `browser test: ${failures} failures`);
  process.exit(failures === 0 ? 0 : 1);
}

// ---- the page -----------------------------------------------------------------

const lines = [];       // the game's log lines, as the page's console shows them
const times = [];       // when each came, in seconds from the test's start
const t0 = Date.now();
const pageErrors = [];
const { targetInfos } = await send('Target.getTargets');
const page = targetInfos.find((t) => t.type === 'page');
const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
const call = (method, params) => send(method, params, sessionId);
listeners.push((m) => {
  if (m.sessionId !== sessionId) return;
  if (m.method === 'Runtime.consoleAPICalled') {
    lines.push(m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    times.push((Date.now() - t0) / 1000);
  } else if (m.method === 'Runtime.exceptionThrown') {
    pageErrors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
  }
});
await call('Runtime.enable');
await call('Page.enable');
await call('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });

const evaluate = async (expression) => {
  const r = await call('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  return r.result.value;
};
const count = (want) => lines.filter((l) => l === want).length;
async function waitLine(want, seconds, times = 1) {
  for (let i = 0; i < seconds * 10; i++) {
    if (count(want) >= times) return true;
    if (pageErrors.length) break;
    await sleep(100);
  }
  fail(`no "${want}" within ${seconds} s${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
  return false;
}
async function waitFor(expression, seconds, what) {
  for (let i = 0; i < seconds * 10; i++) {
    if (await evaluate(expression)) return true;
    await sleep(100);
  }
  fail(`${what} within ${seconds} s`);
  return false;
}

// A press at x, y in pixels from the bottom-left (as docs/scenes.md gives
// them), held `hold` seconds.
async function click(x, y, hold = 0.08) {
  const at = { x, y: 720 - y, button: 'left', clickCount: 1 };
  await call('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
  await call('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
  await sleep(hold * 1000);
  await call('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
}

// ---- screenshots, read back with node's zlib ----------------------------------

function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const n = buffer.readUInt32BE(pos);
    const kind = buffer.toString('latin1', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + n);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8) throw new Error('not an 8-bit PNG');
      colourType = body[9];
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + n;
  }
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  if (!channels) throw new Error(`PNG colour type ${colourType}`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) line.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    prev = line;
  }
  return { width, height, rgb };
}

// Whether a quarter of the box 80 x 28 around x, y (from the bottom-left)
// is within reach of the colour: a button's face.
function shows(img, x, y, hex) {
  const want = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
  let near = 0, all = 0;
  for (let dy = -14; dy < 14; dy++) {
    for (let dx = -40; dx < 40; dx++) {
      const px = x + dx, py = img.height - 1 - (y + dy);
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const o = (py * img.width + px) * 3;
      all++;
      if (Math.abs(img.rgb[o] - want[0]) + Math.abs(img.rgb[o + 1] - want[1]) + Math.abs(img.rgb[o + 2] - want[2]) < 60) near++;
    }
  }
  return all > 0 && near * 4 >= all;
}

function stats(img, previous) {
  const colours = new Set();
  let magenta = 0, sum = 0, sumSq = 0, change = 0;
  const n = img.width * img.height;
  for (let i = 0; i < n; i++) {
    const r = img.rgb[i * 3], g = img.rgb[i * 3 + 1], b = img.rgb[i * 3 + 2];
    if (colours.size < 4096) colours.add((r << 16) | (g << 8) | b);
    if (r > 230 && g < 30 && b > 230) magenta++;
    const l = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += l;
    sumSq += l * l;
    if (previous && previous.width === img.width && previous.height === img.height) {
      change += Math.abs(r - previous.rgb[i * 3]) + Math.abs(g - previous.rgb[i * 3 + 1]) + Math.abs(b - previous.rgb[i * 3 + 2]);
    }
  }
  const mean = sum / n;
  return { colours: colours.size, magenta: magenta / n, spread: Math.sqrt(Math.max(0, sumSq / n - mean * mean)), change: previous ? change / n / 3 : -1 };
}

let step = 0;
let previous = null;
// The page as OUT/NN-NAME.png once it shows what the step expects (each
// '+X,Y,RRGGBB' a button's face there, each '-X,Y,RRGGBB' not; up to 10 s),
// checked: drawn, not magenta, changed since the last step.
async function shot(name, ...expect) {
  step++;
  const file = path.join(out, `${String(step).padStart(2, '0')}-${name}.png`);
  let img, ok = false;
  for (let attempt = 0; attempt < 20 && !ok; attempt++) {
    if (attempt) await sleep(500);
    const asked = Date.now();
    const { data } = await call('Page.captureScreenshot', { format: 'png' });
    if (process.env.SHOT_DEBUG) fs.writeFileSync(file.replace('.png', `-try${attempt}.png`), Buffer.from(data, 'base64')), console.log(`capture ${Date.now() - asked} ms`);
    const png = Buffer.from(data, 'base64');
    fs.writeFileSync(file, png);
    img = decodePng(png);
    ok = expect.every((e) => {
      const [x, y, hex] = e.slice(1).split(',');
      return shows(img, Number(x), Number(y), hex) === (e[0] === '+');
    });
  }
  const s = stats(img, previous);
  console.log(`browser test: ${((Date.now() - t0) / 1000).toFixed(2)} ${path.basename(file)}: colours=${s.colours} magenta=${s.magenta.toFixed(4)} spread=${s.spread.toFixed(1)} change=${s.change.toFixed(1)} expected=${ok ? 'yes' : 'no'}`);
  if (!ok) fail(`${name}: not the expected screen (${expect.join(' ')})`);
  if (s.colours < 16) fail(`${name}: a blank frame (${s.colours} colours)`);
  if (s.magenta >= 0.02) fail(`${name}: magenta where pictures should be`);
  if (s.spread <= 8) fail(`${name}: a flat frame`);
  if (previous && s.change <= 2) fail(`${name}: the page did not change since the last step`);
  previous = img;
}

// The page's save files, copied out of its file system.
async function saveFiles() {
  const files = await evaluate(`(() => {
    const found = {};
    for (const name of FS.readdir('/save')) {
      const p = '/save/' + name;
      if (FS.isFile(FS.stat(p).mode)) found[name] = Array.from(FS.readFile(p));
    }
    return found;
  })()`);
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v)]));
}
// Reads a save file of the page with the desktop's skyswing-store, and has
// the desktop write the same records again: the bytes must be the page's.
function dumpInts(bytes, name) {
  const file = path.join(out, name);
  fs.writeFileSync(file, bytes);
  try {
    const json = execFileSync(storeTool, ['dump', file], { encoding: 'utf8' });
    fs.writeFileSync(file + '.json', json);
    execFileSync(storeTool, ['write', 'int', file + '.json', file + '.desktop']);
    if (!fs.readFileSync(file + '.desktop').equals(bytes)) fail(`the desktop writes ${name}'s records as other bytes`);
    return JSON.parse(json);
  } catch (e) {
    fail(`skyswing-store cannot read the page's ${name}: ${e.message}`);
    return null;
  }
}
const valueOf = (dump, key) => {
  const list = Array.isArray(dump) ? dump : dump && (dump.records || dump.items || Object.values(dump).find(Array.isArray));
  const record = list && list.find((r) => r.Name === key);
  return record ? record.Val : undefined;
};

// ---- the start, timed ------------------------------------------------------------

if (measure > 0) {
  await call('Network.enable');
  await call('Network.setCacheDisabled', { cacheDisabled: true });
  const times = [];
  for (let i = 0; i < measure; i++) {
    await call('Storage.clearDataForOrigin', { origin: base.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    const seen = count('First frame presented');
    await call('Page.navigate', { url: `${base}?now=2026-06-01T12:00:00` });
    if (!(await waitLine('First frame presented', 30, seen + 1))) break;
    await waitFor('window.skyswingFirstFrame > 0', 10, 'no frame drawn');
    times.push(await evaluate('window.skyswingFirstFrame'));
    console.log(`browser test: load ${i + 1}: ${Math.round(times[times.length - 1])} ms to the first drawn splash frame`);
  }
  times.sort((a, b) => a - b);
  if (times.length) {
    console.log(`browser test: page start to the first drawn splash frame over ${times.length} loads: ` +
      `median ${Math.round(times[times.length >> 1])} ms, fastest ${Math.round(times[0])} ms, slowest ${Math.round(times[times.length - 1])} ms (goal: under 1500 ms)`);
  }
  await finish();
}

// ---- the walk -------------------------------------------------------------------

const yes = '+473,193,3FA66B', play = '+640,150,E8505B', retry = '+560,50,E89B35';
const strip = (e) => e.replace(/^[+-]/, '');
try {
  const started = Date.now();
  await call('Page.navigate', { url: `${base}?now=2026-06-01T12:00:00` });
  if (await waitLine('Scene Splash', 30)) {
    await waitFor('window.skyswingFirstFrame > 0', 10, 'no frame drawn');
    const firstFrame = await evaluate('window.skyswingFirstFrame');
    console.log(`browser test: page start to the first drawn splash frame: ${Math.round(firstFrame)} ms (${Date.now() - started} ms from the navigation asked)`);
    await sleep(600);
    await shot('splash', `-${strip(yes)}`, `-${strip(play)}`);
    // A page may start sound only after the player's first gesture.
    if (await evaluate('!!(Module.SDL2 && Module.SDL2.audioContext)')) fail('sound opened before any gesture');
  }
  if (await waitLine('Scene Story', 10)) {
    await sleep(1500);
    await shot('story', `-${strip(yes)}`, `-${strip(play)}`);
  }
  await click(640, 360);                          // lifting the button skips the story
  await waitFor("!!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running')", 5,
    'no running sound after the first click');
  if (await waitLine('Scene Loading', 10)) await shot('consent-question', yes);
  await click(807, 193);                          // "No, thanks"
  if (await waitLine('Scene Home', 10)) {
    await sleep(1200);
    await shot('home-language', `-${strip(yes)}`);
  }
  await click(507, 283);                          // English
  await sleep(800);
  await shot('home-gift');
  await click(487, 193);                          // the gift's claim
  await sleep(800);
  await shot('home-how-to-play');
  await click(640, 213);                          // how to play: ok
  await shot('home', play);
  await click(640, 150);                          // Play
  if (await waitLine('Scene Gameplay', 10)) {
    await shot('gameplay', `-${strip(play)}`, `-${strip(retry)}`);
    for (const hold of [0.45, 0.6, 0.5]) {        // a few swings, a person's holds
      await click(640, 302, hold);
      await sleep(350);
    }
    await shot('swinging', `-${strip(play)}`);
    // No more presses: the character falls or strikes; the offer runs out.
    if (await waitLine('ConPanel', 25)) await shot('end-panel', retry);
  }
  await waitFor('!Module.skyswingSaving() && Module.skyswingSaves > 0', 10, 'the save never reached IndexedDB');

  const before = await saveFiles();
  const intsName = Object.keys(before).find((k) => k.endsWith('IntData'));
  let best;
  if (!intsName) {
    fail(`no whole-number save file in the page (${Object.keys(before).join(', ')})`);
  } else {
    best = valueOf(dumpInts(before[intsName], 'before-reload-' + intsName), 'BestScore');
    console.log(`browser test: best score saved: ${best}`);
    if (!(best > 0)) fail(`no best score saved (${best})`);
  }

  // A reload of the page: the game comes up again over what IndexedDB kept.
  lines.push('(the page reloads)');
  await evaluate('window.skyswingFirstFrame = 0; true');
  await call('Page.reload', { ignoreCache: true });
  if (await waitLine('Scene Splash', 30, 2)) {
    await waitFor('window.skyswingFirstFrame > 0', 10, 'no frame drawn after the reload');
    await sleep(600);
    previous = null;
    await shot('reloaded-splash', `-${strip(yes)}`);
    const after = await saveFiles();
    if (intsName) {
      if (!after[intsName]) fail(`${intsName} is gone after the reload`);
      else {
        const kept = valueOf(dumpInts(after[intsName], 'after-reload-' + intsName), 'BestScore');
        console.log(`browser test: best score after the reload: ${kept}`);
        if (kept !== best) fail(`the best score was ${best} and is ${kept} after the reload`);
        if (!after[intsName].equals(before[intsName])) fail(`${intsName} changed across the reload`);
      }
    }
  }
  // What a player downloads, compressed as a web server would send it
  // (measured after the walk: compressing blocks this script's event loop).
  const sizes = ['skyswing.wasm', 'skyswing.js', 'skyswing.data', 'index.html'].map((f) => {
    const bytes = fs.readFileSync(path.join(site, f));
    return { f, raw: bytes.length, gz: zlib.gzipSync(bytes, { level: 9 }).length, br: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }).length };
  });
  for (const s of sizes) console.log(`browser test: ${s.f}: ${(s.raw / 1e6).toFixed(2)} MB, gzip ${(s.gz / 1e6).toFixed(2)} MB, brotli -9 ${(s.br / 1e6).toFixed(2)} MB`);
  const total = sizes.reduce((a, s) => ({ gz: a.gz + s.gz, br: a.br + s.br }), { gz: 0, br: 0 });
  console.log(`browser test: download: gzip ${(total.gz / 1e6).toFixed(2)} MB, brotli -9 ${(total.br / 1e6).toFixed(2)} MB`);
  // A touch screen: the page tells the game to read touches there. A run
  // opened from the address, one swing by finger, then the window in other
  // landscape shapes (4:3, 21:9): the game fills each.
  await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  lines.push('(a touch screen)');
  const releases = count('Mouse up');
  await evaluate('window.skyswingFirstFrame = 0; true');
  await call('Page.navigate', { url: `${base}?scene=Gameplay&now=2026-06-01T12:00:00` });
  if (await waitLine('Scene Gameplay', 30, 2)) {
    await waitFor('window.skyswingFirstFrame > 0', 10, 'no frame drawn on the touch screen');
    await sleep(800);
    await call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 640, y: 720 - 302, id: 1 }] });
    await sleep(500);
    await call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    if (await waitLine('Mouse up', 5, releases + 1)) await shot('touch-swing', `-${strip(play)}`);
    // 4:3, 21:9, and a screen of two pixels a point (drawn at its pixels).
    for (const [w, h, scale] of [[960, 720, 1], [1680, 720, 1], [1280, 720, 2]]) {
      await call('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: scale, mobile: false });
      await sleep(800);
      previous = null;
      await shot(`touch-${w}x${h}${scale > 1 ? '@' + scale : ''}`);
      if (previous && (previous.width !== w * scale || previous.height !== h * scale))
        fail(`the page is ${previous.width}x${previous.height}, not ${w * scale}x${h * scale}`);
      const canvas = await evaluate('[Module.canvas.width, Module.canvas.height]');
      if (canvas[0] !== w * scale || canvas[1] !== h * scale) fail(`the game draws ${canvas.join('x')} pixels on a ${w * scale}x${h * scale} screen`);
    }
  }

  for (const l of lines) if (/cannot|error|fail|damaged|abort/i.test(l)) fail(`an error line in the page's log: ${l}`);
  if (pageErrors.length) fail(`the page threw: ${pageErrors.join('; ')}`);
} catch (e) {
  fail(e.stack || String(e));
}
await finish();
