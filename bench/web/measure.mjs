// The browser edition's figures, as a player meets them (not a test):
//   node --no-experimental-fetch bench/web/measure.mjs [SITE]
// sizes gzipped; the title picture's first paint beside a static page that
// shows only that picture, in one run, alternating, each in a fresh context;
// a click handled and applied (laid out) over the whole play-through; the
// title waiting, beside the static page waiting, and what of the page's own
// runs meanwhile (Chromium's trace). The machine's load is printed before
// and after. Needs tests/web's npm packages.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));
import { gzipSync } from 'node:zlib';

process.env.MISTRADA_SITE ||= resolve(process.argv[2] || join(root, 'build-web/site'));
process.env.MISTRADA_REPLAY_SCRIPTS ||= resolve(root, 'tests/replay/scripts');
const { SITE, serve, launch, commands } = await import('../../tests/web/browser/support.mjs');

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function sizes() {
  const groups = {};
  for (const file of files(SITE)) {
    const name = relative(SITE, file);
    const group = name.startsWith('mistrada-web') ? 'wasm + JS glue'
      : name.startsWith('music/') ? 'music'
      : name.startsWith('pictures/') ? 'pictures'
      : name.startsWith('font/') ? 'font'
      : 'page (HTML, CSS, modules, catalogue, manifest, worker)';
    const bytes = readFileSync(file);
    groups[group] ||= { files: 0, raw: 0, gzipped: 0 };
    groups[group].files += 1;
    groups[group].raw += bytes.length;
    groups[group].gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  return groups;
}

const STATIC_PAGE = `<!doctype html><meta charset="utf-8"><title>title picture</title>
<body style="margin:0;background:#000"><div style="position:relative;width:593px;height:386px;background:#0f0">
<img elementtiming="Image1" src="pictures/Image1.svg" style="position:absolute;left:64px;top:56px" width="473" height="253">
</div></body>`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstPicture(browser, url, rounds = 11) {
  const measure = async (address) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 900, height: 640 });
    await page.goto(address);
    const ms = await page.evaluate(() => new Promise((done) => {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (entry.identifier === 'Image1') done(entry.renderTime || entry.loadTime);
        }
      }).observe({ type: 'element', buffered: true });
    }));
    // When the game is ready to play, for the page (the static page has none).
    const ready = address.includes('static') ? null
      : (await page.waitForSelector('body[data-ready]'), await page.evaluate(() => performance.now()));
    await context.close();
    return { ms, ready };
  };
  const game = [];
  const bare = [];
  for (let i = 0; i < rounds; ++i) {
    bare.push(await measure(`${url}static.html`));
    game.push(await measure(`${url}?nosw`));
  }
  const shown = median(game.map((g) => g.ms));
  const alone = median(bare.map((b) => b.ms));
  return { rounds, game: shown, static: alone, ratio: Number((shown / alone).toFixed(2)),
    gameReady: Math.round(median(game.map((g) => g.ready))) };
}

async function clicks(browser, url, runs = 3) {
  const each = [];
  for (let run = 0; run < runs; ++run) each.push(await playedClicks(browser, url));
  return { runs: each, median: median(each.map((r) => r.median)) };
}

async function playedClicks(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}?test`);
  await page.waitForSelector('body[data-ready]');
  const times = [];
  const game = [];
  const parts = { page: [], layout: [], focus: [] };
  for (const { command, args } of commands('playthrough.replay')) {
    if (command === 'clock') await page.evaluate((t) => window.mistradaTest.fixClock(t), args.join(' '));
    else if (command === 'click') {
      const [handled, applied, part] = await page.evaluate((c) => window.mistradaTest.timedClick(c), args[0]);
      game.push(handled);
      times.push(applied);
      for (const key of Object.keys(parts)) parts[key].push(part[key]);
    }
    else if (command === 'tick') await page.evaluate((t) => window.mistradaTest.tick(t), args[0]);
    else if (command === 'finish') await page.evaluate((c) => window.mistradaTest.finish(c), args[0]);
  }
  await page.close();
  const sorted = [...times].sort((a, b) => a - b);
  const ms = (values) => Number(median(values).toFixed(2));
  return { clicks: times.length, gameMedian: ms(game), page: ms(parts.page), layout: ms(parts.layout),
    focus: ms(parts.focus), median: ms(times),
    p95: Number(sorted[Math.floor(sorted.length * 0.95)].toFixed(2)), max: Number(sorted.at(-1).toFixed(2)) };
}

// The renderer's busy time over five seconds of waiting (Chromium's own
// housekeeping included, hence the static page beside it), and how often
// the page's own code ran or a frame was drawn meanwhile.
const OWN_WORK = new Set(['FunctionCall', 'TimerFire', 'FireAnimationFrame', 'FireIdleCallback', 'EvaluateScript', 'EventDispatch']);
async function idle(browser, address) {
  const page = await browser.newPage();
  await page.goto(address);
  if (!address.includes('static')) await page.waitForSelector('body[data-ready]');
  // Past the browser's own work after a load (the WebAssembly's code cache,
  // the load's metrics), for both pages alike.
  await new Promise((done) => setTimeout(done, 3000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  const before = await metric('TaskDuration');
  await new Promise((done) => setTimeout(done, 5000));
  const after = await metric('TaskDuration');
  const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  await page.close();
  const events = trace.traceEvents || trace;
  return { busyMs: Number(((after - before) * 1000).toFixed(2)),
    ownCode: events.filter((e) => OWN_WORK.has(e.name)).length,
    frames: events.filter((e) => e.name === 'BeginMainFrame').length };
}

async function idleTitle(browser, url) {
  return { seconds: 5, game: await idle(browser, `${url}?nosw`), static: await idle(browser, `${url}static.html`) };
}

const server = await serve(SITE, { 'static.html': STATIC_PAGE });
const chromium = await launch();
const load = () => loadavg().map((l) => l.toFixed(2)).join(' ');
console.log(`load average before: ${load()}`);
try {
  const groups = sizes();
  console.log('sizes (bytes):');
  console.table(groups);
  const total = Object.entries(groups).filter(([g]) => g !== 'music').reduce((sum, [, v]) => sum + v.gzipped, 0);
  console.log(`everything but music, gzipped: ${total} bytes`);
  console.log('first picture (ms after navigation, medians):', await firstPicture(chromium.browser, server.url));
  console.dir({ 'a click handled and applied (ms)': await clicks(chromium.browser, server.url) }, { depth: 4 });
  console.dir({ 'the title waiting': await idleTitle(chromium.browser, server.url) }, { depth: 4 });
  console.log(`load average after: ${load()}`);
} finally {
  await chromium.close();
  await server.close();
}
