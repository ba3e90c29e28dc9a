// The turn engine's continuations of scripted scenes: a story handler wrote
// a message and set BattleStep; the next click comes here and moves the
// hero on to the next place.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {

// Most scenes end alike: the message panel goes and the next place shows.
void TForm1::EndScene(std::string_view nextPlace) {
    State.BattleStep = battle_step::Idle;
    HideControl("Panel13");
    ShowControl(nextPlace);
}

// The bath's fanfare stops and nothing replaces it: the spring stays
// quiet until the hero leaves. After a later bath the field music plays on.
void TForm1::AfterSpringBath() {
    EndScene("Panel15");
    StopCue(Cue::EventMusic);
    RewindCue(Cue::EventMusic);
}

// The music is left alone: once the egg is taken its fanfare plays on
// until the hero leaves the ruins.
void TForm1::AfterRuinsMessage() {
    HideControl("Image29");
    EndScene("Panel16");
}

void TForm1::OntoTheDragonPlain() {
    SwitchMusic(Cue::EventMusic, Cue::FieldMusic);
    HideControl("Panel17");
    EndScene("Panel18");
    State.GatePassed = 1;
}

// The sentry is beaten and its level-up shown: in through the gate, where
// the kingdom's colours cycle.
void TForm1::IntoThePhantomKingdom() {
    SwitchMusic(Cue::EventMusic, Cue::TownMusic);
    EndScene("Panel24");
    SetTimerEnabled("Timer1", true);
}

// The inn already stopped the town music for the night of the dream.
void TForm1::MorningAfterTheDream() {
    State.BattleStep = battle_step::Idle;
    HideControl("Panel13");
    State.KingdomStage = 2;
    HideControl("Image50");
    PlayCue(Cue::EventMusic);
    ShowControl("Memo5");
    ShowControl("Image14");
    ShowControl("Panel25");
    State.HP = State.MaxHP;
    SetCaption("Label11", State.HP);
    SetCaption("Label19", State.Money);
    ShowDialogue("Memo5", "魔法使いゼムリ",
                 "「おはよう。よく眠れたかい？ここらのモンスターは強いから疲れたらまた来な。」");
}

void TForm1::AfterPowerUp() {
    SwitchMusic(Cue::EventMusic, Cue::TownMusic);
    EndScene("Panel28");
    ShowControl("Memo5");
    State.WizardQuest = 3;
    ShowDialogue("Memo5", "究極の魔法使い",
                 "「これでお主も一人前じゃ。特技として魔法も使えるようになったから戦闘も有利じゃろう。」");
}

// Line 1 still says something lies on the ground; line 2 says what.
void TForm1::TakeTheKey() {
    SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
    SetCaption("Label36", "光の扉のカギを手に入れた。");
    State.KeyQuest = 2;
    State.BattleStep = battle_step::FindTaken;
}

void TForm1::IntoTheDemonRealm() {
    SwitchMusic(Cue::EventMusic, Cue::FieldMusic);
    EndScene("Panel31");
    State.DemonRealmOpen = 1;
}

// The next way forward is already on the castle panel: the foe's
// battle showed it when the fight began.
void TForm1::BackIntoTheDemonCastle() {
    SwitchMusic(Cue::EventMusic, Cue::FieldMusic);
    EndScene("Panel34");
}

void TForm1::TakeTheTear() {
    SwitchMusic(Cue::FieldMusic, Cue::EventMusic);
    SetCaption("Label36", "ドラゴンの涙を手に入れた。");
    State.TearFound = 1;
    State.ItemCount += 1;
    State.BattleStep = battle_step::FindTaken;
    ShowControl("Label77");  // its entry in the item menu
}

// Back on the spot of the find.
void TForm1::BackIntoTheForest() {
    SwitchMusic(Cue::EventMusic, Cue::FieldMusic);
    EndScene("Panel22");
}

}  // namespace mistrada
