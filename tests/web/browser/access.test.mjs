// What a screen reader meets: every clickable control of the tavern and of a
// battle is a button named by its caption, and a new battle message reaches
// the polite live region.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveAndLaunch, openGame, commands, mouseClick } from './support.mjs';

const shared = serveAndLaunch();

// The buttons Chromium's accessibility tree holds, by name.
async function treeButtons(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: true });
  const found = [];
  const walk = (node) => {
    if (node.role === 'button') found.push(node.name);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  return found;
}

// The clickable controls the game shows now, with their captions.
const shownClickables = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#stage [data-click]')]
    .filter((e) => e.checkVisibility({ visibilityProperty: true }) && e.textContent.trim() !== '')
    .map((e) => e.textContent.trim()));

async function check(page) {
  const buttons = await treeButtons(page);
  const clickables = await shownClickables(page);
  assert.ok(clickables.length > 0);
  for (const caption of clickables) assert.ok(buttons.includes(caption), `${caption} is a button in ${buttons}`);
}

test('the tavern and a battle as a screen reader meets them', async () => {
  const page = await openGame(shared.chromium.browser, shared.server.url);
  const script = commands('encounter-victory.replay');
  let dumps = 0;
  let clicks = 0;
  for (const { command, args } of script) {
    if (command === 'dump' && ++dumps === 2) break;
    if (command === 'clock') await page.evaluate((t) => window.mistradaTest.fixClock(t), args.join(' '));
    if (command !== 'click') continue;
    await mouseClick(page, args[0]);
    if (++clicks === 3) await check(page);  // 始めから, the prologue, then the tavern
  }
  await check(page);  // the battle waits for a command
  const before = await page.$eval('#announce', (e) => e.textContent);
  assert.equal(await page.$eval('#announce', (e) => e.getAttribute('aria-live')), 'polite');
  await mouseClick(page, 'Label44');  // flee
  const message = await page.$eval('#announce', (e) => e.textContent);
  assert.notEqual(message, before);
  assert.ok(message.length > 0);
});
