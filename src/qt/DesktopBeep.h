#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace mistrada {

// The system's message beep as today's desktops sound it: the "bell" event
// sound of the user's sound theme, through libcanberra, which also honours
// the user's choice to hear event sounds or not. Where libcanberra cannot
// be loaded or started, `fallback` beeps instead, once for each beep.
//
// Beep() returns at once: the library is loaded and the sounds are started
// on a thread of this object's own, so neither a slow sound server nor a
// missing sound card ever holds up the window. Without a sound card the
// beep is silent and nothing is printed.
class DesktopBeep {
public:
    static constexpr const char* kLibrary = "libcanberra.so.0";

    // `fallback` is called on the beep's own thread.
    explicit DesktopBeep(std::function<void()> fallback, std::string library = kLibrary);
    ~DesktopBeep();

    DesktopBeep(const DesktopBeep&) = delete;
    DesktopBeep& operator=(const DesktopBeep&) = delete;

    void Beep();

private:
    void Run();

    const std::function<void()> fallback_;
    const std::string library_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace mistrada
