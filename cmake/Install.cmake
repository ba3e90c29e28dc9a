# The game installed as desktop programs are: the programs in bin/, the
# sound module in lib/mistrada3/, the music in share/mistrada3/, a menu
# entry in share/applications/ and the icon in the hicolor theme, as a
# drawing and as 32 and 256 pixel PNGs.
# The install rules of the programs and the music sit beside their targets.

set(MISTRADA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/mistrada3)

# The game finds its installed music from its own folder, so any prefix
# (/usr, /usr/local, a test's temporary folder) works alike.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/mistrada3)
target_compile_definitions(mistrada_music_base PRIVATE MISTRADA_DATA_FROM_BIN="${data_from_bin}")
# The sound module likewise, from lib/mistrada3/, a folder of the game's own
# that no other program's loader searches.
file(RELATIVE_PATH module_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/mistrada3)
target_compile_definitions(mistrada_sound_loader PRIVATE MISTRADA_MODULE_FROM_BIN="${module_from_bin}")
install(TARGETS mistrada3-sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/mistrada3)

set(icon_svg ${CMAKE_SOURCE_DIR}/assets/pictures/icon.svg)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(icon_pngs)
foreach(size 32 256)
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
install(FILES ${CMAKE_SOURCE_DIR}/packaging/mistrada3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
