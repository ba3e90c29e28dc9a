// The whole game played on the page by real mouse clicks: at every dump the
// page's game is the native driver's, byte for byte.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, openGame, playScript, mouseClick } from './support.mjs';

let server;
let chromium;
before(async () => {
  server = await serve();
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.close();
});

test('the play-through by mouse gives the native dumps', async () => {
  const page = await openGame(chromium.browser, server.url);
  const { seen, expected } = await playScript(page, 'playthrough.replay', (control) => mouseClick(page, control));
  assert.ok(expected.length > 10);
  assert.deepEqual(seen, expected);
});
