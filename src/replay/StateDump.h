#pragma once

#include <string>

#include "game/Unit1.h"

namespace mistrada {

// The whole state of a run as one line of JSON: window, timers, music,
// game variables and every control but the timers.
std::string DumpJson(const TForm1& form, const WindowModel& window, const MusicCues& music);

// A JSON string literal, quotes included. UTF-8 passes through unchanged.
std::string JsonString(std::string_view text);
// The same, appended to `out`.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace mistrada
