// The record as the page keeps it in the browser's storage: whatever was
// appended reads back whole after a reload, past the point where it is
// folded into one key, and a write cut short never doubles a line.
import { test } from 'node:test';
import assert from 'node:assert/strict';

const storage = new Map();
globalThis.localStorage = {
  getItem: (key) => (storage.has(key) ? storage.get(key) : null),
  setItem: (key, value) => storage.set(key, String(value)),
  removeItem: (key) => storage.delete(key),
};

// The page loaded anew: the module's memory starts empty.
let loads = 0;
const freshPage = async () => (await import(`../../web/js/record.js?load=${++loads}`)).record;
const line = (n) => `click Label${n}\n`;

const cases = [
  { name: 'a few events', events: 3 },
  { name: 'past the fold into one key', events: 600 },
  { name: 'far past it, folded many times', events: 3000 },
];
for (const { name, events } of cases) {
  test(`the record reads back whole after a reload: ${name}`, async () => {
    storage.clear();
    const page = await freshPage();
    page.write({ start: 'language ja\n' });
    let expected = 'language ja\n';
    for (let n = 0; n < events; ++n) {
      page.write({ append: line(n) });
      expected += line(n);
    }
    assert.equal(page.read(), expected);
    assert.equal((await freshPage()).read(), expected);
  });
}

test('a fold cut short before its tail is dropped reads the tail once', async () => {
  storage.clear();
  const page = await freshPage();
  page.write({ start: '' });
  // Events until one folds the tail into the record.
  let tail;
  for (let n = 0; storage.has('mistrada3.record.tail') || n === 0; ++n) {
    tail = storage.get('mistrada3.record.tail');
    page.write({ append: line(n) });
  }
  assert.ok(tail.length > 4000);
  storage.set('mistrada3.record.tail', tail);  // as if the crash came before its removal
  assert.equal((await freshPage()).read(), page.read());
});

test('a new record keeps the one before it, tail and all', async () => {
  storage.clear();
  const page = await freshPage();
  page.write({ start: 'language ja\n' });
  page.write({ append: line(1) });
  page.write({ start: 'language en\n' });
  assert.equal(storage.get('mistrada3.record.previous'), `language ja\n${line(1)}`);
  assert.equal((await freshPage()).read(), 'language en\n');
});
