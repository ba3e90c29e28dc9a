/*
 * Sits between the game session and its record on disk: as the session's observer it writes each
 * click and tick to a Recorder around the event, and it offers a label to continue when the last
 * record can still be played. Continue replays that record silently through a ReplayDriver;
 * StartWatching plays a replay file through a Watch at the chosen speed. While either runs, the
 * clock the game reads is switched to the replay clock, then back to the live one. The constructor
 * only opens the record file; Attach must come after the session and view exist, before
 * StartWatching or Continue do anything. A new record starts at the first event after
 * startOnNextEvent_ is raised.
 */
#include "app/GameRecording.h"

#include <ostream>
#include <sstream>
#include <system_error>

#include "app/CommandLine.h"
#include "app/QuietBackend.h"
#include "app/Watch.h"
#include "game/Landmarks.h"
#include "qt/Widgets.h"
#include "window/WindowModel.h"

namespace mistrada {
namespace {

constexpr std::string_view kContinueText = "続きから";

// The version's trailing newline is cut so it sits inside the sentence of the record's first
// lines, written by StartNew.
std::string Header() {
    std::string version = VersionText();
    if (!version.empty() && version.back() == '\n') version.pop_back();
    return "# A game of " + version +
           ", recorded as it was played. mistrada3-replay plays it again;\n"
           "# mistrada3 --replay shows it in the window.\n";
}

// Swallows all output while reporting every write as done, so a stream on it never enters a failed
// state.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

// With no paths there is no file and no recorder, and every recorder_ check below then skips
// recording; with no live clock the system one is used.
GameRecording::GameRecording(const LaunchOptions& options, std::optional<RecordPaths> paths, std::ostream& err,
                             const TimeOfDayClock* live)
    : err_(err),
      paths_(std::move(paths)),
      watchFile_(options.replayFile),
      speed_(options.speed),
      live_(live ? *live : system_) {
    if (paths_) {
        file_ = std::make_unique<RecordFile>(paths_->current, paths_->previous, err_);
        recorder_ = std::make_unique<Recorder>(*file_, clock_);
    }
}

GameRecording::~GameRecording() {
    // The label reads its design from here.
    delete continueLabel_.data();
}

// Sets this as the session's observer so BeforeEvent and AfterEvent run around each event;
// continuing is only offered when recording and not watching a file.
void GameRecording::Attach(GameSession& session, QuietBackend& quiet, FormView& view) {
    session_ = &session;
    sound_ = &quiet;
    view_ = &view;
    driver_ = std::make_unique<ReplayDriver>(session, replayClock_);
    session.SetObserver(this);
    if (!paths_ || !watchFile_.empty()) return;

    recorded_ = ReadRecordedGame(paths_->current);
    switch (recorded_.state) {
        case RecordState::None:
        case RecordState::Ended:
            break;
        case RecordState::Playable:
            OfferContinue();
            break;
        case RecordState::Broken: {
            std::error_code ec;
            // The error_code form does not throw; the message tells which outcome happened, and
            // recorded_ is cleared so Continue cannot use it.
            std::filesystem::rename(paths_->current, paths_->broken, ec);
            err_ << "mistrada3: the recorded game " << paths_->current.string() << " cannot be continued ("
                 << recorded_.problem << "); "
                 << (ec ? "it stays where it is" : "it is kept as " + paths_->broken.string()) << '\n'
                 << std::flush;
            recorded_ = {};
            break;
        }
    }
}

// "続きから" in the title's own style, just under "始めから".
void GameRecording::OfferContinue() {
    QWidget* newGame = view_->WidgetOf(landmarks::kNewGame);
    const auto index = session_->Window().Find(landmarks::kNewGame);
    if (!newGame || !index) return;
    continueDesign_ = session_->Window().Design(*index);
    continueDesign_.name = "Continue";
    continueDesign_.text = kContinueText;
    // Six pixels under the new-game label's bottom edge in the view's current coordinates: y 200
    // and height 30 give top 236.
    continueDesign_.top = newGame->y() + newGame->height() + 6;
    continueLabel_ = new LabelWidget(continueDesign_, view_);
    continueLabel_->SetCallback([this] { Continue(); });
    continueLabel_->setObjectName(QStringLiteral("Continue"));
    continueLabel_->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(newGame, continueLabel_);
    continueLabel_->show();
}

void GameRecording::DropContinue() {
    if (continueLabel_) {
        continueLabel_->hide();
        // deleteLater rather than delete, because Continue reaches here from inside the label's
        // own callback.
        continueLabel_->deleteLater();
    }
    continueLabel_ = nullptr;
}

// The record replayed at once and unheard, then shown as it stands.
void GameRecording::Continue() {
    if (!OffersContinue() || recorded_.state != RecordState::Playable) return;
    DropContinue();
    // For the whole replay the backend is quiet and the clock reads replay times; afterwards the
    // live clock returns and the music the replayed game left playing is resumed.
    quiet_ = true;
    sound_->SetQuiet();
    clock_.SetSource(replayClock_);
    std::istringstream in(recorded_.script);
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream errors;
    // The replay's output is dropped; its errors are kept only to report a failure.
    const int status = driver_->Run(in, out, errors);
    clock_.SetSource(live_);
    sound_->Resume(session_->Music());
    quiet_ = false;
    recorded_.script.clear();
    // It replayed a moment ago on a game of its own: this cannot differ.
    if (status != 0) err_ << "mistrada3: the recorded game did not replay: " << errors.str() << std::flush;
    // The existing record goes on instead of a new one being started.
    if (recorder_) recorder_->Continue();
    view_->RefreshFocus();
}

void GameRecording::StartWatching() {
    // Nothing without a replay file, or before Attach has made the driver.
    if (watchFile_.empty() || !driver_) return;
    std::vector<std::string> lines;
    std::string error;
    if (!ReadScriptLines(watchFile_, lines, error)) {
        err_ << "mistrada3: cannot watch " << watchFile_ << ": " << error << '\n' << std::flush;
        // An unreadable file leaves the game to the player, whose first event starts a new record.
        startOnNextEvent_ = true;
        return;
    }
    clock_.SetSource(replayClock_);
    Watch::Hooks hooks;
    hooks.played = [this](const std::string& line) {
        // Each watched line is held by the recorder, so the player's record begins with what was
        // watched.
        if (recorder_) recorder_->Hold(line + '\n');
    };
    hooks.ended = [this](const std::string& error) { WatchEnded(error); };
    watch_ = std::make_unique<Watch>(*driver_, std::move(lines), speed_, std::move(hooks));
    watch_->Start();
    if (toldWatching_ && watch_->Running()) toldWatching_(true);
}

bool GameRecording::Watching() const { return watch_ && watch_->Running(); }

// The player has the game from here, and the record holds what was watched.
void GameRecording::WatchEnded(const std::string& error) {
    if (!error.empty()) {
        err_ << "mistrada3: " << watchFile_ << ": " << error << "; the game is yours from here\n" << std::flush;
    }
    clock_.SetSource(live_);
    startOnNextEvent_ = true;
    if (toldWatching_) toldWatching_(false);
    // Guarded because the window may have been closed while watching.
    if (view_ && !session_->Window().Closed()) view_->RefreshFocus();
}

void GameRecording::MusicEnded() {
    // While watching, the device's end-of-music signal is ignored.
    if (!session_ || Watching()) return;  // the record watched says when its cues end
    session_->PollMusic();
}

void GameRecording::MusicFinished(std::string_view cue) {
    if (recorder_) recorder_->Finished(cue);
}

// Returns whether the session goes on with the event. While watching, ticks are refused, and the
// click that takes over is refused too: the game is the player's from the next event.
bool GameRecording::BeforeEvent(SessionEvent kind, std::string_view name) {
    if (watch_ && watch_->Running()) {
        // The player's click or key takes the game over; the window's own
        // timers wait for the record's ticks until then.
        if (kind == SessionEvent::Click) {
            watch_->Stop();
            WatchEnded({});
        }
        return false;
    }
    if (!recorder_) return true;
    // A click on the new game before any record has started drops the offer to continue and starts
    // a fresh record with this very click.
    if (kind == SessionEvent::Click && name == landmarks::kNewGame && !recorder_->Started()) {
        DropContinue();
        startOnNextEvent_ = true;
    }
    if (startOnNextEvent_) {
        startOnNextEvent_ = false;
        recorder_->StartNew(Header());
    }
    recorder_->Before();
    return true;
}

void GameRecording::AfterEvent(SessionEvent kind, std::string_view name) {
    if (!recorder_) return;
    // Every event that is not a click is recorded as "tick".
    recorder_->After(kind == SessionEvent::Click ? "click" : "tick", name);
    if (session_->Ended()) recorder_->Ended();
}

}  // namespace mistrada
