// Pictures of the browser edition for the docs and for looking at:
//   node --no-experimental-fetch bench/web/screenshots.mjs OUT_DIR [SITE]
// the title, a battle, the shop in English, a phone-sized tab, full screen.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));

const out = resolve(process.argv[2] || join(root, 'build-web/screenshots'));
process.env.MISTRADA_SITE ||= resolve(process.argv[3] || join(root, 'build-web/site'));
process.env.MISTRADA_REPLAY_SCRIPTS ||= resolve(root, 'tests/replay/scripts');
const { serve, launch, openGame, commands, mouseClick } = await import('../../tests/web/browser/support.mjs');
mkdirSync(out, { recursive: true });

// Plays the script by mouse up to its `until`-th click.
async function playTo(page, script, until) {
  let clicks = 0;
  for (const { command, args } of commands(script)) {
    if (command === 'clock') await page.evaluate((t) => window.mistradaTest.fixClock(t), args.join(' '));
    else if (command === 'tick') await page.evaluate((t) => window.mistradaTest.tick(t), args[0]);
    else if (command === 'finish') await page.evaluate((c) => window.mistradaTest.finish(c), args[0]);
    else if (command === 'click') {
      await mouseClick(page, args[0]);
      if (++clicks === until) return;
    }
  }
}

const server = await serve();
const chromium = await launch();
try {
  const shot = async (page, name) => {
    await page.mouse.move(0, 0);
    await page.screenshot({ path: join(out, `${name}.png`) });
  };
  const desktop = { width: 1024, height: 720 };
  let page = await openGame(chromium.browser, server.url, { language: 'ja', viewport: desktop });
  await shot(page, 'web-title');
  await playTo(page, 'encounter-victory.replay', 11);  // 北: a zombie
  await shot(page, 'web-battle');
  await page.close();

  page = await openGame(chromium.browser, server.url, { language: 'en', viewport: desktop });
  await playTo(page, 'playthrough.replay', 32);  // into the shop
  await shot(page, 'web-shop-en');
  await page.close();

  page = await openGame(chromium.browser, server.url, {
    language: 'ja', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } });
  await shot(page, 'web-phone');
  await page.close();

  // Full screen as the page lays it out there: the bar hidden, the window
  // fitted to a 1920 x 1080 screen between black bars.
  page = await openGame(chromium.browser, server.url, { language: 'ja', viewport: { width: 1920, height: 1080 } });
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 2000 }).catch(() => {});
  await new Promise((done) => setTimeout(done, 300));
  await shot(page, 'web-full-screen');
  await page.close();
} finally {
  await chromium.close();
  await server.close();
}
console.log(`screenshots in ${out}`);
