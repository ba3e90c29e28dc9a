# The manual pages mistrada3(6) and mistrada3-replay(6), written in scdoc
# in packaging/ and made at build time, gzipped as Debian installs them.
# The game's OPTIONS section comes from its option table.
#   MISTRADA_MANUAL_PAGES  the two .6.gz files

find_program(SCDOC scdoc REQUIRED)
set(MISTRADA_MANUAL_PAGES)
foreach(page mistrada3 mistrada3-replay)
  set(source ${CMAKE_SOURCE_DIR}/packaging/${page}.6.scd)
  set(out ${CMAKE_BINARY_DIR}/packaging/${page}.6)
  set(options_program "")
  set(depends ${source} ${CMAKE_SOURCE_DIR}/cmake/MakeManualPage.cmake)
  if(page STREQUAL mistrada3)
    set(options_program $<TARGET_FILE:mistrada3-manual-options>)
    list(APPEND depends mistrada3-manual-options)
  endif()
  add_custom_command(OUTPUT ${out} ${out}.gz
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUT=${out} -DSCDOC=${SCDOC}
      -DVERSION=${PROJECT_VERSION} -DDATE=${MISTRADA_RELEASE_DATE} -DOPTIONS_PROGRAM=${options_program}
      -P ${CMAKE_SOURCE_DIR}/cmake/MakeManualPage.cmake
    DEPENDS ${depends}
    COMMENT "Making the manual page ${page}(6)"
    VERBATIM)
  list(APPEND MISTRADA_MANUAL_PAGES ${out}.gz)
endforeach()
add_custom_target(manual-pages ALL DEPENDS ${MISTRADA_MANUAL_PAGES})
