// A scene played by the keyboard alone (Tab, Shift+Tab, Space, Enter) and
// one by touch: the same game as the native driver's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveAndLaunch, openGame, playScript, visibleBox, bareWindowPoint } from './support.mjs';

const shared = serveAndLaunch();

const focused = (page) => page.evaluate(() => document.activeElement?.id || '');

test('a battle played by the keyboard alone', async () => {
  const page = await openGame(shared.chromium.browser, shared.server.url);
  let pressKey = 'Space';
  const press = async (wanted) => {
    // The bare window is clicked through the message panel it stands for.
    const control = wanted === 'Form1' ? 'Panel13' : wanted;
    const stops = await page.evaluate(() => document.querySelectorAll('#stage button').length);
    // Forward with Tab, and where the control lies behind, back with Shift+Tab.
    const backward = await page.evaluate((id) => {
      const element = document.getElementById(id);
      return element && document.activeElement && element.tabIndex < document.activeElement.tabIndex;
    }, control);
    for (let i = 0; i <= stops && (await focused(page)) !== control; ++i) {
      if (backward) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
      } else {
        await page.keyboard.press('Tab');
      }
    }
    assert.equal(await focused(page), control, `Tab reaches ${control}`);
    await page.keyboard.press(pressKey);
    pressKey = pressKey === 'Space' ? 'Enter' : 'Space';
  };
  const { seen, expected } = await playScript(page, 'encounter-victory.replay', press);
  assert.ok(expected.length > 2);
  assert.deepEqual(seen, expected);
});

test('a quest played by touch', async () => {
  const page = await openGame(shared.chromium.browser, shared.server.url, { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } });
  const tap = async (control) => {
    const point = control === 'Form1' ? await bareWindowPoint(page) : await visibleBox(page, control)
      .then((box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 }));
    await page.touchscreen.tap(point.x, point.y);
  };
  const { seen, expected } = await playScript(page, 'quest.replay', tap);
  assert.ok(expected.length > 0);
  assert.deepEqual(seen, expected);
});
