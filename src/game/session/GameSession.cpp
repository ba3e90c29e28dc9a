/*
 * Wires the layout's window model, the cues over the given sound and the form together, and stands
 * between front ends and the form. Clicks and ticks first pass the observer's veto; replayed
 * events go straight to the form. The session listens to the window model and keeps each change
 * only after CollectChanges.
 */
#include "game/session/GameSession.h"

#include <array>

#include "game/Landmarks.h"
#include "window/layout/FormLayout.h"

namespace mistrada {

// The members build in declaration order, so window_ and music_ exist before form_ is handed them.
GameSession::GameSession(SoundBackend& sound, const TimeOfDayClock& clock, const TextLocaliser* localiser)
    : window_(FormLayout()), music_(sound), form_(window_, music_, clock) {
    if (localiser) window_.Localise(localiser);
    window_.AddListener(this);
}

// Unregisters so the model never calls back into a destroyed session.
GameSession::~GameSession() { window_.RemoveListener(this); }

void GameSession::Create() { form_.Create(); }

bool GameSession::Click(std::string_view control) {
    // A veto skips both the handler and AfterEvent.
    if (observer_ && !observer_->BeforeEvent(SessionEvent::Click, control)) return false;
    form_.Click(control);
    if (observer_) observer_->AfterEvent(SessionEvent::Click, control);
    return true;
}

bool GameSession::Tick(std::string_view timer) {
    if (observer_ && !observer_->BeforeEvent(SessionEvent::Tick, timer)) return false;
    form_.Tick(timer);
    if (observer_) observer_->AfterEvent(SessionEvent::Tick, timer);
    return true;
}

void GameSession::Replay(SessionEvent kind, std::string_view name) {
    if (kind == SessionEvent::Click) {
        form_.Click(name);
    } else {
        form_.Tick(name);
    }
}

void GameSession::Finish(Cue cue) { music_.Finish(cue); }

int GameSession::PollMusic() {
    // Snapshot before Poll: a cue playing here but not afterwards is one whose piece ended.
    std::array<bool, kCueCount> playing{};
    for (const auto& info : kCues) playing[static_cast<int>(info.cue)] = music_.State(info.cue).playing;
    const int ended = music_.Poll();
    if (ended == 0 || !observer_) return ended;
    for (const auto& info : kCues) {
        if (playing[static_cast<int>(info.cue)] && !music_.State(info.cue).playing) observer_->MusicFinished(info.name);
    }
    return ended;
}

void GameSession::Close() {
    // A closed window does not get the close handler again.
    if (!window_.Closed()) form_.CloseButton();
}

std::vector<WindowChange> GameSession::TakeChanges() {
    std::vector<WindowChange> taken;
    // The swap empties changes_, while collecting goes on.
    taken.swap(changes_);
    return taken;
}

bool GameSession::Ended() const { return landmarks::GameHasEnded(window_); }

void GameSession::Note(WindowChange::Kind kind, int control) {
    if (collecting_) changes_.push_back({kind, control});
}

}  // namespace mistrada
