#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/session/GameSession.h"
#include "qt/SoftenedColour.h"
#include "random/Clock.h"
#include "replay/Recorder.h"
#include "replay/ReplayDriver.h"
#include "text/TranslatedTexts.h"
#include "web/ChangeList.h"
#include "web/QueuedSound.h"
#include "text/Catalogue.h"
#include "window/WindowModel.h"

namespace mistrada {

// One game as the page plays it. Each event answers with one line of JSON:
//   {"changes":[...],"sound":[["play",cue],...],"record":R,"ended":B}
// where changes are the window's (ChangeList), cues are numbered as in
// music/Cue.h, and R is null, {"start":"lines"} (the record begins anew:
// it replaces the stored one) or {"append":"lines"} (to add to it). A
// record is the replay script of the game: it starts with "始めから" and
// holds every event of the game, and the title's before it.
class WebGame {
public:
    // The texts are shown in the language of the open catalogue.
    WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // The window created: the title, its music and its timers.
    std::string Start();
    std::string Click(std::string_view control);
    std::string Tick(std::string_view timer);
    // The cue's piece has played to its end.
    std::string Finish(std::string_view cue);

    // Replays the stored record at once and unheard, then goes on with it:
    // answers with the whole window, the music from where it stands, and
    // the record's further lines appended. A record that does not replay
    // changes nothing and answers {"error":"why"}.
    std::string Continue(const std::string& script);

    // What the title may offer for a stored record: "playable", "ended",
    // "none", or "broken: why".
    static std::string CheckRecord(const std::string& script);

    // The window colour to show now (milliseconds on the page's clock):
    // "#rrggbb", and after a blank the milliseconds to look again in.
    std::string ShownColour(double now);
    void SetSoftenFlashing(bool on) { softened_.SetEnabled(on); }

    // Tests fix the time of day the game reseeds from, as a replay's clock
    // line does ("45000119", or one time per reading); empty: the system's
    // again. Returns an error, or empty.
    std::string FixClock(std::string_view times);

    // The whole state as the replay driver dumps it.
    std::string Dump() const;

private:
    std::string Event(std::string_view command, std::string_view name);
    std::string Answer(const std::string& error = {});
    void Record(std::string_view command, std::string_view name, bool readings);

    SystemClock system_;
    ManualClock replayClock_;  // the replay's, and the tests' fixed time
    RecordingClock clock_{system_};
    const TimeOfDayClock* live_ = &system_;
    QueuedSound sound_;
    TranslatedTexts texts_;
    GameSession session_{sound_, clock_, CurrentLanguage() != Language::Japanese ? &texts_ : nullptr};
    WindowModel& window_ = session_.Window();
    MusicCues& music_ = session_.Music();
    TForm1& form_ = session_.Form();
    ChangeList changes_{window_};
    ReplayDriver driver_{session_, replayClock_};
    SoftenedColour softened_;

    std::string held_;       // events before the record starts
    std::string recordStart_;
    std::string recordAppend_;
    bool recording_ = false;
    bool ended_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace mistrada
