# `cpack -G DEB` in the build folder makes mistrada3_<version>_<arch>.deb:
# `apt install ./mistrada3_*.deb` on Debian 12 gives a working game in the
# applications menu, laid out as Debian's games are (cmake/Install.cmake).
# Nothing is installed in the dynamic loader's folders, so the package has
# no maintainer scripts: `apt remove` leaves nothing behind.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mistrada3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ミストラーダ3")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
  "The swordsman Jenifa leaves the adventurers' tavern of Onion Town, fights\n\
turn-based battles, levels up and follows the story through a phantom\n\
kingdom into the demon realm. Played with the mouse, the keyboard or a\n\
gamepad, in Japanese or English, in a zoomed window or full screen; the\n\
game is recorded as it is played and continued from the title; music of\n\
its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MISTRADA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MISTRADA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries (Qt 6 Widgets and SVG, Vorbis, the C++ runtime)
# come from dpkg-shlibdeps; what the game opens by name is listed here: the
# soundfont its music is played with, FluidSynth (loaded only for a player's
# own MIDI files), the font its texts are drawn in, and SDL, loaded once the
# window is up, for game controllers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, libfluidsynth3, fonts-ipafont-gothic, libsdl2-2.0-0 (>= 2.0.14)")
# Native windows on a Wayland desktop (without it Qt goes through
# XWayland); the desktop's event sounds for the beep (without them Qt's).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, libcanberra0, sound-theme-freedesktop")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
