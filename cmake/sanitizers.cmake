# Sanitizer builds (scripts/sanitize.sh): KALIMO_SANITIZE names the
# sanitizers for -fsanitize, "address,undefined" or "thread". Every error
# stops the program at once: none is recovered from.
set(KALIMO_SANITIZE "" CACHE STRING "Sanitizers to build with (-fsanitize=...), empty for none")
if(KALIMO_SANITIZE)
  add_compile_options(-fsanitize=${KALIMO_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KALIMO_SANITIZE})
endif()

# The fuzz targets (fuzz/, clang's libFuzzer): everything built in the same
# tree carries the fuzzer's coverage and AddressSanitizer with
# UndefinedBehaviorSanitizer.
option(KALIMO_BUILD_FUZZERS "Build the fuzz targets (needs clang)" OFF)
if(KALIMO_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
