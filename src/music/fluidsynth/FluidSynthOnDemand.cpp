// The sound module is not linked with FluidSynth: with every piece baked,
// the library, its soundfont loader and the forty-odd libraries it brings
// are never loaded. The functions the back-end calls are defined here (hidden
// in the module) and forward to the library, loaded the first time
// WhyNoFluidSynth() is asked.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <mutex>
#include <string>

#include "music/fluidsynth/FluidSynthLibrary.h"

namespace mistrada {
namespace {

// The soname the library is opened by; dlopen searches the usual library paths for it, so only a
// library installed under this name is used.
constexpr const char* kLibrary = "libfluidsynth.so.3";

// The outcome of the single load attempt: a null handle means it failed, and then why holds the
// reason, so an empty why means FluidSynth is there.
struct Library {
    void* handle = nullptr;
    std::string why;
};

// Loads on the first call only: call_once makes concurrent first callers wait for one attempt, and
// a failure is kept and never retried.
Library& Loaded() {
    static Library library;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the library's own dependencies at once, so a missing one fails here
        // rather than at some later call; RTLD_LOCAL keeps its symbols from serving libraries
        // loaded afterwards.
        library.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library.handle) {
            const char* error = dlerror();
            // dlerror may give nothing; the library's name then stands as the reason, so why is
            // never empty after a failure and "" keeps meaning success.
            library.why = error ? error : kLibrary;
        }
    });
    return library;
}

// Only ever asked after WhyNoFluidSynth() said the library is there.
void* Symbol(const char* name) { return dlsym(Loaded().handle, name); }

}  // namespace

// The first caller pays for the load; later calls only return the kept reason.
std::string WhyNoFluidSynth() { return Loaded().why; }

}  // namespace mistrada

// Defines a C function under FluidSynth's own name; decltype(&name) takes its pointer type from
// the declaration in fluidsynth.h, and the static looks the real symbol up once, on the first
// call, after which each call jumps straight to it.
#define MISTRADA_FORWARD(ret, name, params, args)                                            \
    ret name params {                                                                        \
        static const auto real = reinterpret_cast<decltype(&name)>(mistrada::Symbol(#name)); \
        return real args;                                                                    \
    }

extern "C" {
// params is the header's parameter list with names, args those names in order, e.g.
// fluid_synth_process hands its six arguments on unchanged.
MISTRADA_FORWARD(fluid_settings_t*, new_fluid_settings, (void), ())
MISTRADA_FORWARD(void, delete_fluid_settings, (fluid_settings_t * s), (s))
MISTRADA_FORWARD(int, fluid_settings_setnum, (fluid_settings_t * s, const char* n, double v), (s, n, v))
MISTRADA_FORWARD(int, fluid_settings_setint, (fluid_settings_t * s, const char* n, int v), (s, n, v))
MISTRADA_FORWARD(int, fluid_settings_setstr, (fluid_settings_t * s, const char* n, const char* v), (s, n, v))
MISTRADA_FORWARD(fluid_synth_t*, new_fluid_synth, (fluid_settings_t * s), (s))
MISTRADA_FORWARD(void, delete_fluid_synth, (fluid_synth_t * s), (s))
MISTRADA_FORWARD(int, fluid_synth_sfload, (fluid_synth_t * s, const char* f, int r), (s, f, r))
MISTRADA_FORWARD(fluid_sfont_t*, fluid_synth_get_sfont_by_id, (fluid_synth_t * s, int id), (s, id))
MISTRADA_FORWARD(int, fluid_synth_add_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f))
MISTRADA_FORWARD(int, fluid_synth_remove_sfont, (fluid_synth_t * s, fluid_sfont_t* f), (s, f))
MISTRADA_FORWARD(void, fluid_synth_add_sfloader, (fluid_synth_t * s, fluid_sfloader_t* l), (s, l))
MISTRADA_FORWARD(int, fluid_synth_process,
                 (fluid_synth_t * s, int n, int nfx, float* fx[], int nout, float* out[]),
                 (s, n, nfx, fx, nout, out))
MISTRADA_FORWARD(int, fluid_synth_get_active_voice_count, (fluid_synth_t * s), (s))
MISTRADA_FORWARD(fluid_player_t*, new_fluid_player, (fluid_synth_t * s), (s))
MISTRADA_FORWARD(void, delete_fluid_player, (fluid_player_t * p), (p))
MISTRADA_FORWARD(int, fluid_player_add_mem, (fluid_player_t * p, const void* b, size_t n), (p, b, n))
MISTRADA_FORWARD(int, fluid_player_play, (fluid_player_t * p), (p))
MISTRADA_FORWARD(int, fluid_player_get_status, (fluid_player_t * p), (p))
MISTRADA_FORWARD(int, fluid_player_get_total_ticks, (fluid_player_t * p), (p))
MISTRADA_FORWARD(int, fluid_player_get_current_tick, (fluid_player_t * p), (p))
MISTRADA_FORWARD(int, fluid_is_soundfont, (const char* f), (f))
MISTRADA_FORWARD(fluid_sfloader_t*, new_fluid_defsfloader, (fluid_settings_t * s), (s))
MISTRADA_FORWARD(int, fluid_sfloader_set_callbacks,
                 (fluid_sfloader_t * l, fluid_sfloader_callback_open_t o, fluid_sfloader_callback_read_t r,
                  fluid_sfloader_callback_seek_t s, fluid_sfloader_callback_tell_t t,
                  fluid_sfloader_callback_close_t c),
                 (l, o, r, s, t, c))
MISTRADA_FORWARD(fluid_log_function_t, fluid_set_log_function, (int level, fluid_log_function_t f, void* d),
                 (level, f, d))
}
