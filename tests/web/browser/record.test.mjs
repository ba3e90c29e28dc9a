// Nothing a player made is lost in the browser: a reload mid-battle goes on
// with "続きから" exactly where it stood; the record downloaded and loaded in
// a fresh profile does the same; and after one visit the game loads and
// plays with the server gone.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openGame, playScript, mouseClick } from './support.mjs';

let server;
let chromium;
let downloads;
before(async () => {
  server = await serve();
  chromium = await launch();
  downloads = mkdtempSync(join(tmpdir(), 'mistrada3-downloads-'));
});
after(async () => {
  await chromium?.close();
  await server?.close();
  rmSync(downloads, { recursive: true, force: true });
});

const dump = (page) => page.evaluate(() => window.mistradaTest.dump());

async function reopen(page) {
  await page.reload();
  await page.waitForSelector('body[data-ready]');
}

test('a reload mid-battle, a record carried to a fresh profile, and a visit offline', async (t) => {
  const page = await openGame(chromium.browser, server.url);
  // Up to the battle waiting for a command.
  const { seen, expected } = await playScript(page, 'encounter-victory.replay', (c) => mouseClick(page, c), { until: 2 });
  assert.deepEqual(seen, expected);
  const inBattle = seen[1];

  await t.test('reload, then 続きから', async () => {
    await reopen(page);
    await page.waitForSelector('#Continue');
    assert.equal(await page.$eval('#Continue', (b) => b.textContent), '続きから');
    await mouseClick(page, 'Continue');
    assert.equal(await dump(page), inBattle);
    assert.equal(await page.$('#Continue'), null);
  });

  await t.test('download the record, load it in a fresh profile', async () => {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#save');
    let files = [];
    for (let i = 0; i < 100 && !files.some((f) => f.endsWith('.replay')); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      files = readdirSync(downloads);
    }
    const file = join(downloads, 'mistrada3.replay');
    assert.match(readFileSync(file, 'utf8'), /click Label3/);

    const fresh = await launch();
    try {
      const other = await openGame(fresh.browser, server.url);
      assert.equal(await other.$('#Continue'), null, 'a fresh profile has nothing to continue');
      const [chooser] = await Promise.all([other.waitForFileChooser(), other.click('#load')]);
      await Promise.all([other.waitForNavigation(), chooser.accept([file])]);
      await other.waitForSelector('body[data-ready]');
      assert.equal(await dump(other), inBattle);
    } finally {
      await fresh.close();
    }
  });

  await t.test('offline after one visit', async () => {
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
      return registration.active.state;
    });
    await server.close();
    await page.setOfflineMode(true);
    await reopen(page);
    await mouseClick(page, 'Continue');
    assert.equal(await dump(page), inBattle);
    await mouseClick(page, 'Label44');  // flee: the game plays on
    assert.notEqual(await dump(page), inBattle);
  });
});
