// Two encounters scripted for the replay program: a zombie beaten
// (scripts/encounter-victory.replay) and a zombie that kills the hero
// (scripts/encounter-death.replay). The scripts' headers say which draw
// each clock gives; every figure below follows from those draws.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayScript.h"

namespace mistrada {
namespace {

using namespace replay_testing;


// The places of the right-hand column that are shown.
std::vector<std::string> Places(const QJsonObject& dump) {
    // The four places are tried in this fixed order, so the result comes in that order and holds
    // at most these four.
    std::vector<std::string> shown;
    for (const char* place : {"Panel9", "Panel10", "Panel11", "Panel14"}) {
        if (Shown(dump, place)) shown.emplace_back(place);
    }
    return shown;
}

TEST(EncounterTest, AZombieBeatenOutsideTheTown) {
    const Played played = Play("encounter-victory.replay");
    ASSERT_EQ(played.status, 0) << played.errors;
    // Five dumps: outside the town, the zombie met, its blow, the victory, and the field again.
    ASSERT_EQ(played.dumps.size(), 5u);

    const auto& outside = played.dumps[0];
    EXPECT_EQ(Places(outside), std::vector<std::string>{"Panel9"});
    EXPECT_EQ(Music(outside), "FieldMusic");

    const auto& met = played.dumps[1];
    // Meeting the zombie hides all four places and shows Image19 and Panel12 in their stead.
    EXPECT_TRUE(Places(met).empty());
    EXPECT_TRUE(Shown(met, "Image19"));
    EXPECT_TRUE(Shown(met, "Panel12"));
    EXPECT_EQ(Lines(met), "ゾンビが現れた！！||");
    EXPECT_EQ(Var(met, "EnemyHP"), 4);
    EXPECT_EQ(Var(met, "AfterBattle"), 1);
    EXPECT_EQ(Var(met, "BattleStep"), 100);
    EXPECT_EQ(Music(met), "BattleMusic");

    const auto& struck = played.dumps[2];
    EXPECT_EQ(Lines(struck), "ゾンビの攻撃|ジェニファは2のダメージを受けた。|");
    EXPECT_EQ(Var(struck, "HP"), 8);
    // The state's HP and the status panel's Label11 must agree after the blow.
    EXPECT_EQ(Text(struck, "Label11"), "8");
    EXPECT_TRUE(Shown(struck, "Panel12"));

    const auto& won = played.dumps[3];
    EXPECT_EQ(Lines(won), "ゾンビを倒した。|ジェニファは12円ほど手に入れた。|");
    EXPECT_EQ(Var(won, "EnemyHP"), 0);
    EXPECT_EQ(Var(won, "Money"), 52);
    // Money is 52 in the state and in Label19 after the 12 announced; BattleStep 3 and a hidden
    // Panel12 close the fight.
    EXPECT_EQ(Text(won, "Label19"), "52");
    EXPECT_EQ(Var(won, "BattleStep"), 3);
    EXPECT_FALSE(Shown(won, "Panel12"));
    // The battle music outlasts the victory dump; only the next dump is back to field music.
    EXPECT_EQ(Music(won), "BattleMusic");

    const auto& after = played.dumps[4];
    EXPECT_EQ(Places(after), std::vector<std::string>{"Panel11"});
    EXPECT_FALSE(Shown(after, "Image19"));
    EXPECT_FALSE(Shown(after, "Panel13"));
    EXPECT_EQ(Var(after, "BattleStep"), 100);
    EXPECT_EQ(Var(after, "Roll"), 1);
    EXPECT_EQ(Music(after), "FieldMusic");
    // BattleMusic is stopped and rewound to "start" once the hero is back in the field.
    EXPECT_EQ(after["music"].toObject()["BattleMusic"].toObject()["position"].toString(), "start");
}

TEST(EncounterTest, AZombieThatKillsTheHero) {
    const Played played = Play("encounter-death.replay");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_EQ(played.dumps.size(), 5u);

    // The death script starts with HP 2, so one blow of 2 takes it to 0.
    EXPECT_EQ(Var(played.dumps[0], "HP"), 2);
    EXPECT_EQ(Var(played.dumps[0], "BattleStep"), 100);

    const auto& dead = played.dumps[1];
    EXPECT_EQ(Lines(dead), "ゾンビの攻撃|ジェニファは2のダメージを受けた。|ジェニファは死んだ。");
    EXPECT_EQ(Var(dead, "HP"), 0);
    // Death sets AfterBattle to 0, where the victory left 1, and leaves Image19 shown.
    EXPECT_EQ(Var(dead, "AfterBattle"), 0);
    EXPECT_EQ(Var(dead, "BattleStep"), 3);
    EXPECT_FALSE(Shown(dead, "Panel12"));
    EXPECT_TRUE(Shown(dead, "Image19"));

    const auto& over = played.dumps[2];
    // Game over shows Label40 and hides the enemy, the battle, the status panel and every place,
    // with its own music.
    EXPECT_TRUE(Shown(over, "Label40"));
    EXPECT_EQ(Text(over, "Label40"), "ゲームオーバー");
    EXPECT_FALSE(Shown(over, "Image19"));
    EXPECT_FALSE(Shown(over, "Panel13"));
    EXPECT_FALSE(Shown(over, "Panel2"));
    EXPECT_TRUE(Places(over).empty());
    EXPECT_EQ(Music(over), "GameOverMusic");

    // A click on the bare window repeats the game over and changes nothing.
    auto again = played.dumps[3];
    auto before = over;
    // Music is taken out of both copies first, so the equality covers everything else; the music
    // is then checked apart.
    for (auto* dump : {&again, &before}) dump->remove("music");
    EXPECT_EQ(again, before);
    EXPECT_EQ(Music(played.dumps[3]), "GameOverMusic");

    // The last dump is the window closed, with no cue playing.
    EXPECT_TRUE(played.dumps[4]["closed"].toBool());
    EXPECT_EQ(Music(played.dumps[4]), "");
}

}  // namespace
}  // namespace mistrada
