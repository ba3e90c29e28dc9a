/*
 * Drives a GameSession through Game to check what passes between the player's events, the game and
 * an observer. NotingObserver writes down each call it receives, as text, and can refuse events
 * through BeforeEvent's return value. ListeningWindow records the window model's own announcements
 * as WindowChange entries, so the list that TakeChanges returns can be compared entry for entry.
 * Further tests cover collecting changes only after they are asked for, closing, and cues ending
 * either through polling or through a recorded Finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Landmarks.h"
#include "support/GameFixture.h"

namespace mistrada {
namespace {

using testing::Game;
using Kind = WindowChange::Kind;

// Writes down what the session shows its observer; can hold events back.
class NotingObserver final : public SessionObserver {
public:
    // Returning letThrough lets a test decide whether the event reaches the game.
    bool BeforeEvent(SessionEvent kind, std::string_view name) override {
        seen.push_back(std::string(kind == SessionEvent::Click ? "before click " : "before tick ") + std::string(name));
        return letThrough;
    }
    void AfterEvent(SessionEvent kind, std::string_view name) override {
        seen.push_back(std::string(kind == SessionEvent::Click ? "after click " : "after tick ") + std::string(name));
    }
    void MusicFinished(std::string_view cue) override { seen.push_back("finished " + std::string(cue)); }

    std::vector<std::string> seen;
    bool letThrough = true;
};

// What the model tells its own listeners, to hold the session's list against.
class ListeningWindow final : public WindowListener {
public:
    // Changes that concern the whole window are recorded with control -1, matching what the
    // session reports.
    void VisibilityChanged(int control) override { changes.push_back({Kind::Visibility, control}); }
    void TextChanged(int control) override { changes.push_back({Kind::Text, control}); }
    void LeftChanged(int control) override { changes.push_back({Kind::Left, control}); }
    void WindowColourChanged() override { changes.push_back({Kind::WindowColour, -1}); }
    void TimerChanged(int control) override { changes.push_back({Kind::Timer, control}); }
    void Beeped() override { changes.push_back({Kind::Beep, -1}); }
    void WindowClosed() override { changes.push_back({Kind::Closed, -1}); }
    std::vector<WindowChange> changes;
};

TEST(GameSessionTest, ThePlayersEventsPassTheObserverAroundTheGame) {
    Game game;
    NotingObserver observer;
    game.session.SetObserver(&observer);
    // Click reports whether the event went through; with the event let through, the observer sees
    // it before and after it runs.
    EXPECT_TRUE(game.session.Click(landmarks::kNewGame));
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"before click Label3", "after click Label3"}));
    EXPECT_TRUE(game.Shown("Panel1"));  // the prologue
}

TEST(GameSessionTest, AnEventTheObserverHoldsBackNeverReachesTheGame) {
    Game game;
    NotingObserver observer;
    observer.letThrough = false;
    game.session.SetObserver(&observer);
    // With the event held back there is no after call, and the window stays on the title.
    EXPECT_FALSE(game.session.Click(landmarks::kNewGame));
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"before click Label3"}));
    EXPECT_TRUE(landmarks::OnTitle(game.window));
}

TEST(GameSessionTest, ReplayedEventsPassTheObserverBy) {
    Game game;
    NotingObserver observer;
    game.session.SetObserver(&observer);
    // Replay runs the event in the game but tells the observer nothing, so the recorded list stays
    // empty.
    game.session.Replay(SessionEvent::Click, landmarks::kNewGame);
    EXPECT_TRUE(observer.seen.empty());
    EXPECT_FALSE(landmarks::OnTitle(game.window));
}

TEST(GameSessionTest, ChangesArriveOnceEachInTheOrderTheModelAnnouncedThem) {
    Game game;
    ListeningWindow listener;
    // The listener is added before collecting starts, so both lists cover the same three clicks.
    game.window.AddListener(&listener);
    game.session.CollectChanges();
    for (auto control : {"Label3", "Panel1", "Panel1"}) game.session.Click(control);
    const std::vector<WindowChange> taken = game.session.TakeChanges();
    game.window.RemoveListener(&listener);
    ASSERT_FALSE(taken.empty());
    // Equality checks both that each change appears once and that the order is the same.
    EXPECT_EQ(taken, listener.changes);
    // Taken once: the next call starts afresh.
    EXPECT_TRUE(game.session.TakeChanges().empty());
}

// Changes made before CollectChanges are not kept, so taking them straight after returns nothing.
TEST(GameSessionTest, NothingIsKeptUntilAsked) {
    Game game;
    game.session.Click(landmarks::kNewGame);
    game.session.CollectChanges();
    EXPECT_TRUE(game.session.TakeChanges().empty());
}

TEST(GameSessionTest, AClosedWindowIsAnnouncedAndEndsTheGame) {
    Game game;
    game.session.CollectChanges();
    EXPECT_FALSE(game.session.Ended());
    game.session.Close();
    const auto taken = game.session.TakeChanges();
    ASSERT_FALSE(taken.empty());
    // The close is the last change reported.
    EXPECT_EQ(taken.back(), (WindowChange{Kind::Closed, -1}));
    EXPECT_TRUE(game.session.Ended());
    // A second close has nothing more to say.
    game.session.Close();
    EXPECT_TRUE(game.session.TakeChanges().empty());
}

TEST(GameSessionTest, APieceThatEndedIsPolledOnceAndToldByName) {
    Game game;
    NotingObserver observer;
    game.session.SetObserver(&observer);
    // Nothing has ended yet, so the first poll counts 0 and the observer hears nothing.
    EXPECT_EQ(game.session.PollMusic(), 0);
    game.sound.finished[static_cast<int>(Cue::TitleMusic)] = true;
    // The observer receives the cue's name, and the cue stops playing.
    EXPECT_EQ(game.session.PollMusic(), 1);
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"finished TitleMusic"}));
    EXPECT_FALSE(game.Playing(Cue::TitleMusic));
    EXPECT_EQ(game.session.PollMusic(), 0);
}

TEST(GameSessionTest, AFinishFromARecordStopsThePieceUnobserved) {
    Game game;
    NotingObserver observer;
    game.session.SetObserver(&observer);
    // Finish applies an ending that came from a record: the piece stops but the observer is not
    // told.
    game.session.Finish(Cue::TitleMusic);
    EXPECT_FALSE(game.Playing(Cue::TitleMusic));
    EXPECT_TRUE(observer.seen.empty());
}

}  // namespace
}  // namespace mistrada
