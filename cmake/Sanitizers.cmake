# MISTRADA_SANITIZE: build everything with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any undefined behaviour stops the program, so
# a test that meets one fails instead of printing a warning nobody reads.
option(MISTRADA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(MISTRADA_SANITIZE)
  # -O1 and line tables only (-g1) after the build type's own flags: the
  # reports keep their file and line, and the build takes about half the
  # time of -O2 -g, which matters on the CI's two cores.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
  # The test lists are read when ctest runs, under the sanitizer options
  # scripts/test-sanitized.sh sets, not by a bare run during the build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# MISTRADA_TSAN: build with ThreadSanitizer, for the sound's threads
# (scripts/test-threads.sh builds and runs only the sound tests this way).
option(MISTRADA_TSAN "Build with ThreadSanitizer" OFF)

if(MISTRADA_TSAN)
  add_compile_options(-fsanitize=thread -O1 -g1)
  add_link_options(-fsanitize=thread)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
