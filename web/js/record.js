// The game's record in the replay language, kept in the browser's storage
// and appended the moment each event happens, so a reload, a crash or a
// closed tab loses nothing. It can be downloaded as a .replay file, and one
// can be loaded, from this browser or from the desktop game.
const KEY = 'mistrada3.record';
const PREVIOUS = 'mistrada3.record.previous';

// The record as last written, so an event only writes.
let kept = null;

export const record = {
  read: () => (kept ??= localStorage.getItem(KEY) || ''),

  // An answer's record lines: a new record keeps the one before it.
  write(lines) {
    if (!lines) return true;
    try {
      if (lines.start !== undefined) {
        const before = this.read();
        if (before) localStorage.setItem(PREVIOUS, before);
        kept = lines.start;
      } else {
        kept = this.read() + lines.append;
      }
      localStorage.setItem(KEY, kept);
      return true;
    } catch {
      return false;  // storage full or refused: the game goes on
    }
  },

  replace(script) {
    const before = this.read();
    if (before) localStorage.setItem(PREVIOUS, before);
    kept = script;
    localStorage.setItem(KEY, script);
  },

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
