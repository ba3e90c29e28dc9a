// Step 2 of the turn engine: the hero has acted. A beaten enemy pays up;
// any other strikes back, and the blow may kill the hero.
#include <array>

#include "game/Unit1.h"
#include "game/battle/BattleStep.h"
#include "game/battle/BattleText.h"
#include "game/world/Roster.h"

namespace mistrada {
namespace {

// The rank belongs to the part of the world, not to the enemy: it sets the
// blow added to a draw of 0..2, and the money of a victory.
struct EnemyBlow {
    std::int32_t bonus;
    std::string_view line;
};

constexpr EnemyBlow kBlowsByRank[] = {
    {0, "{name}の攻撃"},
    {1, "{name}のダイナマイト攻撃"},
    {3, "{name}の魔界斬り！！"},
    {4, "{name}は火を吹いた！"},
};

// The demon king's rank picks one of three blows by a second draw.
constexpr std::int32_t kRankOfManyBlows = 4;
constexpr EnemyBlow kDemonKingsBlows[] = {
    {5, "{name}の攻撃"},
    {3, "{name}の凍てつく波動！！"},
    {7, "{name}はヌボラサンダーの呪文を唱えた。"},
};

// Money: factor × (r + offset), r a draw of 0..9.
struct Purse {
    std::int32_t factor;
    std::int32_t offset;
};

constexpr Purse kPurseByRank[] = {{1, 3}, {2, 5}, {4, 5}, {10, 5}, {15, 5}};

}  // namespace

void TForm1::ReplyOrFall() {
    SystemBeep();
    State.BattleStep = battle_step::BattleOver;
    SetCaption("Label35", "");
    SetCaption("Label36", "");
    SetCaption("Label37", "");
    // A beaten enemy never strikes back.
    if (State.EnemyHP < 1) {
        WinBattle();
    } else {
        EnemyStrikes();
    }
}

// BattleStep stays 3: the next click ends the battle.
void TForm1::WinBattle() {
    SetCaption("Label35", State.EnemyName + "を倒した。");
    const auto& purse = RowFor<Purse>(kPurseByRank, State.EnemyRank);
    Reseed();
    State.Damage = purse.factor * (Draw(10) + purse.offset);
    State.Money += State.Damage;
    SetCaption("Label36", "ジェニファは" + std::to_string(State.Damage) + "円ほど手に入れた。");
    SetCaption("Label19", State.Money);
}

void TForm1::EnemyStrikes() {
    Reseed();
    State.Damage = Draw(3);
    const EnemyBlow* blow = &RowFor<EnemyBlow>(kBlowsByRank, State.EnemyRank);
    if (State.EnemyRank == kRankOfManyBlows) {
        // A second reseed: in the same millisecond it repeats the first
        // draw, so the kind of blow usually equals d.
        Reseed();
        State.Roll = Draw(3);
        blow = &kDemonKingsBlows[State.Roll];
    }
    State.Damage += blow->bonus;
    SetCaption("Label35", WithName(blow->line, State.EnemyName));
    SetCaption("Label36", "ジェニファは" + std::to_string(State.Damage) + "のダメージを受けた。");
    State.HP -= State.Damage;
    SetCaption("Label11", State.HP);
    if (State.HP < 1) {
        // BattleStep stays 3: the next click shows the game over.
        State.AfterBattle = after_battle::HeroDied;
        SetCaption("Label37", "ジェニファは死んだ。");
    } else {
        // The blow stays on the panel until the next command overwrites it.
        ShowControl("Panel12");
        State.BattleStep = battle_step::Idle;
    }
}

}  // namespace mistrada
