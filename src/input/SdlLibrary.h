#pragma once

// SDL2's game controller interface, found at run time: the game starts,
// and plays with keyboard and mouse, where SDL is not installed, and its
// fifty-odd libraries are never loaded before the window's first frame.
// SDL's header gives the types and names; nothing here links to SDL.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string>

namespace mistrada {

struct SdlLibrary {
    static constexpr const char* kName = "libSDL2-2.0.so.0";

#define MISTRADA_SDL_CALLS(X)                                                                                    \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_PumpEvents) X(SDL_PeepEvents) \
    X(SDL_GameControllerOpen) X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick)                       \
    X(SDL_JoystickInstanceID) X(SDL_NumJoysticks) X(SDL_JoystickGetDeviceInstanceID) X(SDL_JoystickOpen)         \
    X(SDL_JoystickClose) X(SDL_JoystickDetachVirtual) X(SDL_JoystickSetVirtualButton)                           \
    X(SDL_JoystickSetVirtualAxis)
#define MISTRADA_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    MISTRADA_SDL_CALLS(MISTRADA_SDL_MEMBER)
#undef MISTRADA_SDL_MEMBER
    // Newer than the rest (SDL 2.24): only tests and benchmarks need it.
    decltype(&::SDL_JoystickAttachVirtualEx) SDL_JoystickAttachVirtualEx = nullptr;

    // Loads `file` (never unloaded: SDL may leave threads of its own
    // behind) and finds every call. Empty when all is there, otherwise
    // why not.
    std::string Load(const std::string& file);
};

}  // namespace mistrada
