#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "replay/ReplayDriver.h"

namespace mistrada {

// Plays a replay script in the real window, line by line at the pace it
// was recorded (each click or tick after the milliseconds its comment
// gives; without one, a tick after its timer's interval and a click after
// a second), `speed` times faster.
class Watch {
public:
    // A click spaced by nothing in the script waits this long.
    static constexpr int kClickPaceMs = 1000;
    // A player who paused for a long while is not waited for as long.
    static constexpr int kLongestWaitMs = 10000;

    struct Hooks {
        // After each line that played: the line, for the record.
        std::function<void(const std::string& line)> played;
        // Once, when the script is over or stopped by an error.
        std::function<void(const std::string& error)> ended;
    };

    Watch(ReplayDriver& driver, std::vector<std::string> lines, double speed, Hooks hooks);

    void Start();
    // The player takes over: nothing more is played.
    void Stop();
    bool Running() const { return running_; }

private:
    void Next();
    void PlayLine();
    int PaceOf(const std::string& line) const;
    void End(const std::string& error);

    ReplayDriver& driver_;
    std::vector<std::string> lines_;
    double speed_;
    Hooks hooks_;
    std::size_t next_ = 0;
    bool running_ = false;
    QTimer timer_;
};

// The script's lines, or an error saying why the file cannot be read.
bool ReadScriptLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

}  // namespace mistrada
