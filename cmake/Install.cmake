# The game installed as Debian lays out its games: the programs in games/,
# the sound module in lib/games/mistrada3/, the music in
# share/games/mistrada3/, and beside them what a desktop and a packager look
# for: the menu entry, the AppStream metadata, the icon at every size a
# desktop asks for, the manual pages, the licence and the changelog.
# The same layout under any prefix: /usr, /usr/local, ~/.local.

set(MISTRADA_INSTALL_GAMESDIR games CACHE STRING
  "Folder of the programs under the prefix (bin for a home install, whose bin/ is on the PATH)")
set(MISTRADA_INSTALL_LIBDIR lib/games/mistrada3 CACHE STRING "Folder of the sound module under the prefix")
set(MISTRADA_INSTALL_DATADIR share/games/mistrada3 CACHE STRING "Folder of the music under the prefix")

# The game finds its music and its module from its own folder, so any
# prefix works alike, even one chosen only at `cmake --install` time.
function(mistrada_path_from_programs variable folder)
  file(RELATIVE_PATH relative ${CMAKE_INSTALL_PREFIX}/${MISTRADA_INSTALL_GAMESDIR} ${CMAKE_INSTALL_PREFIX}/${folder})
  set(${variable} ${relative} PARENT_SCOPE)
endfunction()
mistrada_path_from_programs(data_from_bin ${MISTRADA_INSTALL_DATADIR})
mistrada_path_from_programs(module_from_bin ${MISTRADA_INSTALL_LIBDIR})
target_compile_definitions(mistrada_music_base PRIVATE MISTRADA_DATA_FROM_BIN="${data_from_bin}")
# A folder of the game's own that no other program's loader searches.
target_compile_definitions(mistrada_sound_loader PRIVATE MISTRADA_MODULE_FROM_BIN="${module_from_bin}")
# The catalogues of the game's texts likewise, from share/locale/.
mistrada_path_from_programs(locale_from_bin ${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(mistrada_core PRIVATE MISTRADA_LOCALE_FROM_BIN="${locale_from_bin}")

install(TARGETS mistrada3 mistrada3-replay RUNTIME DESTINATION ${MISTRADA_INSTALL_GAMESDIR})
install(TARGETS mistrada3-sound LIBRARY DESTINATION ${MISTRADA_INSTALL_LIBDIR})
install(FILES ${MUSIC_MIDI_FILES} ${MUSIC_BAKED_FILES} DESTINATION ${MISTRADA_INSTALL_DATADIR})
# A stripped install (the package's) also drops the compilers' notes, as
# Debian strips its packages.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\${root}/${MISTRADA_INSTALL_GAMESDIR}/mistrada3\" \"\${root}/${MISTRADA_INSTALL_GAMESDIR}/mistrada3-replay\"
      \"\${root}/${MISTRADA_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:mistrada3-sound>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# The icon, drawn from its one drawing at the sizes of the icon theme.
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/pictures/icon.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(MISTRADA_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS MISTRADA_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/mistrada3.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND mistrada3-render-icon ${icon_svg} ${size} ${png}
    DEPENDS mistrada3-render-icon ${icon_svg}
    COMMENT "Drawing the ${size} x ${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${icon_theme}/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${icon_theme}/scalable/apps RENAME mistrada3.svg)

# The menu entry and the AppStream metadata are named by the game's id,
# which the game gives its windows too.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/mistrada3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${MISTRADA_APP_ID}.desktop)
target_compile_definitions(mistrada3 PRIVATE MISTRADA_APP_ID="${MISTRADA_APP_ID}")

# The changelog, the copyright file and the AppStream metadata, made from
# CHANGELOG.md and LICENSE; the manual pages.
include(ReleaseNotes)
include(ManualPages)
install(FILES ${MISTRADA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME ${MISTRADA_APP_ID}.metainfo.xml)
install(FILES ${MISTRADA_COPYRIGHT} ${MISTRADA_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mistrada3)
install(FILES ${MISTRADA_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
