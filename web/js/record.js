// The game's record in the replay language, kept in the browser's storage
// and appended the moment each event happens, so a reload, a crash or a
// closed tab loses nothing. It can be downloaded as a .replay file, and one
// can be loaded, from this browser or from the desktop game.
const KEY = 'mistrada3.record';
const PREVIOUS = 'mistrada3.record.previous';
// What was appended since the record was last written whole, in a key of
// its own, so an event writes a little rather than the whole record. It
// begins with the length of the record it follows: once folded in, it is
// never read twice, whichever write a crash cuts short.
const TAIL = 'mistrada3.record.tail';
const FOLD_AT = 4096;

// The record as last written, so an event only writes; and how much of it
// is written whole.
let kept = null;
let whole = 0;

function load() {
  const written = localStorage.getItem(KEY) || '';
  const tail = localStorage.getItem(TAIL) || '';
  const cut = tail.indexOf('\n');
  const follows = cut > 0 && Number(tail.slice(0, cut)) === written.length;
  kept = follows ? written + tail.slice(cut + 1) : written;
  whole = written.length;
  return kept;
}

// A record of its own (a new game, or one loaded): the one before is kept.
function begin(script) {
  const before = record.read();
  if (before) localStorage.setItem(PREVIOUS, before);
  localStorage.removeItem(TAIL);
  localStorage.setItem(KEY, script);
  kept = script;
  whole = script.length;
}

export const record = {
  read: () => kept ?? load(),

  // An answer's record lines.
  write(lines) {
    if (!lines) return true;
    try {
      if (lines.start !== undefined) {
        begin(lines.start);
        return true;
      }
      kept = this.read() + lines.append;
      if (kept.length - whole > FOLD_AT) {
        localStorage.setItem(KEY, kept);
        whole = kept.length;
        localStorage.removeItem(TAIL);
      } else {
        localStorage.setItem(TAIL, `${whole}\n${kept.slice(whole)}`);
      }
      return true;
    } catch {
      return false;  // storage full or refused: the game goes on
    }
  },

  replace: (script) => begin(script),

  download(name = 'mistrada3.replay') {
    const blob = new Blob([this.read()], { type: 'text/plain;charset=utf-8' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  },
};
