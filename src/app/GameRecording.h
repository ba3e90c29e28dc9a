#pragma once

#include <QPointer>
#include <iosfwd>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/RecordPaths.h"
#include "game/session/GameSession.h"
#include "qt/FormView.h"
#include "random/Clock.h"
#include "replay/RecordedGame.h"
#include "replay/Recorder.h"
#include "replay/ReplayDriver.h"
#include "window/ControlLayout.h"

namespace mistrada {

class LabelWidget;
class QuietBackend;
class Watch;
struct LaunchOptions;

// Around the real window: every live game recorded as a replay script,
// "続きから" on the title to go on with the one recorded, and a record
// watched in the window until the player takes over.
class GameRecording final : public SessionObserver {
public:
    // The record goes where `paths` say (none: nothing is recorded); the
    // live game reads the time of day from `live` (the system's unless set).
    GameRecording(const LaunchOptions& options, std::optional<RecordPaths> paths, std::ostream& err,
                  const TimeOfDayClock* live = nullptr);
    ~GameRecording() override;

    // The clock the game reseeds from: the system's, noted for the record.
    const TimeOfDayClock& Clock() const { return clock_; }

    // The game is created: the title learns whether there is a game to
    // continue. Watching, if asked for, starts with StartWatching().
    void Attach(GameSession& session, QuietBackend& quiet, FormView& view);
    void StartWatching();
    bool Watching() const;
    // Told when watching starts (true) and when the player has the game (false).
    void OnWatching(std::function<void(bool)> told) { toldWatching_ = std::move(told); }

    // The sound says a piece has played through: the cues learn which, and
    // the record notes it.
    void MusicEnded();
    // While a record is replayed the beep is not heard either.
    bool Quiet() const { return quiet_; }
    // Whether "続きから" is on the title.
    bool OffersContinue() const { return !continueLabel_.isNull(); }
    void Continue();

    bool BeforeEvent(SessionEvent kind, std::string_view name) override;
    void AfterEvent(SessionEvent kind, std::string_view name) override;
    void MusicFinished(std::string_view cue) override;

private:
    void OfferContinue();
    void DropContinue();
    void WatchEnded(const std::string& error);

    std::ostream& err_;
    std::optional<RecordPaths> paths_;
    std::string watchFile_;
    double speed_;
    SystemClock system_;
    ManualClock replayClock_;
    const TimeOfDayClock& live_;
    RecordingClock clock_{live_};
    std::unique_ptr<RecordFile> file_;
    std::unique_ptr<Recorder> recorder_;
    RecordedGame recorded_;

    GameSession* session_ = nullptr;
    QuietBackend* sound_ = nullptr;
    FormView* view_ = nullptr;
    std::unique_ptr<ReplayDriver> driver_;
    std::unique_ptr<Watch> watch_;
    std::function<void(bool)> toldWatching_;
    bool quiet_ = false;
    // After a watched record the player's first event starts the record.
    bool startOnNextEvent_ = false;

    ControlLayout continueDesign_{};
    QPointer<LabelWidget> continueLabel_;
};

}  // namespace mistrada
