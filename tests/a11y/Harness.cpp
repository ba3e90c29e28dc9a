// a11y-harness: the game in its real window, for a test that plays it
// through the accessibility tree alone, as a screen reader's user does.
//
// The test presses the controls through AT-SPI; what no player does with
// the window comes on standard input, one line of the replay language at
// a time: clock, tick, finish, close and dump (never click). Each line is
// answered with one line: the dump, "ok", or "error: ..." Besides,
// `describe CONTROL` answers with what a player hears of a control, as
// JSON: {"name": ..., "menu": true|false} ({"window": true} for the bare
// window), so the test can look for it by
// its accessible name. Built for the tests only, never installed.
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/Landmarks.h"
#include "qt/FormView.h"
#include "qt/accessible/AccessibleControls.h"
#include "replay/ReplayDriver.h"
#include "window/layout/FormLayout.h"

namespace {

std::string Describe(mistrada::FormView& view, std::string_view control) {
    // The bare window has no press: its clicks go to the message panel,
    // which is pressed itself where it is shown.
    if (control == mistrada::kWindowName) return R"({"window":true})";
    const mistrada::WindowModel& window = view.Session().Window();
    QWidget* widget = view.WidgetOf(control);
    const auto index = window.Find(control);
    if (!widget || !index) return "error: no such control";
    const auto parent = window.ParentOf(*index);
    QJsonObject answer;
    answer.insert("name", mistrada::AccessibleNameOf(view, widget));
    answer.insert("menu", parent && mistrada::landmarks::IsMenu(window.Design(*parent).name));
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

// The game's timers tick only when the script says so, as in
// mistrada3-replay: left to the clock, the kingdom's colours would cycle
// (and the credits roll) while the test reads the tree.
void HoldTheGameTimers(mistrada::FormView& view, const mistrada::WindowModel& window) {
    for (QTimer* timer : view.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (window.Find(timer->objectName().toStdString())) timer->blockSignals(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("a11y-harness"));
    // The game closes its window at the end; the dumps after it still come.
    QApplication::setQuitOnLastWindowClosed(false);
    mistrada::ReplayDriver driver;  // silent, on a clock the test sets
    mistrada::FormView view(driver.Session());
    view.SetBeep([] {});
    HoldTheGameTimers(view, driver.Window());
    view.show();
    // A desktop gives the window the keyboard; Xvfb alone has no window
    // manager to do so, and the keyboard's moves are told only in the
    // active window.
    view.activateWindow();
    for (int i = 0; i < 200 && !view.isActiveWindow(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Whatever the accessibility tree asked for has been done.
            QApplication::processEvents();
            std::string answer;
            if (line.rfind("describe ", 0) == 0) {
                answer = Describe(view, std::string_view(line).substr(9));
            } else if (line.rfind("click", 0) == 0) {
                answer = "error: clicks come through the accessibility tree";
            } else {
                std::ostringstream out;
                const std::string error = driver.Execute(line, out);
                // The game moved behind the view's back.
                if (!driver.Window().Closed()) view.RefreshFocus();
                answer = !error.empty() ? "error: " + error : out.str().empty() ? "ok" : out.str();
            }
            while (!answer.empty() && answer.back() == '\n') answer.pop_back();
            std::cout << answer << '\n' << std::flush;
        }
    });
    return QApplication::exec();
}
