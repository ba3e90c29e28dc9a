#include "music/fluidsynth/LibraryMessages.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <utility>

namespace mistrada {

namespace {

// The start-up step running on this thread, if any, and its first error.
thread_local bool capturing = false;
thread_local std::string captured;

}  // namespace

LogRoute& LogRoute::Get() {
    // Never destroyed: a device thread left running at exit may still log.
    static auto* route = new LogRoute;
    return *route;
}

void LogRoute::Attach(std::ostream* out) {
    std::lock_guard lock(mutex_);
    outs_.push_back(out);
}

void LogRoute::Detach(std::ostream* out) {
    std::lock_guard lock(mutex_);
    if (auto it = std::find(outs_.rbegin(), outs_.rend(), out); it != outs_.rend()) {
        outs_.erase(std::next(it).base());
    }
}

void LogRoute::BeginCapture() {
    std::lock_guard lock(mutex_);
    capturing = true;
    captured.clear();
}

std::string LogRoute::EndCapture() {
    std::lock_guard lock(mutex_);
    capturing = false;
    return std::exchange(captured, std::string());
}

void LogRoute::Error(const char* message) {
    std::lock_guard lock(mutex_);
    if (capturing) {
        if (captured.empty()) captured = message;
        return;
    }
    std::ostream& out = outs_.empty() ? std::cerr : *outs_.back();
    out << kMessagePrefix << "fluidsynth: " << message << std::endl;
}

void LogRoute::Say(std::ostream& out, const std::string& line) {
    std::lock_guard lock(mutex_);
    out << kMessagePrefix << line << std::endl;
}

namespace {

void OnFluidLog(int level, const char* message, void*) {
    if (level > FLUID_ERR) return;
    LogRoute::Get().Error(message);
}

// ALSA's library prints its own complaints straight to stderr (a dozen
// lines when there is no sound card). It is loaded only when there is no
// sound server; its handler is set through dlsym. Internal linkage: other
// parts of the program may quiet ALSA with a handler of the same name.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void RouteFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, &OnFluidLog, nullptr);
        }
    });
}

void QuietAlsa(void* library) {
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaHandler = int (*)(AlsaHandler);
    if (void* set = dlsym(library, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetAlsaHandler>(set)(&IgnoreAlsaError);
    }
}

// GLib, too, is loaded with FluidSynth; without it there is nothing to quiet.
GLibMessagesKept::GLibMessagesKept() {
    set_ = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "g_log_set_default_handler"));
    if (set_) previous_ = set_(&Keep, nullptr);
}

GLibMessagesKept::~GLibMessagesKept() {
    if (set_) set_(previous_, nullptr);
}

void GLibMessagesKept::Keep(const char*, int, const char* message, void*) { LogRoute::Get().Error(message); }

}  // namespace mistrada
