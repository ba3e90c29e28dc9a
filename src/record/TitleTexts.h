#pragma once

#include <string_view>

// The texts the title adds around the game (its choices for recorded games
// and their list), in Japanese as the game's own; the English catalogue
// (po/en.po) has each, looked up with Translate().

namespace mistrada::title_texts {

inline constexpr std::string_view kContinue = "続きから";
inline constexpr std::string_view kRecords = "記録";
inline constexpr std::string_view kBeforeTheBattle = "戦いの前から";

// The list of games.
inline constexpr std::string_view kStarted = "始めた日";
inline constexpr std::string_view kPlace = "場所";
inline constexpr std::string_view kLevel = "レベル";
inline constexpr std::string_view kPlayed = "遊んだ時間";
inline constexpr std::string_view kState = "状態";
inline constexpr std::string_view kClose = "閉じる";
inline constexpr std::string_view kUnderWay = "途中";
inline constexpr std::string_view kGameOver = "ゲームオーバー";
inline constexpr std::string_view kCleared = "クリア";
inline constexpr std::string_view kElsewhere = "別の窓で遊んでいます";
inline constexpr std::string_view kCannotContinue = "続けられません";
inline constexpr std::string_view kReading = "読んでいます";

}  // namespace mistrada::title_texts
