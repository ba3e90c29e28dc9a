// The page is the window: every control of the layout as an element, kept
// as the game's window model announces its changes.
const FACE = '#f0f0f0';
const LIGHT = '#ffffff';
const DARK = '#a0a0a0';
// Labels and pictures lie below the panels, memos, buttons and edits of
// the same parent.
const GRAPHIC = new Set(['label', 'image']);
// The money's label grows to the left where it would cross its panel's edge.
const KEPT_INSIDE = new Set(['Label19']);

function bevel(control) {
  if (!control.bevelWidth) return {};
  const w = control.bevelWidth;
  const edge = (kind) => kind === 'raised' ? [LIGHT, DARK] : kind === 'lowered' ? [DARK, LIGHT] : null;
  const style = {};
  const outer = edge(control.bevelOuter);
  const inner = edge(control.bevelInner);
  if (outer) {
    style.borderStyle = 'solid';
    style.borderWidth = `${w}px`;
    style.borderColor = `${outer[0]} ${outer[1]} ${outer[1]} ${outer[0]}`;
  }
  if (inner) style.boxShadow = `inset ${w}px ${w}px 0 ${inner[0]}, inset -${w}px -${w}px 0 ${inner[1]}`;
  return style;
}

export class GameWindow {
  // `stage`: the element that is the window's client area; `click(name)`:
  // a control (or the bare window, "Form1") was clicked; `speak(text)`: a
  // new message for the live region.
  constructor(stage, layout, { click, speak }) {
    this.stage = stage;
    this.layout = layout;
    this.controls = layout.controls;
    this.speak = speak;
    this.elements = [];
    this.texts = [];
    this.lefts = layout.controls.map((c) => c.left);
    this.shownStops = [];
    // The model's visibility, so what is shown is known without asking
    // the browser to lay the page out.
    this.visible = layout.controls.map(() => true);
    this.stopOrder = layout.controls.map((c, i) => i).filter((i) => layout.controls[i].stop !== undefined)
      .sort((a, b) => layout.controls[a].stop - layout.controls[b].stop);
    this.stopsChanged = true;
    stage.style.width = `${layout.width}px`;
    stage.style.height = `${layout.height}px`;
    this.build();
    // A key held down presses once, as on the desktop.
    stage.addEventListener('keydown', (event) => {
      if (event.repeat && (event.key === 'Enter' || event.key === ' ')) event.preventDefault();
    });
    stage.addEventListener('click', (event) => {
      const target = event.target.closest('[data-click]');
      if (target && !stage.contains(target)) return;
      click(target ? target.dataset.click : 'Form1');
    });
  }

  build() {
    const children = this.controls.map(() => []);
    const top = [];
    this.controls.forEach((control, i) => (control.parent >= 0 ? children[control.parent] : top).push(i));
    const place = (parentElement, indices) => {
      // Graphics first, so the rest stack above them.
      const ordered = indices.filter((i) => GRAPHIC.has(this.controls[i].kind))
        .concat(indices.filter((i) => !GRAPHIC.has(this.controls[i].kind)));
      for (const i of ordered) {
        const element = this.create(i);
        if (!element) continue;
        parentElement.append(element);
        place(element, children[i]);
      }
    };
    place(this.stage, top);
  }

  create(i) {
    const c = this.controls[i];
    if (c.kind === 'timer' || c.kind === 'player') return null;
    const clickable = c.kind === 'button' || c.clickable;
    let element;
    if (clickable) {
      element = document.createElement('button');
      element.type = 'button';
      element.dataset.click = c.name;
      // Tab walks the stops in the game's order; a line of the message
      // panel is reached through the panel itself.
      element.tabIndex = c.stop !== undefined ? c.stop + 1 : -1;
    } else if (c.kind === 'edit') {
      element = document.createElement('input');
      element.readOnly = true;
      element.tabIndex = -1;
    } else {
      element = document.createElement('div');
    }
    element.className = `control ${c.kind}`;
    element.id = c.name;
    const s = element.style;
    s.left = `${c.left}px`;
    s.top = `${c.top}px`;
    if (c.kind !== 'label' || !c.autoSize) {
      s.width = `${c.width}px`;
      s.height = `${c.height}px`;
    }
    s.fontSize = `${c.fontSize}px`;
    if (c.bold) s.fontWeight = 'bold';
    s.color = c.textColour;
    if (c.colour) s.backgroundColor = c.colour;
    else if (c.kind === 'panel' || c.kind === 'button') s.backgroundColor = FACE;
    Object.assign(s, bevel(c));
    if (c.kind === 'image') {
      const picture = document.createElement('img');
      // Only the pictures shown are fetched at once; the rest once the
      // first picture is up (fetchPictures).
      picture.loading = 'lazy';
      picture.src = `pictures/${c.picture}.svg`;
      picture.alt = '';
      picture.draggable = false;
      picture.setAttribute('elementtiming', c.picture);  // when it is first seen, for the benchmarks
      picture.width = c.stretch ? c.width : c.pictureWidth;
      picture.height = c.stretch ? c.height : c.pictureHeight;
      element.append(picture);
    }
    if (c.kind === 'memo') {
      element.setAttribute('role', 'log');
    }
    this.elements[i] = element;
    return element;
  }

  // One answer's changes, in order.
  apply(changes) {
    for (const change of changes) {
      const [kind, i, value] = change;
      switch (kind) {
        case 'v':
          this.visible[i] = Boolean(value);
          if (this.elements[i]) this.elements[i].hidden = !value;
          this.stopsChanged = true;
          break;
        case 't': this.setText(i, value); break;
        case 'l':
          this.lefts[i] = value;
          if (this.elements[i]) this.elements[i].style.left = `${value}px`;
          this.keepInside(i);
          break;
        default: break;  // colours, timers, beeps and closing are the page's
      }
    }
  }

  setText(i, text) {
    const element = this.elements[i];
    const c = this.controls[i];
    const before = this.texts[i];
    this.texts[i] = text;
    if (!element) return;
    if (c.kind === 'edit') {
      element.value = text;
      return;
    }
    // Leading half-width blanks place a credit line: each is half a
    // full-width character, whatever this font's own blank is.
    const blanks = c.kind === 'label' ? text.length - text.replace(/^ +/, '').length : 0;
    element.style.paddingLeft = blanks ? `${(blanks * c.fontSize) / 2}px` : '';
    element.textContent = blanks ? text.slice(blanks) : text;
    if (c.kind === 'label') element.classList.toggle('empty', text === '');
    this.keepInside(i);
    if (c.speaks && text && text !== before) this.speak(text);
  }

  keepInside(i) {
    const c = this.controls[i];
    if (!KEPT_INSIDE.has(c.name) || c.parent < 0) return;
    const element = this.elements[i];
    const parent = this.controls[c.parent];
    const sides = (parent.bevelOuter && parent.bevelOuter !== 'none') + (parent.bevelInner && parent.bevelInner !== 'none');
    // A pixel of the panel's colour between the last digit and the bevel.
    const inner = parent.width - sides * (parent.bevelWidth || 0) - 1;
    element.style.left = `${Math.max(0, Math.min(this.lefts[i], inner - element.offsetWidth))}px`;
  }

  // Every picture fetched ahead, when the browser has nothing else to do,
  // so a place or an enemy shows at once.
  fetchPictures() {
    const later = window.requestIdleCallback || ((f) => setTimeout(f, 200));
    later(() => {
      for (const picture of this.stage.querySelectorAll('img[loading="lazy"]')) picture.loading = 'eager';
    });
  }

  shown(i) {
    for (let at = i; at >= 0; at = this.controls[at].parent) {
      if (!this.visible[at]) return false;
    }
    return true;
  }

  // The keyboard's stops shown now, in Tab's order; `extra` (the title's
  // 続きから) after the stop it follows.
  stops() {
    const shown = this.stopOrder.filter((i) => this.shown(i)).map((i) => this.elements[i]);
    const extra = this.stage.querySelector('#Continue');
    if (extra) {
      const after = shown.findIndex((b) => b.tabIndex > extra.tabIndex);
      shown.splice(after < 0 ? shown.length : after, 0, extra);
    }
    return shown;
  }

  // When the stops have changed (another place, a menu, a message to
  // click through), the keyboard goes to the first; otherwise it stays.
  refreshFocus() {
    const focus = document.activeElement;
    const inStage = focus && this.stage.contains(focus);
    // Nothing shown or hidden, and the keyboard still on a shown stop: it stays.
    if (!this.stopsChanged && inStage) return;
    this.stopsChanged = false;
    const shown = this.stops();
    const lost = !focus || focus === document.body || (inStage && !shown.includes(focus));
    const same = shown.length === this.shownStops.length && shown.every((b, k) => b === this.shownStops[k]);
    if (same && !lost) return;
    this.shownStops = shown;
    const elsewhere = focus && focus !== document.body && !this.stage.contains(focus);
    if (shown.length && !elsewhere) shown[0].focus({ preventScroll: true });
  }
}
