#include "qt/DesktopBeep.h"

#include <dlfcn.h>

#include <cstdint>
#include <utility>

namespace mistrada {
namespace {

// The few calls of libcanberra's C interface the beep needs, found at run
// time: a game without libcanberra installed still starts, and beeps the
// old way.
struct Canberra {
    using Create = int (*)(void**);
    using Destroy = int (*)(void*);
    using Open = int (*)(void*);
    using ChangeProps = int (*)(void*, ...);
    using Play = int (*)(void*, std::uint32_t, ...);

    void* library = nullptr;
    void* context = nullptr;
    Destroy destroy = nullptr;
    Play play = nullptr;

    ~Canberra() {
        if (context) destroy(context);
        if (library) dlclose(library);
    }

    // Loads the library and opens a context on the desktop's sound; false
    // when any of it is missing.
    bool Start(const std::string& name) {
        library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        const auto create = reinterpret_cast<Create>(dlsym(library, "ca_context_create"));
        const auto open = reinterpret_cast<Open>(dlsym(library, "ca_context_open"));
        const auto changeProps = reinterpret_cast<ChangeProps>(dlsym(library, "ca_context_change_props"));
        destroy = reinterpret_cast<Destroy>(dlsym(library, "ca_context_destroy"));
        play = reinterpret_cast<Play>(dlsym(library, "ca_context_play"));
        if (!create || !open || !destroy || !play) return false;
        if (create(&context) != 0 || !context) {
            context = nullptr;
            return false;
        }
        // Named, so the desktop's volume settings show whose sound it is.
        if (changeProps) {
            changeProps(context, "application.name", "ミストラーダ3", "application.id", "mistrada3",
                        static_cast<const char*>(nullptr));
        }
        return open(context) == 0;
    }

    // A sound that cannot be played (no sound card, event sounds switched
    // off, no theme) is simply not heard.
    void Bell() {
        play(context, 0, "event.id", "bell", "event.description", "message beep",
             static_cast<const char*>(nullptr));
    }
};

// ALSA prints its complaints about a missing sound card straight to
// stderr; the music has said it once already. Its handler is process-wide,
// set through the library libcanberra's ALSA driver brought in, if any.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaError);
    }
    dlclose(alsa);
}

}  // namespace

DesktopBeep::DesktopBeep(std::function<void()> fallback, std::string library)
    : fallback_(std::move(fallback)), library_(std::move(library)), thread_([this] { Run(); }) {}

DesktopBeep::~DesktopBeep() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DesktopBeep::Beep() {
    {
        std::lock_guard lock(mutex_);
        ++pending_;
    }
    wake_.notify_one();
}

void DesktopBeep::Run() {
    Canberra canberra;
    const bool started = canberra.Start(library_);
    QuietAlsa();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ > 0 || stopping_; });
        if (stopping_) return;
        const int beeps = std::exchange(pending_, 0);
        lock.unlock();
        for (int i = 0; i < beeps; ++i) {
            if (started) {
                canberra.Bell();
            } else if (fallback_) {
                fallback_();
            }
        }
        lock.lock();
    }
}

}  // namespace mistrada
