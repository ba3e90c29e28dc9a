// How long "続きから" takes for a long game: a record of N colour-cycle
// ticks in the phantom kingdom, continued as the game does it now (through
// the game library behind the view, the view shown once at the end),
// against the same record played with the view following every tick (the
// way it was before), and against the game library alone (the peer: the
// replay driver's own game). Run by hand, offscreen; prints seconds.
//
//   continue-bench [TICKS...]      (default 10000 240000 1000000)
//   The view-following way is timed only up to 240000 ticks (1,000,000
//   took longer than five minutes).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/session/GameSession.h"
#include "music/QuietBackend.h"
#include "qt/FormView.h"
#include "random/Clock.h"
#include "record/GameRecording.h"
#include "record/GamesFolder.h"
#include "replay/ReplayDriver.h"

namespace mistrada {
namespace {

// The play-through up to the phantom kingdom, its colours cycling, then the ticks.
std::string KingdomRecord(long ticks) {
    std::ifstream in(PLAYTHROUGH_SCRIPT);
    std::string record;
    int dumps = 0;
    for (std::string line; std::getline(in, line) && dumps < 8;) {
        if (line.starts_with("dump")) {
            ++dumps;
        } else {
            record += line + "\n";
        }
    }
    record.reserve(record.size() + static_cast<std::size_t>(ticks) * 22);
    for (long i = 0; i < ticks; ++i) record += "tick Timer1 # +150 ms\n";
    return record;
}

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// The game library alone.
double Library(const std::string& record) {
    QElapsedTimer timer;
    timer.start();
    ReplayDriver driver;
    std::istringstream in(record);
    std::ostringstream out, err;
    if (driver.Run(in, out, err) != 0) {
        std::fputs(err.str().c_str(), stderr);
        std::abort();
    }
    return Seconds(timer);
}

// Played with the view following every change, as continuing did before.
double ViewFollowing(const std::string& record) {
    ManualClock clock{45'000'000};
    SilentBackend sound;
    GameSession session{sound, clock};
    session.Create();
    FormView view{session};
    view.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    ReplayDriver driver(session, clock);  // the clock the game reads
    std::istringstream in(record);
    std::ostringstream out, err;
    if (driver.Run(in, out, err) != 0) {
        std::fputs(err.str().c_str(), stderr);
        std::abort();
    }
    QApplication::processEvents();
    return Seconds(timer);
}

// "続きから" as the game does it now.
double Continued(const std::string& record) {
    char folder[] = "/tmp/continue-bench-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::filesystem::path games = std::filesystem::path(folder) / "games";
    std::filesystem::create_directories(games);
    std::ofstream(games / GamesFolder::NameFor(1'800'000'000)) << record;
    std::ostringstream said;
    ManualClock clock{45'000'000};
    SilentBackend sound;
    QuietBackend quiet{sound};
    GameRecording recording({}, GamesIn(folder), said, &clock);
    GameSession session{quiet, recording.Clock()};
    session.Create();
    FormView view{session};
    recording.Attach(session, quiet, view);
    view.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    recording.Continue();
    while (recording.Continuing()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    const double seconds = Seconds(timer);
    std::filesystem::remove_all(folder);
    if (!said.str().empty()) std::fputs(said.str().c_str(), stderr);
    return seconds;
}

}  // namespace
}  // namespace mistrada

int main(int argc, char** argv) {
    using namespace mistrada;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atol(argv[i]));
    if (counts.empty()) counts = {10'000, 240'000, 1'000'000};
    std::printf("%10s %14s %14s %14s\n", "ticks", "library alone", "continue now", "view following");
    for (const long ticks : counts) {
        const std::string record = KingdomRecord(ticks);
        const double library = Library(record);
        const double now = Continued(record);
        char before[32] = "-";
        if (ticks <= 240'000) std::snprintf(before, sizeof before, "%.2f s", ViewFollowing(record));
        std::printf("%10ld %12.2f s %12.2f s %14s\n", ticks, library, now, before);
        std::fflush(stdout);
    }
    return 0;
}
