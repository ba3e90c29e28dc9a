// Program start, the title, the one new game of a run, the prologue and
// the game-over exit.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::FormCreate(Sender) {
    PlayCue(Cue::TitleMusic);
    State.QuestAccepted = 0;
    State.AfterBattle = 1;
    State.SpringBathed = 0;
    State.Weapon = 0;
    State.EggQuest = 0;
    State.GatePassed = 0;
    State.EnemyRank = 0;
    State.CreditsTick = 0;
    State.EyePokeLearned = 0;
    State.KingdomStage = 0;
    State.ItemCount = 0;
    State.HerbCount = 0;
    State.SuperHerbCount = 0;
    State.WizardQuest = 0;
    State.SkillsLearned = 0;
    State.PrincessQuest = 0;
    State.KeyQuest = 0;
    State.DemonRealmOpen = 0;
    State.TearFound = 0;
}

void TForm1::Label3Click(Sender) {
    SwitchMusic(Cue::TitleMusic, Cue::TownMusic);
    HideControl("Label2");
    HideControl("Label3");  // never shown again: one new game per run
    ShowControl("Panel1");
    State.Money = 40;
    SetCaption("Label19", State.Money);
    State.MaxHP = 10;
    SetCaption("Label13", State.MaxHP);
    State.HP = 10;
    SetCaption("Label11", State.HP);
    State.Level = 1;
    SetCaption("Label15", State.Level);
}

void TForm1::Panel1Click(Sender) {
    // Page 2 is tested first so that one click turns exactly one page.
    if (State.BattleStep == 1) {
        State.BattleStep = 100;
        HideControl("Panel1");
        HideControl("Image1");
        HideControl("Label1");
        ShowControl("Panel2");
        ShowControl("Panel3");
        SetWindowColour(colours::Black);
    }
    if (State.BattleStep == 0) {
        State.BattleStep = 1;
        SetCaption("Label4", "はるか山奥に小さな少年が住んでいた。彼の名はジェニファ。");
        SetCaption("Label5", "そんなジェニファは大魔王を倒すために立ち上がった。");
        HideControl("Label6");
    }
}

void TForm1::Label40Click(Sender) { CloseWindow(); }

}  // namespace mistrada
