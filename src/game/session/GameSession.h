#pragma once

#include <string_view>
#include <vector>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "music/SoundBackend.h"
#include "random/Clock.h"
#include "window/WindowModel.h"

namespace mistrada {

// The one contract between the game and whatever shows it: the desktop
// window, the replay driver, the snapshot tool and the browser page all
// build their game through a GameSession. Raised whenever a front end has
// to change with it.
inline constexpr int kGameSessionVersion = 1;

// What a player does to the game.
enum class SessionEvent { Click, Tick };

// Sees every event the player makes (the record of a live game, a record
// being watched). Events replayed from a record pass it by.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // Before the handler runs; false keeps the event from the game.
    virtual bool BeforeEvent(SessionEvent kind, std::string_view name) = 0;
    // After the handler ran.
    virtual void AfterEvent(SessionEvent kind, std::string_view name) = 0;
    // A cue's piece played to its end (by its name, "TitleMusic", ...).
    virtual void MusicFinished(std::string_view cue) { (void)cue; }
};

// One change the window model announced, for a front end that mirrors the
// window by asking after each call (the browser page) rather than by
// listening (the desktop window). `control` is the control's index in the
// layout, or -1 for the window's colour, the beep and the close.
struct WindowChange {
    enum class Kind { Visibility, Text, Left, WindowColour, Timer, Beep, Closed };
    Kind kind;
    int control;
    bool operator==(const WindowChange&) const = default;
};

// A whole game: the window model with the game's layout, the cues over the
// sound given, and TForm1 reseeding from the clock given. The session owns
// the model, the cues and the form; the sound and the clock live outside
// it, as the front end chooses them.
class GameSession : private WindowListener {
public:
    // Shows its texts through `localiser` (which must outlive it) when one
    // is given; the game's own Japanese otherwise.
    GameSession(SoundBackend& sound, const TimeOfDayClock& clock, const TextLocaliser* localiser = nullptr);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The window is created: the players open and the title shows.
    void Create();

    // The player's events, seen by the observer first. Return whether the
    // game received the event.
    bool Click(std::string_view control);
    bool Tick(std::string_view timer);
    // An event replayed from a record: straight to the game, unobserved.
    void Replay(SessionEvent kind, std::string_view name);
    // The cue's piece has played to its end (the replay language's finish).
    void Finish(Cue cue);
    // Asks the sound which playing pieces have ended, and tells the
    // observer of each; returns how many did.
    int PollMusic();
    // The window's close button.
    void Close();

    WindowModel& Window() { return window_; }
    const WindowModel& Window() const { return window_; }
    TForm1& Form() { return form_; }
    const TForm1& Form() const { return form_; }
    MusicCues& Music() { return music_; }
    const MusicCues& Music() const { return music_; }

    // At most one; none unless set.
    void SetObserver(SessionObserver* observer) { observer_ = observer; }

    // Keeps every change the window model announces from now on, in order,
    // until taken.
    void CollectChanges() { collecting_ = true; }
    std::vector<WindowChange> TakeChanges();

    // The game is over (the game-over screen, or the window closed).
    bool Ended() const;

private:
    void Note(WindowChange::Kind kind, int control = -1);
    void VisibilityChanged(int control) override { Note(WindowChange::Kind::Visibility, control); }
    void TextChanged(int control) override { Note(WindowChange::Kind::Text, control); }
    void LeftChanged(int control) override { Note(WindowChange::Kind::Left, control); }
    void WindowColourChanged() override { Note(WindowChange::Kind::WindowColour); }
    void TimerChanged(int control) override { Note(WindowChange::Kind::Timer, control); }
    void Beeped() override { Note(WindowChange::Kind::Beep); }
    void WindowClosed() override { Note(WindowChange::Kind::Closed); }

    WindowModel window_;
    MusicCues music_;
    TForm1 form_;
    SessionObserver* observer_ = nullptr;
    bool collecting_ = false;
    std::vector<WindowChange> changes_;
};

}  // namespace mistrada
