/*
 * Replays a record line by line on a ReplayDriver of its own to learn what the list of games
 * shows. It finds whether the record broke, ended or can be played on, the place and level at its
 * end, the played time, and the offset where its last battle began. ShownPlace and PlaceTitle read
 * the window the replay leaves behind, and Summarise calls them only after every line has run.
 */
#include "record/GameSummary.h"

#include <algorithm>
#include <sstream>

#include "game/Landmarks.h"
#include "replay/Recorder.h"
#include "replay/ReplayDriver.h"
#include "window/layout/LocationParts.h"

namespace mistrada {
namespace {

// Only click and tick lines count as player events. Other lines, such as clock lines, add no
// played time and are never checked for a battle beginning.
bool IsEvent(std::string_view line) { return line.starts_with("click ") || line.starts_with("tick "); }

}  // namespace

// Controls are scanned in design order, so if two matching top-level panels were shown, the
// earlier one would be taken as the place.
std::optional<int> ShownPlace(const WindowModel& window) {
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& design = window.Design(i);
        if (design.kind == ControlKind::Panel && design.parent.empty() && design.left == location::kLeft &&
            window.IsShown(i)) {
            return i;
        }
    }
    return std::nullopt;
}

// The place's title: the first caption on its panel.
std::string PlaceTitle(const WindowModel& window, int place) {
    const std::string_view name = window.Design(place).name;
    // Only controls after the panel's own index are searched, and empty captions are passed over,
    // so the first non-empty Label or Edit text of the panel wins.
    for (int i = place + 1; i < window.Count(); ++i) {
        const ControlLayout& child = window.Design(i);
        if (child.parent == name && (child.kind == ControlKind::Label || child.kind == ControlKind::Edit) &&
            !window.Text(i).empty()) {
            return window.Text(i);
        }
    }
    return {};
}

GameSummary Summarise(std::string_view record) {
    GameSummary summary;
    record = record.substr(0, record.rfind('\n') + 1);  // npos + 1 is 0: no whole line
    ReplayDriver driver;
    std::ostringstream out;  // a record holds no dumps
    const MusicCues& music = driver.Music();
    std::size_t eventStart = 0;  // where the lines of the event under way begin
    bool clockPending = false;
    std::size_t number = 0;
    for (std::size_t at = 0; at < record.size();) {
        const std::size_t end = record.find('\n', at);
        // The record was cut to end at a line break, so find always succeeds here and end is never
        // npos.
        const std::string_view line = record.substr(at, end - at);
        ++number;
        // After a clock line, eventStart stays where that clock line began, so the next event's
        // start includes it; a run of clock lines keeps the first.
        if (!clockPending) eventStart = at;
        clockPending = line.starts_with("clock ");
        // Battle music is sampled before the line runs, so a battle started by this very line can
        // be told apart.
        const bool battleBefore = music.State(Cue::BattleMusic).playing;
        // The first line the driver rejects ends the summary as Broken, numbered from 1; fields
        // gathered up to then stay partial.
        if (std::string error = driver.Execute(line, out); !error.empty()) {
            summary.state = RecordState::Broken;
            summary.problem = "line " + std::to_string(number) + ": " + error;
            return summary;
        }
        if (IsEvent(line)) {
            // Each battle that begins overwrites the offset, so after the loop it holds the last
            // one.
            if (!battleBefore && music.State(Cue::BattleMusic).playing) summary.beforeLastBattle = eventStart;
            const std::int64_t pace = PaceOf(line);
            // A pace of 900000 ms adds only 300000, the five-minute cap; zero or negative paces
            // add nothing.
            if (pace > 0) summary.playedMs += std::min(pace, kLongestCountedPauseMs);
        }
        at = end + 1;
    }
    const WindowModel& window = driver.Window();
    // A closed window never counts as game over.
    summary.gameOver = !window.Closed() && window.IsShown(landmarks::kGameOver);
    // Ended is tested before the title, so when both hold the record reads Ended.
    if (landmarks::GameHasEnded(window)) {
        summary.state = RecordState::Ended;
    } else if (landmarks::OnTitle(window)) {
        summary.state = RecordState::None;  // no game begun
    } else {
        summary.state = RecordState::Playable;
    }
    if (const auto place = ShownPlace(window); place && !window.Closed()) summary.place = PlaceTitle(window, *place);
    summary.level = driver.Form().State.Level;
    return summary;
}

}  // namespace mistrada
