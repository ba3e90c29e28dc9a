// The skill and item menus, by the names the layout gives them.
#include "game/Unit1.h"
#include "game/items/Items.h"

namespace mistrada {

void TForm1::AddItemHandlers(HandlerTable& table) {
    table.emplace("Label41Click", &TForm1::Label41Click);
    table.emplace("Label42Click", &TForm1::Label42Click);
    for (const Item* item : kItemMenu) {
        table.emplace(item->handler, [item](TForm1& f, Sender) { f.UseItem(*item); });
    }
    for (const Skill& skill : kSkillMenu) {
        table.emplace(skill.handler, [&skill](TForm1& f, Sender) { f.UseSkill(skill); });
    }
}

}  // namespace mistrada
