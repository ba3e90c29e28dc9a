// The command menu: attack, defend, flee. Each only prepares the turn; the
// next click on the message panel plays the enemy's reply or the victory.
#include <array>

#include "game/Unit1.h"
#include "game/battle/BattleStep.h"
#include "game/battle/BattleText.h"

namespace mistrada {
namespace {

// What a weapon adds to the attack's draw of 0..2, and what the hero is
// seen doing for each draw.
struct WeaponAttack {
    std::int32_t bonus;
    std::array<std::string_view, 3> lines;
};

constexpr WeaponAttack kWeaponAttacks[] = {
    {0, {"ジェニファは石につまずいて転んだ。", "ジェニファは{name}をツメでひっかいた。", "ジェニファは{name}をおもいっきり殴った。"}},
    {2, {"ジェニファは銀のつるぎを振り回した。", "ジェニファは{name}を切り裂いた。", "ジェニファは{name}を投げ飛ばした。"}},
    {4, {"ジェニファは金のつるぎを振り回した。", "ジェニファは{name}に斬りかかった。", "ジェニファは{name}を後ろから刺した。"}},
    {8, {"ジェニファは夢心地になった。", "ジェニファは夢心地の斧を振りかざした。", "ジェニファは{name}を斧で真っ二つにした。"}},
    {14, {"ジェニファは目に入るすべての物を破壊した。", "ジェニファは{name}をみじん斬りにした。", "ジェニファは{name}を八つ裂きにした。"}},
    {20, {"ジェニファは魔神と化した。", "ジェニファは素早く{name}の首を撥ねた。", "ジェニファは魔神の如く{name}を斬り裂いた。"}},
    {29, {"ジェニファはＳの気を感じた。", "ジェニファは{name}を滅多打ちにした。", "ジェニファは{name}をムチ打ちの刑とした。"}},
};

}  // namespace

// Attack: no hit test, the damage is the draw plus the weapon's bonus. The
// victory, if any, is for the turn engine to find.
void TForm1::Label34Click(Sender) {
    const auto& weapon = RowFor<WeaponAttack>(kWeaponAttacks, State.Weapon);
    SystemBeep();
    State.BattleStep = battle_step::EnemyReply;
    Reseed();
    State.Damage = Draw(3);
    SetCaption("Label35", "ジェニファの攻撃！！");
    SetCaption("Label36", WithName(weapon.lines[State.Damage], State.EnemyName));
    State.Damage += weapon.bonus;
    SetCaption("Label37", State.EnemyName + "に" + std::to_string(State.Damage) + "のダメージをあたえた。");
    HideControl("Panel12");
    State.EnemyHP -= State.Damage;
}

// Defend: only words; the enemy's next blow does its full damage.
void TForm1::Label43Click(Sender) {
    PassTheTurn("ジェニファは体を小さくして後ろを向いた。");
}

// Flee: it never works, against any enemy.
void TForm1::Label44Click(Sender) {
    PassTheTurn("逃げれない。");
}

// The menu goes, one line says what happened, and the enemy acts next.
void TForm1::PassTheTurn(std::string_view line) {
    HideControl("Panel12");
    State.BattleStep = battle_step::EnemyReply;
    SetMessageLines(line);
}

}  // namespace mistrada
