// The skill and item sub-menus of a battle. Opening one hands the message
// panel's place to the menu; choosing an entry writes the message panel and
// passes the turn to the enemy, just as an attack does.
#include "game/Unit1.h"
#include "game/battle/BattleStep.h"
#include "game/battle/BattleText.h"
#include "game/items/Items.h"

namespace mistrada {

// Skills: until the power-up has opened the menu the hero only loses his turn.
void TForm1::Label41Click(Sender) {
    HideControl("Panel12");
    if (State.SkillsLearned == 0) {
        PassTheTurn("ジェニファは特技を覚えてない。");
    } else {
        State.BattleStep = battle_step::Idle;
        ShowControl("Panel27");
        HideControl("Panel13");
    }
}

// Items: the menu opens only with something in it, since it has no way back.
void TForm1::Label42Click(Sender) {
    HideControl("Panel12");
    if (State.ItemCount > 0) {
        State.BattleStep = battle_step::Idle;
        ShowControl("Panel26");
        HideControl("Panel13");
    } else {
        PassTheTurn("ジェニファは道具を持ってない。");
    }
}

// An item is used up even at full hit points; what can be bought is on
// offer in the shop again.
void TForm1::UseItem(const Item& item) {
    State.ItemCount -= 1;
    if (!item.shopEntry.empty()) ShowControl(item.shopEntry);
    HideControl(item.entry);
    HideControl("Panel26");
    ShowControl("Panel13");
    State.BattleStep = battle_step::EnemyReply;
    if (item.heal && State.HP + *item.heal <= State.MaxHP) {
        State.HP += *item.heal;
    } else {
        State.HP = State.MaxHP;
    }
    if (item.held != nullptr) State.*item.held = 0;
    SetCaption("Label11", State.HP);
    SetMessageLines(item.usedLine, item.healedLine);
}

// A skill always hits; whether the enemy has fallen shows on the next click.
void TForm1::UseSkill(const Skill& skill) {
    HideControl("Panel27");
    ShowControl("Panel13");
    State.BattleStep = battle_step::EnemyReply;
    Reseed();
    State.Damage = skill.least + Draw(skill.spread);
    SetMessageLines(WithName(skill.line1, State.EnemyName), WithName(skill.line2, State.EnemyName),
                   State.EnemyName + "に" + std::to_string(State.Damage) + "のダメージをあたえた。");
    State.EnemyHP -= State.Damage;
}

}  // namespace mistrada
