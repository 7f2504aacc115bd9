# The build's check of ZUBRIKA_REPORT_HOST, run as
#   cmake -DSOURCE_DIR=<project> -DCOMPILER=<C++ compiler> -P report_host_test.cmake
# The rule itself is tested on its table of servers (tests/unit/report_server_test.cpp);
# this test shows that the build applies it: src/report_server.cpp compiles with a valid
# setting and stops with a message that names the setting for an invalid or empty one.
cmake_policy(SET CMP0007 NEW)
set(failures 0)
foreach(row "ok|tavu.example.org" "ok|https://[2001:db8::1]:8443/" "bad|https://x/y"
            "bad|tavu.example.org:65536" "bad|")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 expected)
  list(LENGTH row fields)
  set(server "")
  if(fields GREATER 1)
    list(GET row 1 server)
  endif()
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I${SOURCE_DIR}/src
                          "-DZUBRIKA_REPORT_HOST=\"${server}\""
                          ${SOURCE_DIR}/src/report_server.cpp
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "ok" AND NOT status EQUAL 0)
    message(SEND_ERROR "the setting \"${server}\" stopped the build:\n${output}")
    math(EXPR failures "${failures} + 1")
  elseif(expected STREQUAL "bad" AND (status EQUAL 0 OR NOT output MATCHES
         "ZUBRIKA_REPORT_HOST is not a valid report server: host\\[:port\\]"))
    message(SEND_ERROR "the setting \"${server}\" did not stop the build with the message:\n"
                       "${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} settings judged wrong")
endif()
