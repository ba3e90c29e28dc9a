#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/GameState.h"
#include "game/battle/LevelUp.h"
#include "game/town/TalkFrame.h"
#include "game/world/Enemy.h"
#include "game/world/Directions.h"
#include "music/MusicCues.h"
#include "random/Random.h"
#include "window/WindowModel.h"

namespace mistrada {

// The control (or timer) an event came from.
using Sender = std::string_view;

class TForm1;
struct CastleBattle;  // finale/DemonCastle.h
struct Goods;  // the shop's (town/Shop.h)
struct Inn;    // the inns' (town/Inns.cpp)
struct Item;   // the item menu's (items/Items.h)
struct Skill;  // the skill menu's (items/Items.h)
struct TravelMove;  // a plain way between places (world/Travel.h)

// Every handler the game has, by the name the layout gives it. A handler
// may be a member function or a row of a table that one routine runs.
using HandlerTable = std::unordered_map<std::string_view, std::function<void(TForm1&, Sender)>>;

// The game's one window class: every handler of every control, and the
// game state they share. Handlers change the window only through the
// window operations and the music only through the cue operations.
//
// Each subsystem keeps its declarations in its own section below and
// registers its handlers in its own Add...Handlers.
class TForm1 : private WindowListener {
public:
    TForm1(WindowModel& window, MusicCues& music, const TimeOfDayClock& clock);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- events, as the window delivers them ---
    // The window has been created from its layout: players open, FormCreate runs.
    void Create();
    // A click on a shown control; "Form1" is the bare window. Runs the
    // control's handler, if it has one that the game knows.
    void Click(std::string_view control);
    // One tick of a running timer.
    void Tick(std::string_view timer);
    // The window's close button.
    void CloseButton();

    // The handler a click on this control runs, empty if none.
    std::string_view ClickHandlerOf(std::string_view control) const;
    bool Implements(std::string_view handler) const;

    GameState State;

    // ===== game shell (shell/) =====
    void FormCreate(Sender sender);
    void Label3Click(Sender sender);
    void Panel1Click(Sender sender);
    void Label40Click(Sender sender);
    void Timer1Timer(Sender sender);

    // ===== world: travel and direction moves (world/) =====
    // A plain move, one row of the travel table (Travel.h).
    void Travel(const TravelMove& move);
    // The direction buttons of the open country: one routine runs every
    // row of the table (Directions.h); these are the buttons that differ.
    void MoveInDirection(const DirectionRow& row);
    void Button51Click(Sender sender);  // the lost forest's only exit, never a battle
    void Button61Click(Sender sender);  // north on Panel22: the dragon's tear, then a plain move
    void Button62Click(Sender sender);  // east on Panel22: the key while it is sought

    // ===== battle: commands, turn engine, level-ups (battle/) =====
    void Label34Click(Sender sender);  // attack
    void Label43Click(Sender sender);  // defend
    void Label44Click(Sender sender);  // flee
    void Panel13Click(Sender sender);
    // Level + 1, then the gain drawn into Roll, MaxHP + gain, HP := MaxHP,
    // the status labels updated. The caller plays the fanfare and says so.
    void LevelUp(const LevelGain& gain);
    // A battle begins: AfterBattle, EnemyHP and EnemyName set, the location
    // panel hidden, the enemy's picture, Panel12 and Panel13 shown, line 1
    // the opening line and lines 2 and 3 empty, FieldMusic to BattleMusic.
    void StartBattle(std::string_view fromPanel, const Enemy& enemy, std::int32_t afterBattle,
                     std::string_view openingLine);

    // ===== skills and items in battle (items/) =====
    // The entries themselves are rows of the item and skill tables (Items.h).
    void Label41Click(Sender sender);  // skills: the skill menu, once learned
    void Label42Click(Sender sender);  // items: the item menu, while one is held

    // ===== towns: talk frame, tavern, castle, shop, inns (town/) =====
    // One conversation: the place's memo and this portrait shown, the
    // place's other portraits hidden, the first matching rule said.
    void Talk(const TalkPlace& place, std::string_view portrait, std::span<const TalkRule> rules);
    // The tavern of Onion Town.
    void Button1Click(Sender sender);   // the master
    void Button2Click(Sender sender);   // the wandering swordsman
    void Button4Click(Sender sender);   // the lamenting old man
    void Button5Click(Sender sender);   // ヌボラさん
    // The Dragon Castle and the king's question.
    void Button13Click(Sender sender);  // the Dragon King
    void Button14Click(Sender sender);  // the princess
    void Button15Click(Sender sender);  // the wizard ミョルカ
    void Button16Click(Sender sender);  // the mysterious room
    void BitBtn1Click(Sender sender);   // yes
    void BitBtn2Click(Sender sender);   // no
    // The town gate.
    void Button7Click(Sender sender);
    // The shop; its goods labels are rows of one table (Shop.h).
    void Button9Click(Sender sender);   // enter the shop
    // The inn of Onion Town.
    void Button10Click(Sender sender);  // enter
    void Button11Click(Sender sender);  // stay the night
    void Button12Click(Sender sender);  // leave
    // The wizard's inn of the phantom kingdom.
    void Button69Click(Sender sender);  // enter
    void Button71Click(Sender sender);  // stay the night, or dream
    void Button72Click(Sender sender);  // leave

    // ===== story: landmarks, phantom kingdom, key of light (story/) =====
    // The golden spring.
    void Button34Click(Sender sender);  // bathe
    void Button35Click(Sender sender);  // the spring hermit
    // The legendary ruins, and their god who waits in the tavern.
    void Button38Click(Sender sender);  // the egg
    void Button39Click(Sender sender);  // the wall writing
    void Button40Click(Sender sender);  // the fishmonger
    void Button42Click(Sender sender);  // the god of the ruins
    // The Dragon Gate.
    void Button43Click(Sender sender);  // pass the gate
    void Button44Click(Sender sender);  // the gatekeeper
    // The Dragon Plain and the sentry's box.
    void Button36Click(Sender sender);  // the phantom kingdom's entrance
    void Button47Click(Sender sender);  // the mysterious man
    void Button65Click(Sender sender);  // go back
    void Button66Click(Sender sender);  // stay, and fight the sentry
    // The magic house.
    void Button73Click(Sender sender);  // the ultimate wizard
    void Button74Click(Sender sender);  // ロクタ先生
    void Button75Click(Sender sender);  // the mysterious man
    void Button76Click(Sender sender);  // the great doctor
    // The castle of light.
    void Button78Click(Sender sender);  // the king of light's room
    void Button80Click(Sender sender);  // the door of light
    // The barracks.
    void Button82Click(Sender sender);  // the kamikaze captain
    void Button83Click(Sender sender);  // the commander
    void Button84Click(Sender sender);  // the special-forces soldier
    void Button86Click(Sender sender);  // the strategist

    // ===== finale: demon castle and credits (finale/) =====
    void Button95Click(Sender sender);  // into the demon castle
    void Button99Click(Sender sender);  // out of the castle
    // Button100Click, Button101Click and Button102Click are the rows of
    // the castle's battle table (finale/DemonCastle.h).
    void Timer2Timer(Sender sender);  // one second of the credits

private:
    static const HandlerTable& Handlers();
    // Each subsystem adds its handlers to the one table.
    static void AddShellHandlers(HandlerTable& table);
    static void AddWorldHandlers(HandlerTable& table);
    static void AddBattleHandlers(HandlerTable& table);
    static void AddItemHandlers(HandlerTable& table);
    static void AddTownHandlers(HandlerTable& table);
    static void AddStoryHandlers(HandlerTable& table);
    static void AddFinaleHandlers(HandlerTable& table);

    void Run(std::string_view handler, Sender sender);

    // --- finale (finale/): one of the demon castle's three fights ---
    void StartCastleBattle(const CastleBattle& battle);

    // --- items (items/): one routine for every entry of each menu ---
    void UseItem(const Item& item);
    void UseSkill(const Skill& skill);

    // --- town (town/): what the tavern's and the castle's talks do beyond speaking ---
    void TeachNuboraThunder();
    void AskForTheQuest();
    void AcceptTheQuest();
    void SendToRokuta();
    void OpenTheWizardsThread();

    // --- town (town/): the shop's purchase and the inns' common steps ---
    void Buy(const Goods& goods);
    void EnterInn(const Inn& inn);
    bool PayForNight(const Inn& inn);  // false when the money is short
    void WakeRested(const Inn& inn);
    void LeaveInn(const Inn& inn);

    // --- story (story/): what its talks do beyond speaking ---
    // A step of the story reached; story variables only move forward.
    template <std::int32_t GameState::*Variable, std::int32_t Value>
    void Advance() {
        if (State.*Variable < Value) State.*Variable = Value;
    }
    void PowerUp();       // the ultimate wizard makes the swordsman a hero
    void TeachEyePoke();  // the kamikaze captain's own technique
    void WindowClosed() override;

    // Window operations, named as the game's rules name them.
    void ShowControl(std::string_view name) { window_.ShowControl(name); }
    void HideControl(std::string_view name) { window_.HideControl(name); }
    void SetCaption(std::string_view label, std::string_view text) { window_.SetCaption(label, text); }
    void SetCaption(std::string_view label, std::int32_t number) { SetCaption(label, std::to_string(number)); }
    // The message panel's three lines are always written together; a line
    // the message does not use is emptied.
    void SetMessageLines(std::string_view line1, std::string_view line2 = {}, std::string_view line3 = {}) {
        SetCaption("Label35", line1);
        SetCaption("Label36", line2);
        SetCaption("Label37", line3);
    }
    void SetMemoText(std::string_view memo, std::string_view text) { window_.SetMemoText(memo, text); }
    void ShowDialogue(std::string_view memo, std::string_view speaker, std::string_view speech) {
        window_.ShowDialogue(memo, speaker, speech);
    }
    void SetWindowColour(Colour colour) { window_.SetWindowColour(colour); }
    void SetLeft(std::string_view name, int left) { window_.SetLeft(name, left); }
    void SetTimerEnabled(std::string_view timer, bool enabled) { window_.SetTimerEnabled(timer, enabled); }
    void SystemBeep() { window_.SystemBeep(); }
    void CloseWindow() { window_.CloseWindow(); }
    // Reads the window, for the few rules that go by what is on screen.
    bool IsVisible(std::string_view name) const { return window_.IsVisible(name); }

    // Music operations.
    void PlayCue(Cue cue) { music_.PlayCue(cue); }
    void StopCue(Cue cue) { music_.StopCue(cue); }
    void RewindCue(Cue cue) { music_.RewindCue(cue); }
    void SwitchMusic(Cue from, Cue to) { music_.SwitchMusic(from, to); }

    // Random draws: reseed from the time of day, then draw 0..n-1.
    void Reseed() { random_.Reseed(); }
    std::int32_t Draw(std::int32_t n) { return random_.Draw(n); }

    // world: a find on the forest floor, handed to the turn engine.
    void NoticeSomethingOnTheGround(std::int32_t battleStep);

    // battle: the start both StartBattle and the direction moves share, the
    // commands' common end, and the turn engine's steps.
    void BeginBattle(const Enemy& enemy, std::string_view openingLine);
    void PassTheTurn(std::string_view line);
    void ReplyOrFall();
    void WinBattle();
    void EnemyStrikes();
    void EndBattle();
    void ScriptedLevelUp(std::int32_t battleStep, const LevelGain& gain);
    void StartEnding();
    void EndScene(std::string_view nextPlace);
    void AfterSpringBath();
    void AfterRuinsMessage();
    void OntoTheDragonPlain();
    void IntoThePhantomKingdom();
    void MorningAfterTheDream();
    void AfterPowerUp();
    void TakeTheKey();
    void IntoTheDemonRealm();
    void BackIntoTheDemonCastle();
    void TakeTheTear();
    void BackIntoTheForest();

    WindowModel& window_;
    MusicCues& music_;
    Random random_;
};

}  // namespace mistrada
