# Builds that look for faults rather than ship: sanitizers, fuzzing and coverage.
# Included before any target is defined, so every target gets the flags.
#
#   -DZUBRIKA_SANITIZE=ON   AddressSanitizer + UndefinedBehaviorSanitizer (gcc or clang)
#   -DZUBRIKA_FUZZ=ON       the libFuzzer targets as well (clang only; implies the sanitizers)
#   -DZUBRIKA_COVERAGE=ON   gcov instrumentation and the target "coverage" (lcov report)

option(ZUBRIKA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZUBRIKA_FUZZ "Build the libFuzzer targets (clang)" OFF)
option(ZUBRIKA_COVERAGE "Build with coverage instrumentation (target: coverage)" OFF)

if(ZUBRIKA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZUBRIKA_FUZZ needs clang (libFuzzer), e.g. CXX=clang++")
  endif()
  set(ZUBRIKA_SANITIZE ON CACHE BOOL "" FORCE)
  # Every object is instrumented for the fuzzer's coverage feedback; only the
  # fuzz targets link the fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZUBRIKA_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "ZUBRIKA_SANITIZE is for gcc and clang")
  endif()
  # A fault found must fail the run: no recovery after an undefined-behaviour report.
  set(zubrika_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${zubrika_sanitizers} -fno-omit-frame-pointer -g)
  add_link_options(${zubrika_sanitizers})
  # The asserts on the preconditions stay on here, whatever the build type: these
  # builds are where a broken precondition must stop the run. -UNDEBUG comes after
  # the build type's -DNDEBUG on the command line, so it wins.
  add_compile_options(-UNDEBUG)
endif()

if(ZUBRIKA_COVERAGE)
  if(MSVC)
    message(FATAL_ERROR "ZUBRIKA_COVERAGE is for gcc (gcov/lcov)")
  endif()
  add_compile_options(--coverage -O0 -g)
  add_link_options(--coverage)
  find_program(LCOV lcov)
  find_program(GENHTML genhtml)
  if(NOT LCOV OR NOT GENHTML)
    message(FATAL_ERROR "ZUBRIKA_COVERAGE needs lcov and genhtml (Debian: lcov)")
  endif()
  # cmake --build build-cov --target coverage: runs the whole test suite and
  # writes the report to build-cov/coverage/index.html (the program's sources only).
  add_custom_target(coverage
    COMMAND ${LCOV} --quiet --zerocounters --directory ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CMAKE_BINARY_DIR} -j2 --output-on-failure
    COMMAND ${LCOV} --quiet --capture --directory ${CMAKE_BINARY_DIR}
            --output-file ${CMAKE_BINARY_DIR}/coverage.all.info
    COMMAND ${LCOV} --quiet --extract ${CMAKE_BINARY_DIR}/coverage.all.info
            "${CMAKE_SOURCE_DIR}/src/*" "${CMAKE_SOURCE_DIR}/src/oslink/*"
            --output-file ${CMAKE_BINARY_DIR}/coverage.info
    COMMAND ${GENHTML} --quiet --output-directory ${CMAKE_BINARY_DIR}/coverage
            ${CMAKE_BINARY_DIR}/coverage.info
    COMMAND ${LCOV} --summary ${CMAKE_BINARY_DIR}/coverage.info
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    USES_TERMINAL)
endif()
