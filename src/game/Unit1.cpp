/*
 * Sends the window's events to the game's handlers by name. Click and Tick look up the handler
 * name the layout gives the control, and run it only if the shared table has it. The form listens
 * to the window from construction to destruction, so a closed window stops all music.
 */
#include "game/Unit1.h"

#include <unordered_map>

#include "window/layout/FormLayout.h"

namespace mistrada {
const HandlerTable& TForm1::Handlers() {
    // A function-local static: every subsystem fills the table once, on the first call, and every
    // form shares it.
    static const HandlerTable table = [] {
        HandlerTable t;
        AddShellHandlers(t);
        AddWorldHandlers(t);
        AddBattleHandlers(t);
        AddItemHandlers(t);
        AddTownHandlers(t);
        AddStoryHandlers(t);
        AddFinaleHandlers(t);
        return t;
    }();
    return table;
}

TForm1::TForm1(WindowModel& window, MusicCues& music, const TimeOfDayClock& clock)
    : window_(window), music_(music), random_(clock) {
    window_.AddListener(this);
}

TForm1::~TForm1() { window_.RemoveListener(this); }

void TForm1::Create() {
    // The players are opened before FormCreate runs, so its cues find them ready.
    music_.OpenAll();
    FormCreate(kWindowName);
}

std::string_view TForm1::ClickHandlerOf(std::string_view control) const {
    if (control == kWindowName) return kWindowOnClick;
    return window_.Design(control).onClick;
}

bool TForm1::Implements(std::string_view handler) const { return Handlers().contains(handler); }

void TForm1::Run(std::string_view handler, Sender sender) {
    const auto it = Handlers().find(handler);
    // An empty or unknown handler name does nothing.
    if (it != Handlers().end()) it->second(*this, sender);
}

void TForm1::Click(std::string_view control) {
    if (window_.Closed()) return;
    Run(ClickHandlerOf(control), control);
}

void TForm1::Tick(std::string_view timer) {
    // A tick arriving after the window closes or its timer is disabled is dropped.
    if (window_.Closed() || !window_.TimerEnabled(timer)) return;
    Run(window_.Design(timer).onTimer, timer);
}

void TForm1::CloseButton() { CloseWindow(); }

void TForm1::WindowClosed() { music_.StopAll(); }

}  // namespace mistrada
