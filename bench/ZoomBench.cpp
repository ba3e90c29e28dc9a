// How long the view takes to redraw when the player changes its size: from
// 1× to 4×, and from 4× into full screen, each the time from the change to
// the finished frame, as a ratio of the 1× first frame (building the window
// and drawing it). Run by hand; prints the medians of several rounds.
//
//   zoom-bench [ROUNDS]     (default 15)
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "qt/FormView.h"
#include "random/Clock.h"
#include "window/WindowModel.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

}  // namespace
}  // namespace mistrada

int main(int argc, char** argv) {
    using namespace mistrada;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", BENCH_SCREEN);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> first, zoomed, full;
    for (int round = 0; round < rounds; ++round) {
        ManualClock clock{45'000'000};
        SilentBackend sound;
        GameSession session{sound, clock};
        TForm1& form = session.Form();
        session.Create();

        QElapsedTimer timer;
        timer.start();
        FormView view(session);
        view.show();
        view.grab();
        first.push_back(Milliseconds(timer));
        // The tavern, with the status panel and its pictures.
        for (auto control : {"Label3", "Panel1", "Panel1"}) form.Click(control);
        view.grab();

        timer.restart();
        view.SetZoom(4.0);
        view.grab();
        zoomed.push_back(Milliseconds(timer));

        timer.restart();
        view.SetFullScreen(true);
        if (!QTest::qWaitFor([&] { return view.size() == view.screen()->size(); }, 2000)) {
            std::fprintf(stderr, "zoom-bench: the window never filled the screen\n");
            return 1;
        }
        view.grab();
        full.push_back(Milliseconds(timer));
    }
    const double base = Median(first);
    std::printf("1x first frame      %7.2f ms\n", base);
    std::printf("1x -> 4x redraw     %7.2f ms  (%.2f of the first frame)\n", Median(zoomed), Median(zoomed) / base);
    std::printf("4x -> full screen   %7.2f ms  (%.2f of the first frame)\n", Median(full), Median(full) / base);
    std::printf("medians of %d rounds on %s\n", rounds, qPrintable(QGuiApplication::primaryScreen()->name()));
    return 0;
}
