#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "game/session/GameSession.h"
#include "random/Clock.h"
#include "record/GamesFolder.h"
#include "record/RecordFile.h"
#include "record/RecordPaths.h"
#include "replay/Recorder.h"
#include "replay/ReplayDriver.h"

namespace mistrada {

class FormView;
class QuietBackend;
class RecordReplay;
class TitleChoices;
class Watch;
struct LaunchOptions;

// Where a watched record stands.
enum class WatchStage {
    Watching,  // the record plays; a click or key takes the game over
    Over,      // the record has played to its end; a click or key plays on from here
    TakenOver, // the player has the game
};

// Around the real window: every live game recorded in a file of its own,
// the title's choices for recorded games (continue the newest, the list of
// games, take a lost game up before its battle), and a record watched in
// the window until the player takes over. It sees every player's event as
// the session's observer.
class GameRecording final : public SessionObserver {
public:
    // Games are recorded where `paths` say (none: nothing is recorded); the
    // live game reads the time of day from `live` (the system's unless set).
    GameRecording(const LaunchOptions& options, std::optional<RecordPaths> paths, std::ostream& err,
                  const TimeOfDayClock* live = nullptr);
    ~GameRecording() override;

    // The clock the game reseeds from: the system's, noted for the record.
    const TimeOfDayClock& Clock() const { return clock_; }

    // The game is created: the title learns what it can offer. Watching, if
    // asked for, starts with StartWatching().
    void Attach(GameSession& session, QuietBackend& quiet, FormView& view);
    void StartWatching();
    bool Watching() const;
    // Told each time the watch changes stage (a notice over the game).
    void OnWatchStage(std::function<void(WatchStage)> told) { watchStage_ = std::move(told); }

    // The sound says a piece has played through.
    void MusicEnded();
    // While a record is replayed the beep is not heard either.
    bool Quiet() const { return quiet_; }

    // The title's choices.
    bool OffersContinue() const;
    bool OffersRecords() const;
    bool OffersBeforeTheBattle() const;
    // Goes on with the newest game under way (or `game`), or takes the
    // newest lost game (or `game`) up before its last battle. The replay
    // runs between the window's events: Continuing() until it is done.
    void Continue(const std::filesystem::path& game = {});
    void BeforeTheBattle(const std::filesystem::path& game = {});
    void ShowRecords();
    bool Continuing() const;
    // The record this window writes now; empty before a game is recorded.
    std::filesystem::path RecordPath() const { return file_ ? file_->Path() : std::filesystem::path(); }
    // For tests: waits until what is recorded is durable.
    void Flush();

    bool BeforeEvent(SessionEvent kind, std::string_view name) override;
    void AfterEvent(SessionEvent kind, std::string_view name) override;
    void MusicFinished(std::string_view cue) override;

private:
    void OfferChoices();
    void Replay(std::string record, std::function<void(const std::string& good, const std::string& error)> then);
    void WatchEnded(const std::string& error);
    void SetWatchStage(WatchStage stage);

    std::ostream& err_;
    std::optional<RecordPaths> paths_;
    std::optional<GamesFolder> games_;
    std::string watchFile_;
    double speed_;
    SystemClock system_;
    ManualClock replayClock_;
    const TimeOfDayClock& live_;
    RecordingClock clock_{live_};
    std::unique_ptr<RecordFile> file_;
    std::unique_ptr<Recorder> recorder_;

    GameSession* session_ = nullptr;
    QuietBackend* sound_ = nullptr;
    FormView* view_ = nullptr;
    std::unique_ptr<ReplayDriver> driver_;
    std::unique_ptr<Watch> watch_;
    std::unique_ptr<RecordReplay> replay_;
    std::unique_ptr<TitleChoices> choices_;
    std::filesystem::path newestUnderWay_;
    std::filesystem::path newestLost_;
    std::function<void(WatchStage)> watchStage_;
    bool quiet_ = false;
    // A watched record has played to its end; the player's click or key takes over.
    bool watchOver_ = false;
    // After a watched record the player's first event starts the record.
    bool startOnNextEvent_ = false;
    // Before each event: where the hero stood and whether a battle was on.
    std::optional<int> placeBefore_;
    bool battleBefore_ = false;
};

}  // namespace mistrada
