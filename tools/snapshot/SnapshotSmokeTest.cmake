# Runs mistrada3-snapshot on an empty script (the title screen) and checks
# that it writes a PNG of the window's size, at scale 1 and at scale 2.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/title.txt "# the title screen, as the game starts\n")

foreach(scale 1 2)
  set(out ${WORK_DIR}/title-x${scale}.png)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${SNAPSHOT} ${WORK_DIR}/title.txt ${out} --scale ${scale}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "mistrada3-snapshot exited with ${status}")
  endif()
  if(NOT EXISTS ${out})
    message(FATAL_ERROR "no ${out} written")
  endif()
  file(READ ${out} header LIMIT 24 HEX)
  # The PNG signature, then the IHDR chunk with width and height.
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452")
    message(FATAL_ERROR "${out} is not a PNG: ${header}")
  endif()
  string(SUBSTRING ${header} 32 8 width_hex)
  string(SUBSTRING ${header} 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  math(EXPR want_width "593 * ${scale}")
  math(EXPR want_height "386 * ${scale}")
  if(NOT width EQUAL want_width OR NOT height EQUAL want_height)
    message(FATAL_ERROR "${out} is ${width} x ${height}, not ${want_width} x ${want_height}")
  endif()
endforeach()
