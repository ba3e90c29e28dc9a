#pragma once

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

// FluidSynth, ALSA and GLib each print their own complaints. The game says
// what went wrong in one line of its own instead; these hooks route or
// quiet the libraries underneath.

namespace mistrada {

inline constexpr const char* kMessagePrefix = "mistrada3: ";

// FluidSynth's log. It is one process-wide hook, called from any thread. Its
// warnings and notes are chatter; its errors go to the game's error stream,
// except while a start-up step runs, when they are kept to explain that
// step's failure in the game's own single line. Steps may run at once on
// different threads: each thread keeps its own.
class LogRoute {
public:
    static LogRoute& Get();

    // Errors go to the stream of the newest back-end still alive.
    void Attach(std::ostream* out);
    void Detach(std::ostream* out);

    void BeginCapture();
    // The first error since BeginCapture, or "".
    std::string EndCapture();

    void Error(const char* message);
    // The game's own lines share the lock, so an error from the audio
    // thread never lands in the middle of one.
    void Say(std::ostream& out, const std::string& line);

private:
    std::mutex mutex_;
    std::vector<std::ostream*> outs_;
};

// Quiets ALSA, loaded as `library` (a dlopen handle).
void QuietAlsa(void* library);
// Routes FluidSynth's log through LogRoute; once per process, and only once
// FluidSynth is there (see FluidSynthLibrary.h).
void RouteFluidSynthLog();

// FluidSynth hands a file its own loader rejects to libinstpatch (for DLS),
// which complains through GLib straight to stderr. While one of these
// lives, GLib's messages are kept like FluidSynth's errors.
class GLibMessagesKept {
public:
    GLibMessagesKept();
    ~GLibMessagesKept();
    GLibMessagesKept(const GLibMessagesKept&) = delete;
    GLibMessagesKept& operator=(const GLibMessagesKept&) = delete;

private:
    using Handler = void (*)(const char* domain, int level, const char* message, void* data);
    using SetHandler = Handler (*)(Handler, void*);

    static void Keep(const char*, int, const char* message, void*);

    SetHandler set_ = nullptr;
    Handler previous_ = nullptr;
};

}  // namespace mistrada
