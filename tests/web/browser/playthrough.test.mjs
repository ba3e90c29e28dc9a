// The whole game played on the page by real mouse clicks: at every dump the
// page's game is the native driver's, byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveAndLaunch, openGame, playScript, mouseClick } from './support.mjs';

const shared = serveAndLaunch();

test('the play-through by mouse gives the native dumps', async () => {
  const page = await openGame(shared.chromium.browser, shared.server.url);
  const { seen, expected } = await playScript(page, 'playthrough.replay', (control) => mouseClick(page, control));
  assert.ok(expected.length > 10);
  assert.deepEqual(seen, expected);
});
