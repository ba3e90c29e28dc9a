# Release builds of what the package ships are hardened as Debian builds its
# packages (dpkg-buildflags): fortified string and memory functions, stack
# protectors, a read-only relocation table bound at start, and
# position-independent programs. Only the shipped programs, their module
# and the libraries they are made of take the flags; the tests keep theirs,
# so they need no rebuild for it. Sanitizer and fuzzer builds have their
# own checks, which fortified functions would hide.
option(MISTRADA_HARDENING "Harden release builds as Debian's packages are" ON)

set(MISTRADA_SHIPPED_TARGETS mistrada3 mistrada3-replay mistrada3-sound)

# The project's own targets that `target` is made of, itself included.
function(mistrada_made_of variable target)
  set(found ${${variable}})
  if(target IN_LIST found)
    return()
  endif()
  list(APPEND found ${target})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(NOT TARGET "${library}")
      continue()  # a system library, a flag or a generator expression
    endif()
    get_target_property(aliased ${library} ALIASED_TARGET)
    if(aliased)
      set(library ${aliased})
    endif()
    get_target_property(imported ${library} IMPORTED)
    get_target_property(type ${library} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      mistrada_made_of(found ${library})
    endif()
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

function(mistrada_harden_shipped)
  set(targets)
  foreach(shipped IN LISTS MISTRADA_SHIPPED_TARGETS)
    mistrada_made_of(targets ${shipped})
  endforeach()
  # _FORTIFY_SOURCE needs the optimiser, which only release builds run.
  set(release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  foreach(target IN LISTS targets)
    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS
      "$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong;-Wformat;-Werror=format-security>")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
      set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS "$<${release}:LINKER:-z,relro;LINKER:-z,now>")
    endif()
  endforeach()
endfunction()

if(MISTRADA_HARDENING AND NOT MISTRADA_SANITIZE AND NOT MISTRADA_FUZZ)
  # Position-independent executables are linked as such (-pie).
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  # Once every target of the project is known.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL mistrada_harden_shipped)
endif()
