// Shared by the browser tests: the site served from this process, Debian's
// Chromium in a fresh profile, the page opened for tests, and the native
// replay driver's dumps to hold the page to.
import { execFileSync } from 'node:child_process';
import { after, before } from 'node:test';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

export const SITE = process.env.MISTRADA_SITE;
export const SCRIPTS = process.env.MISTRADA_REPLAY_SCRIPTS;
const NATIVE = process.env.MISTRADA_NATIVE_REPLAY;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.ogg': 'audio/ogg',
  '.webmanifest': 'application/manifest+json', '.mo': 'application/octet-stream', '.json': 'application/json',
};

// The site on 127.0.0.1, on a port of its own, with `extra` pages beside
// it (path: text); `close()` stops it.
export async function serve(root = SITE, extra = {}) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    if (extra[path.slice(1)] !== undefined) {
      response.writeHead(200, { 'Content-Type': TYPES[extname(path)] });
      response.end(extra[path.slice(1)]);
      return;
    }
    let file = join(root, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }) };
}

// Chromium as Debian ships it, headless, in a profile made for this test.
export async function launch({ profile } = {}) {
  const dir = profile || mkdtempSync(join(tmpdir(), 'mistrada3-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', `--user-data-dir=${dir}`],
    userDataDir: dir,
  });
  const close = async () => {
    await browser.close();
    if (!profile) rmSync(dir, { recursive: true, force: true });
  };
  return { browser, close, profile: dir };
}

// The page for tests (no sound, timers and clock under the test's hand),
// ready to play, in `language`.
export async function openGame(browser, url, { language = 'ja', viewport = { width: 900, height: 640 } } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((code) => {
    const key = 'mistrada3.settings';
    const settings = JSON.parse(localStorage.getItem(key) || '{}');
    localStorage.setItem(key, JSON.stringify({ ...settings, language: code }));
  }, language);
  await page.goto(`${url}?test`);
  await page.waitForSelector('body[data-ready]');
  return page;
}

// The script's commands, comments and blanks left out.
export function commands(script) {
  return readFileSync(join(SCRIPTS, script), 'utf8').split('\n')
    .map((line) => line.replace(/#.*/, '').trim()).filter(Boolean)
    .map((line) => { const [command, ...args] = line.split(/\s+/); return { command, args }; });
}

// What the native driver dumps for the script, one line per dump.
export function nativeDumps(script, language = 'ja') {
  return execFileSync(NATIVE, ['--language', language, join(SCRIPTS, script)], { encoding: 'utf8' })
    .split('\n').filter(Boolean);
}

// A point of the bare window, where no control lies, in page pixels.
export async function bareWindowPoint(page) {
  return page.evaluate(() => {
    const stage = document.getElementById('stage');
    const box = stage.getBoundingClientRect();
    for (let y = box.top + 2; y < box.bottom; y += 4) {
      for (let x = box.left + 2; x < box.right; x += 4) {
        if (document.elementFromPoint(x, y) === stage) return { x, y };
      }
    }
    return null;
  });
}

// Plays the script's commands with `press(control)` for each click, and
// checks every dump against the native driver's.
export async function playScript(page, script, press, { language = 'ja', until } = {}) {
  const expected = nativeDumps(script, language);
  const seen = [];
  for (const { command, args } of commands(script)) {
    if (command === 'clock') await page.evaluate((t) => window.mistradaTest.fixClock(t), args.join(' '));
    else if (command === 'click') await press(args[0]);
    else if (command === 'tick') await page.evaluate((t) => window.mistradaTest.tick(t), args[0]);
    else if (command === 'finish') await page.evaluate((c) => window.mistradaTest.finish(c), args[0]);
    else if (command === 'dump') {
      seen.push(await page.evaluate(() => window.mistradaTest.dump()));
      if (seen[seen.length - 1] !== expected[seen.length - 1]) {
        return { seen, expected: expected.slice(0, seen.length), failedAt: seen.length };
      }
      if (until && seen.length === until) break;
    }
  }
  return { seen, expected: expected.slice(0, seen.length) };
}

// A real mouse click on the control (the bare window for "Form1").
export async function mouseClick(page, control) {
  if (control === 'Form1') {
    const point = await bareWindowPoint(page);
    if (!point) throw new Error('no bare window to click');
    await page.mouse.click(point.x, point.y);
    return;
  }
  const box = await visibleBox(page, control);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

export async function visibleBox(page, control) {
  const element = await page.$(`#${control}`);
  // A hidden control keeps its place on the page, unseen.
  const shown = element && await element.evaluate((e) => e.checkVisibility({ visibilityProperty: true }));
  const box = shown && await element.boundingBox();
  if (!box) throw new Error(`${control} is not shown on the page`);
  return box;
}

// One page server and one browser for a test file: started before its tests,
// closed after them. Read `chromium` and `server` from the object it returns.
export function serveAndLaunch() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.chromium = await launch();
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.close();
  });
  return shared;
}
