/*
 * Joins the live game to its record. The constructor picks either a single record file or a folder
 * of kept games. Attach wires up the session, sound and view and offers the title's choices.
 * BeforeEvent and AfterEvent bracket each click or tick so the recorder writes it and marks
 * milestones. Continuing a game, or taking one up before its lost battle, replays a record unheard
 * on replayClock_ and then hands the good part back to the recorder. Watching plays a record file
 * at a set speed until a click takes over, and clock_ is switched between replayClock_ and live_
 * as these modes begin and end.
 */
#include "record/GameRecording.h"

#include <ostream>

#include "app/CommandLine.h"
#include "game/Landmarks.h"
#include "music/QuietBackend.h"
#include "qt/FormView.h"
#include "record/GameSummary.h"
#include "record/GamesListDialog.h"
#include "record/RecordReplay.h"
#include "record/SafeFile.h"
#include "record/TitleChoices.h"
#include "record/Watch.h"

namespace mistrada {
namespace {

std::string Header() {
    std::string version = VersionText();
    // Only one trailing newline is dropped, so the version runs on into the sentence before the
    // comma.
    if (!version.empty() && version.back() == '\n') version.pop_back();
    return "# A game of " + version +
           ", recorded as it was played. mistrada3-replay plays it again;\n"
           "# mistrada3 --replay shows it in the window.\n";
}

// The battle music's cue playing is taken as the sign that a battle is under way.
bool BattleOn(const GameSession& session) { return session.Music().State(Cue::BattleMusic).playing; }

}  // namespace

GameRecording::GameRecording(const LaunchOptions& options, std::optional<RecordPaths> paths, std::ostream& err,
                             const TimeOfDayClock* live)
    : err_(err),
      paths_(std::move(paths)),
      watchFile_(options.replayFile),
      speed_(options.speed),
      live_(live ? *live : system_) {
    // Without record paths no file or recorder is made, and the calls below that need them do
    // nothing.
    if (!paths_) return;
    if (paths_->OneFile()) {
        file_ = std::make_unique<RecordFile>(paths_->file, paths_->previous, err_);
    } else {
        games_.emplace(paths_->games);
        file_ = std::make_unique<RecordFile>(*games_, err_);
    }
    // The recorder is given clock_, the same clock whose source is switched between live_ and
    // replayClock_.
    recorder_ = std::make_unique<Recorder>(*file_, clock_);
}

GameRecording::~GameRecording() = default;

void GameRecording::Attach(GameSession& session, QuietBackend& quiet, FormView& view) {
    session_ = &session;
    sound_ = &quiet;
    view_ = &view;
    driver_ = std::make_unique<ReplayDriver>(session, replayClock_);
    session.SetObserver(this);
    choices_ = std::make_unique<TitleChoices>(
        view, TitleChoices::Actions{[this] { Continue(); }, [this] { ShowRecords(); }, [this] { BeforeTheBattle(); }});
    // With no paths, or with a record file to watch, the title offers nothing and earlier games
    // are not taken over.
    if (!paths_ || !watchFile_.empty()) return;
    if (games_) {
        // Each problem from taking over earlier games is reported on its own line; the stream is
        // flushed once, after pruning.
        for (const std::string& problem : games_->TakeOver(paths_->earlier)) err_ << "mistrada3: " << problem << '\n';
        games_->Prune();
        err_ << std::flush;
    }
    OfferChoices();
}

// What the title offers, from the games kept: only the newest lost game is
// replayed here, to learn where its last battle began.
void GameRecording::OfferChoices() {
    std::vector<KeptGame> games;
    if (games_) {
        games = games_->List();
    } else {
        std::string record, cause;
        if (ReadRegular(paths_->file, record, cause)) games.push_back({paths_->file, 0, RecordSaysEnded(record)});
    }
    newestUnderWay_.clear();
    newestLost_.clear();
    // The first game in the list's order that has not ended and is not held becomes the one to
    // continue.
    for (const KeptGame& game : games) {
        if (!game.ended && !IsHeld(game.file)) {
            newestUnderWay_ = game.file;
            break;
        }
    }
    // Only the list's front game is considered for a retried battle, and only when its summary
    // shows a game over with a known point before the last battle.
    if (!games.empty() && games.front().ended && !IsHeld(games.front().file)) {
        std::string record, cause;
        if (ReadRegular(games.front().file, record, cause)) {
            const GameSummary summary = Summarise(record);
            if (summary.gameOver && summary.beforeLastBattle != std::string::npos) newestLost_ = games.front().file;
        }
    }
    // Records are offered only with a games folder holding at least one game.
    choices_->Show({.continueGame = !newestUnderWay_.empty(),
                    .records = games_ && !games.empty(),
                    .beforeTheBattle = !newestLost_.empty()});
}

bool GameRecording::OffersContinue() const { return choices_ && choices_->Shows(TitleChoices::kContinueName); }
bool GameRecording::OffersRecords() const { return choices_ && choices_->Shows(TitleChoices::kRecordsName); }
bool GameRecording::OffersBeforeTheBattle() const {
    return choices_ && choices_->Shows(TitleChoices::kBeforeTheBattleName);
}
bool GameRecording::Continuing() const { return replay_ && replay_->Running(); }

void GameRecording::Flush() {
    if (file_) file_->Flush();
}

// The record replayed unheard on the live game, behind the view; then the
// game is heard and seen again as it stands, and `then` learns what of the
// record replayed.
void GameRecording::Replay(std::string record,
                           std::function<void(const std::string& good, const std::string& error)> then) {
    // The choices go first; then sound is silenced and clock_ switched to replayClock_ so replayed
    // events are neither heard nor timed live.
    choices_->Drop();
    quiet_ = true;
    sound_->SetQuiet();
    clock_.SetSource(replayClock_);
    auto done = [this, record, then = std::move(then)](const RecordReplay::Result& result) {
        clock_.SetSource(live_);
        sound_->Resume(session_->Music());
        quiet_ = false;
        // Example: if the replay reports goodBytes 120 of a 500-byte record, `then` gets the first
        // 120 bytes and the error text.
        then(record.substr(0, result.goodBytes), result.error);
        view_->RefreshFocus();
    };
    replay_ = std::make_unique<RecordReplay>(*driver_, *view_, std::move(record), std::move(done));
    replay_->Start();
}

void GameRecording::Continue(const std::filesystem::path& chosen) {
    const std::filesystem::path game = chosen.empty() ? newestUnderWay_ : chosen;
    // Nothing happens without a game, during a replay, without a recorder, or once the recorder
    // has started a record.
    if (game.empty() || Continuing() || !recorder_ || recorder_->Started()) return;
    std::string record, cause;
    // The file is chosen before it is read; if either fails, the cause is reported and the title's
    // choices come back.
    if (!file_->Choose(game, cause) || !ReadRegular(game, record, cause)) {
        err_ << "mistrada3: cannot continue " << game.string() << " (" << cause << ")\n" << std::flush;
        return OfferChoices();
    }
    Replay(std::move(record), [this, game](const std::string& good, const std::string& error) {
        // A full replay carries on in the same record.
        if (error.empty()) return recorder_->Continue();
        // What replayed is the game; it goes on in a record of its own.
        err_ << "mistrada3: the recorded game " << game.string() << " replays only up to its " << error
             << "; the game goes on from there in a new record\n"
             << std::flush;
        recorder_->StartFrom(good);
    });
}

void GameRecording::BeforeTheBattle(const std::filesystem::path& chosen) {
    const std::filesystem::path game = chosen.empty() ? newestLost_ : chosen;
    if (game.empty() || Continuing() || !recorder_ || recorder_->Started()) return;
    std::string record, cause;
    if (!ReadRegular(game, record, cause)) {
        err_ << "mistrada3: cannot take up " << game.string() << " (" << cause << ")\n" << std::flush;
        return OfferChoices();
    }
    const GameSummary summary = Summarise(record);
    // A record that does not end in a lost game, or has no mark before its last battle, just
    // brings back the choices.
    if (!summary.gameOver || summary.beforeLastBattle == std::string::npos) return OfferChoices();
    // Example: with beforeLastBattle at 2048, the first 2048 bytes are kept and a comment line
    // naming the lost game's file follows them.
    record.resize(summary.beforeLastBattle);
    record += "# taken up before the battle lost in " + game.filename().string() + "\n";
    // A new game from the record: the clock, read afresh, gives a new fight.
    Replay(std::move(record), [this](const std::string& good, const std::string&) { recorder_->StartFrom(good); });
}

void GameRecording::ShowRecords() {
    if (!games_ || Continuing()) return;
    // The dialog runs modally; if it is cancelled or nothing is chosen, things stay as they are.
    GamesListDialog list(*games_, view_->Scale(), view_);
    if (list.exec() != QDialog::Accepted || !list.Chosen()) return;
    if (list.Chosen()->beforeTheBattle) return BeforeTheBattle(list.Chosen()->file);
    Continue(list.Chosen()->file);
}

void GameRecording::StartWatching() {
    if (watchFile_.empty() || !driver_) return;
    std::vector<std::string> lines;
    std::string error;
    // An unreadable file leaves the clock live, and the next event starts a fresh record as though
    // no watch were asked for.
    if (!ReadScriptLines(watchFile_, lines, error)) {
        err_ << "mistrada3: cannot watch " << watchFile_ << ": " << error << '\n' << std::flush;
        startOnNextEvent_ = true;
        return;
    }
    clock_.SetSource(replayClock_);
    Watch::Hooks hooks;
    hooks.played = [this](const std::string& line) {
        // Each line played is handed to the recorder's Hold with its newline restored.
        if (recorder_) recorder_->Hold(line + '\n');
    };
    hooks.ended = [this](const std::string& error) { WatchEnded(error); };
    watch_ = std::make_unique<Watch>(*driver_, std::move(lines), speed_, std::move(hooks));
    watch_->Start();
    SetWatchStage(WatchStage::Watching);
}

bool GameRecording::Watching() const { return watch_ && watch_->Running(); }

void GameRecording::SetWatchStage(WatchStage stage) {
    if (watchStage_) watchStage_(stage);
}

// The record has played to its end, or stopped at a line it could not
// play: the watch stops there, and nothing is the player's until a click
// or key says so.
void GameRecording::WatchEnded(const std::string& error) {
    if (session_->Window().Closed()) return;  // the game itself closed the window
    err_ << "mistrada3: " << watchFile_ << ": " << (error.empty() ? "watched to its end" : error)
         << "; click or press a key to play from here\n"
         << std::flush;
    // watchOver_ keeps BeforeEvent turning live events away after the watch stops, until the
    // player's click.
    watchOver_ = true;
    SetWatchStage(WatchStage::Over);
}

void GameRecording::MusicEnded() {
    if (!session_ || Watching()) return;  // the record watched says when its cues end
    session_->PollMusic();
}

void GameRecording::MusicFinished(std::string_view cue) {
    if (recorder_) recorder_->Finished(cue);
}

bool GameRecording::BeforeEvent(SessionEvent kind, std::string_view name) {
    if (Continuing()) return false;  // the record's events first
    // Every event returns false while watching or after the watch ends, even the click that takes
    // over.
    if (Watching() || watchOver_) {
        // The player's click or key takes the game over; the window's own
        // timers wait for the record's ticks until then.
        if (kind == SessionEvent::Click) {
            if (watch_) watch_->Stop();
            watchOver_ = false;
            clock_.SetSource(live_);
            // The take-over click only sets startOnNextEvent_; the record itself starts on the
            // next event that gets through.
            startOnNextEvent_ = true;
            SetWatchStage(WatchStage::TakenOver);
            if (view_) view_->RefreshFocus();
        }
        return false;
    }
    if (!recorder_) return true;
    // The first New Game click before any record drops the title's choices and starts a fresh
    // record with the header.
    if (kind == SessionEvent::Click && name == landmarks::kNewGame && !recorder_->Started()) {
        choices_->Drop();
        startOnNextEvent_ = true;
    }
    if (startOnNextEvent_) {
        startOnNextEvent_ = false;
        recorder_->StartNew(Header());
    }
    recorder_->Before();
    // Place and battle state are taken before the event, so AfterEvent can tell whether it left a
    // place or ended a battle.
    placeBefore_ = ShownPlace(session_->Window());
    battleBefore_ = BattleOn(*session_);
    return true;
}

void GameRecording::AfterEvent(SessionEvent kind, std::string_view name) {
    if (!recorder_) return;
    // Events are recorded as either click or tick, together with the control's name.
    recorder_->After(kind == SessionEvent::Click ? "click" : "tick", name);
    // A place or a battle left is made durable at once.
    if (ShownPlace(session_->Window()) != placeBefore_ || (battleBefore_ && !BattleOn(*session_))) {
        recorder_->Milestone();
    }
    if (session_->Ended()) {
        // At the game's end the recorder marks it, and the file also gets a milestone of its own.
        recorder_->Ended();
        file_->Milestone();
    }
}

}  // namespace mistrada
