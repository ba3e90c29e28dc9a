#include "replay/ReplayDriver.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "replay/StateDump.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

ReplayDriver::ReplayDriver() : music_(sound_), window_(FormLayout()), form_(window_, music_, clock_) {
    form_.Create();
}

int ReplayDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string error = Execute(line, out);
        if (!error.empty()) {
            err << "error: line " << number << ": " << error << '\n';
            return 2;
        }
    }
    return 0;
}

std::string ReplayDriver::Execute(std::string_view line, std::ostream& out) {
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') return {};
    const std::string_view command = words[0];

    static const std::vector<std::string_view> kWithName{"clock", "click", "tick", "finish"};
    const bool takesArgument = std::find(kWithName.begin(), kWithName.end(), command) != kWithName.end();
    const bool known = takesArgument || command == "close" || command == "dump";
    if (!known) return "unknown command " + Quoted(command);
    const std::size_t expected = takesArgument ? 2 : 1;
    if (words.size() != expected) {
        return Quoted(command) + (takesArgument ? " takes exactly one argument" : " takes no argument");
    }
    if (command == "dump") {
        out << DumpJson(form_, window_, music_) << '\n';
        return {};
    }
    if (window_.Closed()) return "the window is closed";
    if (command == "close") {
        form_.CloseButton();
        return {};
    }
    if (command == "clock") return SetClock(words[1]);
    if (command == "click") return Click(words[1]);
    if (command == "tick") return Tick(words[1]);
    return Finish(words[1]);
}

std::string ReplayDriver::SetClock(std::string_view value) {
    std::uint32_t ms = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
    if (ec != std::errc{} || end != value.data() + value.size() || ms >= kMillisecondsPerDay) {
        return "clock takes milliseconds since midnight, 0 to 86399999, not " + Quoted(value);
    }
    clock_.Set(ms);
    return {};
}

std::string ReplayDriver::Click(std::string_view name) {
    if (name != kWindowName) {
        const auto index = window_.Find(name);
        if (!index || window_.Design(*index).kind == ControlKind::Timer) return "unknown control " + Quoted(name);
        if (!window_.IsShown(*index)) return Quoted(name) + " is not shown";
    }
    form_.Click(name);
    return {};
}

std::string ReplayDriver::Tick(std::string_view name) {
    const auto index = window_.Find(name);
    if (!index || window_.Design(*index).kind != ControlKind::Timer) return "unknown timer " + Quoted(name);
    if (!window_.TimerEnabled(*index)) return "timer " + Quoted(name) + " is stopped";
    form_.Tick(name);
    return {};
}

std::string ReplayDriver::Finish(std::string_view name) {
    const auto cue = CueByName(name);
    if (!cue) return "unknown music cue " + Quoted(name);
    music_.Finish(*cue);
    return {};
}

}  // namespace mistrada
