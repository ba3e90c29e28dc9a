// The landmarks, the phantom kingdom and the key, by the names the layout gives them.
#include "game/Unit1.h"

namespace mistrada {

void TForm1::AddStoryHandlers(HandlerTable& table) {
    // The golden spring.
    table.emplace("Button34Click", &TForm1::Button34Click);
    table.emplace("Button35Click", &TForm1::Button35Click);
    // The legendary ruins, and their god in the tavern.
    table.emplace("Button38Click", &TForm1::Button38Click);
    table.emplace("Button39Click", &TForm1::Button39Click);
    table.emplace("Button40Click", &TForm1::Button40Click);
    table.emplace("Button42Click", &TForm1::Button42Click);
    // The Dragon Gate.
    table.emplace("Button43Click", &TForm1::Button43Click);
    table.emplace("Button44Click", &TForm1::Button44Click);
    // The Dragon Plain and the sentry's box.
    table.emplace("Button36Click", &TForm1::Button36Click);
    table.emplace("Button47Click", &TForm1::Button47Click);
    table.emplace("Button65Click", &TForm1::Button65Click);
    table.emplace("Button66Click", &TForm1::Button66Click);
    // The magic house.
    table.emplace("Button73Click", &TForm1::Button73Click);
    table.emplace("Button74Click", &TForm1::Button74Click);
    table.emplace("Button75Click", &TForm1::Button75Click);
    table.emplace("Button76Click", &TForm1::Button76Click);
    // The castle of light.
    table.emplace("Button78Click", &TForm1::Button78Click);
    table.emplace("Button80Click", &TForm1::Button80Click);
    // The barracks.
    table.emplace("Button82Click", &TForm1::Button82Click);
    table.emplace("Button83Click", &TForm1::Button83Click);
    table.emplace("Button84Click", &TForm1::Button84Click);
    table.emplace("Button86Click", &TForm1::Button86Click);
}

}  // namespace mistrada
