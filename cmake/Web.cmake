# The browser edition, built with emscripten (emcmake cmake -DMISTRADA_WEB=ON):
# the Qt-free game library compiled to WebAssembly, small (-Oz) and without
# threads, an API for the page (src/web), the replay driver for node, and
# one static folder, site/, that any web server can serve.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MISTRADA_WEB builds under emscripten: emcmake cmake -S . -B build-web -DMISTRADA_WEB=ON")
endif()

set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG")
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Each source compiled on its own: the game's files keep file-local names
# that may repeat from one file to the next, which batching them into one
# unit would make clash.

include_directories(${CMAKE_SOURCE_DIR}/src)
include(GNUInstallDirs)
enable_testing()

set(MISTRADA_BUILD_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(MISTRADA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_subdirectory(po)
add_subdirectory(src)
add_subdirectory(web)
add_subdirectory(tests/web)
