// The castle of light: its king, and the door of light that the key from
// the lost forest opens into the demon realm.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"

namespace mistrada {
namespace {

constexpr std::string_view kCastlePortraits[] = {"Image14"};
constexpr TalkPlace kCastleOfLight{"Memo5", kCastlePortraits};

}  // namespace

void TForm1::Button78Click(Sender) {
    static constexpr TalkRule kKingOfLight[] = {
        {[](const GameState& s) { return s.KeyQuest <= 1; }, "光の王",
         "「よくいらっしゃいました。ここ幻の王国はドラゴン大陸に古くからある伝統な王国です。」"},
        {[](const GameState& s) { return s.KeyQuest == 2; }, "光の王",
         "「おぉ、それはまさしく扉のカギ！！これで光の扉を開けることができるじゃろう。」"},
    };
    Talk(kCastleOfLight, "Image14", kKingOfLight);
}

void TForm1::Button80Click(Sender) {
    if (State.KeyQuest <= 1) {
        static constexpr TalkRule kLostKey[] = {
            {nullptr, "光の王",
             "「その扉の向こうには大魔王の住む魔界へと続く道があります。しかし扉のカギが無くなってしまいその扉を開けることはできません。」"}};
        Talk(kCastleOfLight, "Image14", kLostKey);
        return;
    }
    // The key turns: out of the kingdom's colours into the demon realm.
    SetTimerEnabled("Timer1", false);
    SetWindowColour(colours::Black);
    State.EnemyRank = 2;
    HideControl("Image14");
    HideControl("Memo5");
    HideControl("Panel29");
    if (State.DemonRealmOpen == 1) {
        ShowControl("Panel31");
        SwitchMusic(Cue::TownMusic, Cue::FieldMusic);
        return;
    }
    // The first opening is worth a level; the message panel's next click
    // opens the realm for good.
    SwitchMusic(Cue::TownMusic, Cue::EventMusic);
    ShowControl("Panel13");
    State.BattleStep = battle_step::DoorOfLightLevelUp;
    SetMessageLines("ジェニファはＬＶが上がった。");
    LevelUp(gains::DoorOfLight);
}

}  // namespace mistrada
