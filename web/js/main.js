// Starts the browser edition: the game, its window, its music, its record
// and the player's comforts around it.
import { loadEngine } from './engine.js';
import { GameWindow } from './window.js';
import { Music, CUES } from './music.js';
import { record } from './record.js';
import { loadSettings, saveSettings, chosenLanguage, musicGain } from './settings.js';
import { Fit } from './fit.js';
import { words } from './words.js';

const params = new URLSearchParams(location.search);
// The browser tests drive the game themselves: no sound, their own clock,
// and the timers tick only when they say.
const testing = params.has('test');
const CONTINUE_NOW = 'mistrada3.continue-now';

const settings = loadSettings();
const language = chosenLanguage(settings);
const say = words(language);
document.documentElement.lang = language;

const stage = document.getElementById('stage');
const announce = document.getElementById('announce');
const status = document.getElementById('status');

// The catalogue is fetched while the game compiles.
const catalogue = language === 'en' ? fetch('locale/en.mo') : null;
const engine = await loadEngine();
if (catalogue) {
  try {
    const response = await catalogue;
    if (!response.ok) throw new Error(response.statusText);
    const error = engine.language('en', new Uint8Array(await response.arrayBuffer()));
    if (error) status.textContent = error;
  } catch (error) {
    status.textContent = `${say.noCatalogue} (${error.message})`;
  }
}
const { layout, answer: title } = engine.newGame();
document.title = layout.caption;
stage.setAttribute('aria-label', layout.caption);
engine.softenFlashing(settings.softenFlashing);

const music = new Music({ finished: (cue) => handle(engine.finish(cue)), enabled: !testing });
music.setGain(musicGain(settings));
music.setRepeat(settings.musicRepeats);

const view = new GameWindow(stage, layout, {
  click: (name) => {
    if (name === 'Label3') dropContinue();
    handle(engine.click(name));
  },
  speak: (text) => { announce.textContent = text; },
});
const indexOf = new Map(layout.controls.map((c, i) => [c.name, i]));

// The two timers run from the page at their design intervals, switched by the game.
const timers = new Map();
function switchTimer(i, on) {
  const { name, interval } = layout.controls[i];
  clearInterval(timers.get(name));
  timers.delete(name);
  if (on && !testing) timers.set(name, setInterval(() => handle(engine.tick(name)), interval));
}

let colourAgain = 0;
function showColour() {
  clearTimeout(colourAgain);
  const [colour, again] = engine.shownColour(performance.now()).split(' ');
  stage.style.backgroundColor = colour;
  if (again) colourAgain = setTimeout(showColour, Number(again));
}

let gameOn = false;  // a game begun or continued in this page
function handle(answer, { focus = true } = {}) {
  if (answer.error && !answer.changes) {
    status.textContent = answer.error;
    return;
  }
  view.apply(answer.changes);
  for (const [kind, i, value] of answer.changes) {
    if (kind === 'c') showColour();
    else if (kind === 'm') switchTimer(i, value);
    else if (kind === 'b') music.beep();
    else if (kind === 'x') closeWindow();
  }
  music.apply(answer.sound);
  if (answer.record) {
    gameOn = true;
    if (!record.write(answer.record)) status.textContent = say.notStored;
  }
  if (focus) view.refreshFocus();
}

function closeWindow() {
  for (const i of timers.keys()) switchTimer(indexOf.get(i), false);
  document.getElementById('ended').hidden = false;
  document.getElementById('again').focus();
}

// "続きから" on the title, just under "始めから", for a record to go on with.
let continueButton = null;
function offerContinue() {
  const script = record.read();
  if (!script || engine.checkRecord(script) !== 'playable') return false;
  const newGame = layout.controls[indexOf.get('Label3')];
  const newGameElement = document.getElementById('Label3');
  continueButton = document.createElement('button');
  continueButton.type = 'button';
  continueButton.id = 'Continue';
  continueButton.className = 'control label';
  continueButton.textContent = say.continue;
  Object.assign(continueButton.style, {
    left: `${newGame.left}px`,
    top: `${newGame.top + newGameElement.offsetHeight + 6}px`,
    fontSize: `${newGame.fontSize}px`,
    color: newGame.textColour,
    fontWeight: newGame.bold ? 'bold' : '',
  });
  continueButton.tabIndex = newGameElement.tabIndex;
  continueButton.addEventListener('click', (event) => {
    event.stopPropagation();
    continueGame();
  });
  stage.append(continueButton);
  return true;
}

function dropContinue() {
  continueButton?.remove();
  continueButton = null;
}

function continueGame() {
  const answer = engine.continueRecord(record.read());
  if (answer.error) {
    status.textContent = answer.error;
    return;
  }
  dropContinue();
  gameOn = true;
  handle(answer);
}

handle(title);
showColour();
view.fetchPictures();
if (offerContinue() && sessionStorage.getItem(CONTINUE_NOW)) continueGame();
sessionStorage.removeItem(CONTINUE_NOW);
view.refreshFocus();

// Going on with the game after the page has loaded anew (another language,
// a record loaded from a file).
function reloadAndContinue() {
  if (gameOn || record.read()) sessionStorage.setItem(CONTINUE_NOW, '1');
  location.reload();
}

// --- the bar of comforts ---
const fit = new Fit(document.getElementById('frame'), stage, layout);
function change(edit) {
  edit(settings);
  saveSettings(settings);
  music.setGain(musicGain(settings));
  music.setRepeat(settings.musicRepeats);
  engine.softenFlashing(settings.softenFlashing);
  showColour();
  showSettings();
}
const $ = (id) => document.getElementById(id);
function showSettings() {
  $('mute').setAttribute('aria-pressed', String(settings.musicMuted));
  $('volume').value = settings.musicVolume;
  $('soften').setAttribute('aria-pressed', String(settings.softenFlashing));
  $('repeat').setAttribute('aria-pressed', String(settings.musicRepeats));
  $('language').value = language;
}
for (const [id, text] of Object.entries(say.bar)) $(id).textContent = text;
$('volume').setAttribute('aria-label', say.volume);
$('language').setAttribute('aria-label', say.language);
$('ended-text').textContent = say.ended;
$('again').textContent = say.again;
showSettings();
$('fullscreen').addEventListener('click', () => fit.toggleFullScreen());
$('mute').addEventListener('click', () => change((s) => { s.musicMuted = !s.musicMuted; }));
$('volume').addEventListener('input', (event) => change((s) => { s.musicVolume = Number(event.target.value); }));
$('soften').addEventListener('click', () => change((s) => { s.softenFlashing = !s.softenFlashing; }));
$('repeat').addEventListener('click', () => change((s) => { s.musicRepeats = !s.musicRepeats; }));
$('language').addEventListener('change', (event) => {
  change((s) => { s.language = event.target.value; });
  reloadAndContinue();
});
$('save').addEventListener('click', () => {
  if (record.read()) record.download();
  else status.textContent = say.nothingToSave;
});
$('load').addEventListener('click', () => $('file').click());
$('file').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  const script = await file.text();
  const state = engine.checkRecord(script);
  if (state !== 'playable') {
    status.textContent = `${say.cannotLoad(file.name)} (${state})`;
    return;
  }
  record.replace(script);
  sessionStorage.setItem(CONTINUE_NOW, '1');
  location.reload();
});
$('again').addEventListener('click', () => location.reload());

if (testing) {
  window.mistradaTest = {
    fixClock: (times) => engine.fixClock(times),
    finish: (cue) => handle(engine.finish(cue)),
    tick: (timer) => handle(engine.tick(timer)),
    record: () => record.read(),
    // A click handled and applied, laid out included, in milliseconds:
    // the game's part, the whole, and the whole's parts after the game's
    // (the page's own work, the browser laying the changes out, the
    // keyboard's focus moved and the page laid out again).
    timedClick: (name) => {
      const start = performance.now();
      if (name === 'Label3') dropContinue();
      const answer = engine.click(name);
      const handled = performance.now();
      handle(answer, { focus: false });
      const applied = performance.now();
      void stage.offsetHeight;
      const laidOut = performance.now();
      view.refreshFocus();
      void stage.offsetHeight;
      const end = performance.now();
      return [handled - start, end - start, { page: applied - handled, layout: laidOut - applied, focus: end - laidOut }];
    },
    dump: () => engine.dump(),
    cues: CUES,
  };
}
if ('serviceWorker' in navigator && !params.has('nosw')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
document.body.dataset.ready = '1';
