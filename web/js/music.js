// The game's seven pieces, as the desktop's bake makes them (Ogg Vorbis). The game's cue
// operations arrive with each answer; one piece streams at a time. A
// piece's end is told to the game (its `finish`), as the desktop's end
// listener does; with "music repeats" on, only the sound starts again.
// Browsers allow no sound before a gesture: what should play then starts
// with the player's first click or key.
export const CUES = ['TitleMusic', 'GameOverMusic', 'EventMusic', 'TownMusic', 'FieldMusic', 'BattleMusic', 'EndingMusic'];

export class Music {
  constructor({ finished, enabled = true }) {
    this.finished = finished;
    this.enabled = enabled;
    this.players = new Map();
    this.playing = new Set();
    this.gain = 1;
    this.repeat = false;
    this.allowed = false;
    this.audio = null;
    const unlock = () => {
      this.allowed = true;
      for (const cue of this.playing) this.start(cue);
      window.removeEventListener('pointerdown', unlock, true);
      window.removeEventListener('keydown', unlock, true);
    };
    window.addEventListener('pointerdown', unlock, true);
    window.addEventListener('keydown', unlock, true);
  }

  player(cue) {
    let player = this.players.get(cue);
    if (!player) {
      player = new Audio(`music/m${cue + 1}.ogg`);
      player.preload = 'none';
      player.volume = this.gain;
      player.addEventListener('ended', () => {
        if (!this.playing.has(cue)) return;
        if (this.repeat) {
          player.currentTime = 0;
          player.play().catch(() => {});
        } else {
          this.playing.delete(cue);
        }
        this.finished(CUES[cue]);
      });
      this.players.set(cue, player);
    }
    return player;
  }

  start(cue) {
    if (!this.enabled || !this.allowed) return;
    this.player(cue).play().catch(() => {});
  }

  // The answer's operations, in order.
  apply(operations) {
    for (const [verb, cue] of operations) {
      if (verb === 'play') {
        this.playing.add(cue);
        this.start(cue);
      } else if (verb === 'stop') {
        this.playing.delete(cue);
        this.players.get(cue)?.pause();
      } else if (verb === 'rewind') {
        this.playing.delete(cue);
        const player = this.players.get(cue);
        if (player) {
          player.pause();
          player.currentTime = 0;
        }
      }
    }
    // Only what plays keeps its stream; the rest let theirs go.
    for (const [cue, player] of this.players) {
      if (!this.playing.has(cue) && player.paused && player.currentTime === 0) {
        player.removeAttribute('src');
        player.load();
        this.players.delete(cue);
      }
    }
  }

  setGain(gain) {
    this.gain = gain;
    for (const player of this.players.values()) player.volume = gain;
  }

  setRepeat(on) { this.repeat = on; }

  // The window's beep: a short tone, heard at the music's volume.
  beep() {
    if (!this.allowed || this.gain === 0) return;
    this.audio ??= new AudioContext();
    const tone = this.audio.createOscillator();
    const volume = this.audio.createGain();
    volume.gain.value = 0.2 * this.gain;
    tone.frequency.value = 880;
    tone.connect(volume).connect(this.audio.destination);
    tone.start();
    tone.stop(this.audio.currentTime + 0.08);
  }
}
