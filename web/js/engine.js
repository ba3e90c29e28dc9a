// The game itself, compiled to WebAssembly: one game at a time, each call
// answered with JSON (src/web/Exports.cpp).
import createGameModule from '../mistrada-web.js';

export async function loadEngine() {
  const module = await createGameModule();
  const text = (pointer) => module.UTF8ToString(pointer);
  // Strings go in through the module's own memory, freed after the call.
  const call = (name, ...args) => {
    const pointers = [];
    const values = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      const size = module.lengthBytesUTF8(arg) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(arg, pointer, size);
      pointers.push(pointer);
      return pointer;
    });
    try {
      return module['_' + name](...values);
    } finally {
      pointers.forEach((pointer) => module._free(pointer));
    }
  };
  const json = (name, ...args) => JSON.parse(text(call(name, ...args)));

  return {
    // Speaks "ja", or "en" with its catalogue's bytes; an error line or "".
    language(code, catalogue) {
      const bytes = catalogue || new Uint8Array();
      const pointer = module._malloc(bytes.length + 1);
      module.HEAPU8.set(bytes, pointer);
      try {
        return text(call('web_language', code, pointer, bytes.length));
      } finally {
        module._free(pointer);
      }
    },
    // The layout, and the title's changes.
    newGame() {
      const [layout, title] = text(call('web_new_game')).split('\n');
      return { layout: JSON.parse(layout), answer: JSON.parse(title) };
    },
    click: (control) => json('web_click', control),
    tick: (timer) => json('web_tick', timer),
    finish: (cue) => json('web_finish', cue),
    continueRecord: (script) => json('web_continue', script),
    checkRecord: (script) => text(call('web_check_record', script)),
    shownColour: (now) => text(call('web_shown_colour', now)),
    softenFlashing: (on) => call('web_soften_flashing', on ? 1 : 0),
    fixClock: (times) => text(call('web_fix_clock', times)),
    dump: () => text(call('web_dump')),
  };
}
