# The tests of the Windows build.
#
# Cross-built on Linux, every test runs under Wine (CMAKE_CROSSCOMPILING_EMULATOR) in
# a prefix of the build folder that the fixture test "wine.prefix" prepares once, with
# a Wine server shared by the tests that "wine.stop" ends.
# The end-to-end cases start the program as C:\zubrika\zubrika.exe, and the handler
# of .htm pages that opens the report page is a stand-in that records the call.
#
# Built natively on Windows, the unit tests run as they are; the end-to-end cases are
# bash scripts with stand-ins for the page opener, and run from Linux under Wine.

if(NOT CMAKE_CROSSCOMPILING)
  set(e2e_cases)
  function(zubrika_wine_test_properties)
  endfunction()
  return()
endif()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  zubrika_missing_tool("Wine not found (Debian: wine, wine64): the Windows tests cannot run")
endif()

add_executable(page_opener_stub wine/page_opener_stub.cpp)
zubrika_warnings(page_opener_stub)
# Beside the program, at the top of the build folder (C:\zubrika in the prefix).
set_target_properties(page_opener_stub PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Holds the program's lock on a folder from outside (e2e.settings_lock_held_windows).
add_executable(lock_holder wine/lock_holder.cpp)
target_link_libraries(lock_holder PRIVATE zubrika_core)
zubrika_warnings(lock_holder)
set_target_properties(lock_holder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME wine.prefix
         COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/wine/wine_prefix.sh start
                 ${CMAKE_BINARY_DIR} $<TARGET_FILE:page_opener_stub>)
add_test(NAME wine.stop COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/wine/wine_prefix.sh stop)

# The program lies at the top of the build folder, which the prefix shows as C:\zubrika.
set(e2e_program "C:/zubrika/zubrika.exe")
set(e2e_runner ${CMAKE_CROSSCOMPILING_EMULATOR})

function(zubrika_wine_test_properties)
  # ZUBRIKA_PAGE_OPENER: the program that the .htm handler of the prefix starts.
  set(wine_environment WINEPREFIX=${wine_prefix} WINEDEBUG=-all
      WINEDLLOVERRIDES=winemenubuilder.exe=d DISPLAY= WAYLAND_DISPLAY=
      "ZUBRIKA_PAGE_OPENER=C:\\zubrika\\page_opener_stub.exe")
  # A fresh prefix took 31 s.
  set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix
                       ENVIRONMENT "${wine_environment}" TIMEOUT 180)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine_prefix
                       ENVIRONMENT "${wine_environment}" TIMEOUT ${zubrika_test_timeout})
  # Each test keeps its own allowance, except where Wine was measured slower: the
  # thousands of files of bad_many_files took 29 s.
  set(wine_timeout_e2e.bad_many_files 90)
  # A table runs the program once a row: 16 rows took 30 s on two busy cores.
  foreach(table e2e.dialogue_answers e2e.settings_file_table e2e.refused_arguments
                e2e.page_not_opened e2e.files e2e.settings e2e.scan e2e.log e2e.cabrillo
                e2e.adif)
    set(wine_timeout_${table} 120)
  endforeach()
  set(wine_timeout_e2e.read_only_modes 240)
  # The lock held from outside: the run waits its 1 s and 10 s.
  set(wine_timeout_e2e.settings_lock_held_windows 60)
  set(wine_timeout_e2e.scan_formats 240)
  set(wine_timeout_e2e.formats_read_only 240)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    if(NOT test MATCHES "^wine[.]")
      set(environment ${wine_environment})
      if(test MATCHES "^e2e[.]")
        # The console's line ends are CR LF on Windows.
        list(APPEND environment ZUBRIKA_E2E_CRLF=1)
      endif()
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_prefix
                           ENVIRONMENT "${environment}")
      if(DEFINED wine_timeout_${test})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${wine_timeout_${test}})
      endif()
    endif()
  endforeach()
endfunction()
