/*
 * Fills SdlLibrary's function pointers from a library opened with dlopen: the calls of
 * MISTRADA_SDL_CALLS are required, SDL_JoystickAttachVirtualEx is optional.
 */
#include "input/SdlLibrary.h"

#include <dlfcn.h>

namespace mistrada {

std::string SdlLibrary::Load(const std::string& file) {
    // RTLD_NOW resolves every symbol at load; RTLD_LOCAL keeps SDL's symbols from resolving anyone
    // else's.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        return error ? error : "cannot be loaded";
    }
    std::string missing;
#define MISTRADA_SDL_FIND(name)                                        \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name));    \
    if (!name && missing.empty()) missing = #name;
    // Every pointer is looked up, but only the first missing call is named.
    MISTRADA_SDL_CALLS(MISTRADA_SDL_FIND)
#undef MISTRADA_SDL_FIND
    SDL_JoystickAttachVirtualEx =
        reinterpret_cast<decltype(SDL_JoystickAttachVirtualEx)>(dlsym(library, "SDL_JoystickAttachVirtualEx"));
    if (!missing.empty()) return file + " has no " + missing + " (SDL 2.0.14 or later is needed)";
    return {};
}

}  // namespace mistrada
