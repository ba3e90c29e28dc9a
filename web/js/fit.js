// The window scaled as a whole to fit the tab (or the screen), shape kept:
// the browser draws text and pictures anew at every size, so it stays sharp.
export class Fit {
  constructor(frame, stage, layout) {
    this.frame = frame;
    this.stage = stage;
    this.width = layout.width;
    this.height = layout.height;
    this.fit();
    window.addEventListener('resize', () => this.fit());
    document.addEventListener('fullscreenchange', () => this.fit());
  }

  fit() {
    const area = this.frame.getBoundingClientRect();
    const scale = Math.min(area.width / this.width, area.height / this.height);
    if (!(scale > 0)) return;
    const holder = this.stage.parentElement;
    holder.style.width = `${this.width * scale}px`;
    holder.style.height = `${this.height * scale}px`;
    this.stage.style.transform = `scale(${scale})`;
  }

  toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen?.({ navigationUI: 'hide' }).catch(() => {});
    }
  }
}
