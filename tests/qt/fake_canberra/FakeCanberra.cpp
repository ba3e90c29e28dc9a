// A stand-in for libcanberra that plays nothing and counts what it is asked
// to play, so the beep's tests can see each event sound without a sound
// card. Only the calls the game makes are here.
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::atomic<int> plays{0};
std::atomic<int> playDelayMs{0};
std::atomic<int> openResult{0};
std::mutex lastMutex;
std::string lastEvent;
int context = 0;  // any address will do

}  // namespace

extern "C" {

int ca_context_create(void** c) {
    *c = &context;
    return 0;
}
int ca_context_destroy(void*) { return 0; }
int ca_context_open(void*) { return openResult.load(); }
int ca_context_change_props(void*, ...) { return 0; }

// Properties come as key, value pairs ended by a null key.
int ca_context_play(void*, std::uint32_t id, ...) {
    va_list args;
    va_start(args, id);
    std::string event;
    while (const char* key = va_arg(args, const char*)) {
        const char* value = va_arg(args, const char*);
        if (std::strcmp(key, "event.id") == 0) event = value;
    }
    va_end(args);
    std::this_thread::sleep_for(std::chrono::milliseconds(playDelayMs.load()));
    {
        std::lock_guard lock(lastMutex);
        lastEvent = event;
    }
    ++plays;
    return 0;
}

// For the tests.
int fake_canberra_plays() { return plays.load(); }
void fake_canberra_reset(int delayMs, int openError) {
    plays = 0;
    playDelayMs = delayMs;
    openResult = openError;
    std::lock_guard lock(lastMutex);
    lastEvent.clear();
}
const char* fake_canberra_last_event() {
    static std::string copy;
    std::lock_guard lock(lastMutex);
    copy = lastEvent;
    return copy.c_str();
}

}  // extern "C"
