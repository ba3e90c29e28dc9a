// The page's API over one game, as plain C functions (the smallest glue):
// strings in as UTF-8, answers out as UTF-8 JSON that stays valid until
// the next call. One game at a time, as one window.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "text/Catalogue.h"
#include "web/LayoutJson.h"
#include "web/WebGame.h"
#include "window/layout/FormLayout.h"

namespace {

std::unique_ptr<mistrada::WebGame> game;
std::string answer;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// Speaks the language ("ja", or "en" with the catalogue's bytes); a new
// game is needed for it to show. Answers an error line, or "".
EMSCRIPTEN_KEEPALIVE const char* web_language(const char* code, const char* catalogue, int size) {
    const auto language = mistrada::ParseLanguage(code);
    if (!language) return Answer("unknown language");
    return Answer(mistrada::UseCatalogue(*language, std::string(catalogue, static_cast<std::size_t>(size))));
}

// A new game: answers the layout and, on a line of its own, the title.
EMSCRIPTEN_KEEPALIVE const char* web_new_game() {
    game = std::make_unique<mistrada::WebGame>();
    std::string text = mistrada::LayoutJson(mistrada::WindowModel(mistrada::FormLayout()));
    return Answer(text + '\n' + game->Start());
}

EMSCRIPTEN_KEEPALIVE const char* web_click(const char* control) { return Answer(game->Click(control)); }
EMSCRIPTEN_KEEPALIVE const char* web_tick(const char* timer) { return Answer(game->Tick(timer)); }
EMSCRIPTEN_KEEPALIVE const char* web_finish(const char* cue) { return Answer(game->Finish(cue)); }
EMSCRIPTEN_KEEPALIVE const char* web_continue(const char* script) { return Answer(game->Continue(script)); }
EMSCRIPTEN_KEEPALIVE const char* web_check_record(const char* script) {
    return Answer(mistrada::WebGame::CheckRecord(script));
}
EMSCRIPTEN_KEEPALIVE const char* web_shown_colour(double now) { return Answer(game->ShownColour(now)); }
EMSCRIPTEN_KEEPALIVE void web_soften_flashing(int on) { game->SetSoftenFlashing(on != 0); }
EMSCRIPTEN_KEEPALIVE const char* web_fix_clock(const char* times) { return Answer(game->FixClock(times)); }
EMSCRIPTEN_KEEPALIVE const char* web_dump() { return Answer(game->Dump()); }

}
