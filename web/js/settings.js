// What the player has chosen around the game, remembered in the browser:
// how it is shown and heard, and its language. Nothing of the game itself.
const KEY = 'mistrada3.settings';

const DEFAULTS = {
  language: null,  // none chosen: the browser's
  musicVolume: 100,
  musicMuted: false,
  softenFlashing: false,
  musicRepeats: false,
};

export function loadSettings() {
  try {
    return { ...DEFAULTS, ...JSON.parse(localStorage.getItem(KEY) || '{}') };
  } catch {
    return { ...DEFAULTS };
  }
}

export function saveSettings(settings) {
  try {
    localStorage.setItem(KEY, JSON.stringify(settings));
  } catch {
    // Unremembered, but in force for this visit.
  }
}

export function chosenLanguage(settings) {
  if (settings.language === 'ja' || settings.language === 'en') return settings.language;
  const wished = navigator.languages?.[0] || navigator.language || '';
  return wished.toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

export const musicGain = (settings) => (settings.musicMuted ? 0 : settings.musicVolume / 100);
