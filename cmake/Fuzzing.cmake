# MISTRADA_FUZZ: build the fuzzers (tests/fuzz/) with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Everything is compiled
# with coverage for the fuzzer to follow; scripts/fuzz.sh builds only the
# fuzzers' own targets in build-fuzz/.
option(MISTRADA_FUZZ "Build the libFuzzer fuzzers (clang only)" OFF)

if(MISTRADA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MISTRADA_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
