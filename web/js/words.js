// The page's own words around the game, in the game's two languages.
const JA = {
  bar: {
    fullscreen: '全画面', mute: '音楽を消す', soften: '点滅を抑える', repeat: '曲を繰り返す',
    save: '記録を保存', load: '記録を読み込む',
  },
  volume: '音量', language: '言語', continue: '続きから',
  ended: 'ゲームは終わりました。', again: 'もう一度',
  noCatalogue: '英語の文が読めません。日本語で遊びます',
  notStored: 'ブラウザに記録できません。記録を保存してください',
  nothingToSave: 'まだ記録がありません',
  cannotLoad: (name) => `${name} は続けられません`,
};

const EN = {
  bar: {
    fullscreen: 'Full screen', mute: 'Mute music', soften: 'Soften flashing', repeat: 'Music repeats',
    save: 'Save record', load: 'Load record',
  },
  volume: 'Music volume', language: 'Language', continue: 'Continue',
  ended: 'The game has ended.', again: 'Play again',
  noCatalogue: 'The English texts cannot be read; the game stays in Japanese',
  notStored: 'The browser keeps no record now: save the record to a file',
  nothingToSave: 'Nothing recorded yet',
  cannotLoad: (name) => `${name} cannot be continued`,
};

export const words = (language) => (language === 'ja' ? JA : EN);
