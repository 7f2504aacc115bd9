# The configure step's check of ZUBRIKA_REPORT_HOST (cmake/report_host.cmake), run as
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -P report_host_test.cmake
# A host name is checked for its characters and length only, so numbers and dotted
# numbers of any shape pass. The rows follow the program's own rule (tests/unit/report_server_test.cpp).
cmake_policy(SET CMP0007 NEW)
include(${SOURCE_DIR}/cmake/report_host.cmake)

string(REPEAT "a" 249 name_249)
string(REPEAT "a" 250 name_250)
# A list element stops at no ";" between square brackets, so the rows write the
# brackets of IPv6 addresses as < and >.
set(valid
  localhost tavu.example.org TAVU-1.Example.ORG tavu.example.org. -a.b- ${name_249}.org
  127.0.0.1 0.0.0.0 255.255.255.255 192.0.2.1:8080 example.123a 1.2.3.example
  <::1> <::> <2001:db8::1> <2001:DB8:0:0:0:0:0:1>:8080 <1:2:3:4:5:6:7:8> <1:2:3:4:5:6:7::>
  <::ffff:192.0.2.1> <1:2:3:4:5:6:192.0.2.1>
  tavu.example.org:1 tavu.example.org:65535 tavu.example.org:080
  256.1.1.1 1.2.3.256 01.2.3.4 1.2.3 1.2.3.4.5 1..3.4 example.123 example.0x1F 123
  http://tavu.example.org https://tavu.example.org https://tavu.example.org:8443
  https://<::1>:8443
  HTTPS://tavu.example.org Http://tavu.example.org hTtPs://<::1>:8443 tavu.example.org/
  http://tavu.example.org/ HTTPS://tavu.example.org:8443/ http://<::1>/)
set(invalid
  ${name_250}.org tavu_example.org tavu.example.org/tavu tavu.example.org?x
  user@tavu.example.org
  <1:2:3:4:5:6:7:8:9> <1:2:3:4:5:6:7> <1:2:3:4:5:6:7:8::> <1::2::3> <1:::2> <12345::1> <::g>
  <::256.0.0.1> <192.0.2.1::> <fe80::1%eth0> ::1 <::1 <::1>x <>
  tavu.example.org:0 tavu.example.org:65536 tavu.example.org:99999999999999999999
  tavu.example.org:000 tavu.example.org:065536 tavu.example.org: tavu.example.org:http :8080
  HTTPS:/tavu.example.org ftp://tavu.example.org //tavu.example.org http:// https://
  http://https://tavu.example.org https://tavu.example.org/tavu
  http://tavu.example.org/x/ http://tavu.example.org// tavu.example.org// tavu.example.org:/
  / http:///)
list(APPEND invalid "" " " "tavu example.org" "tavu.example.org\t")

set(failures 0)
foreach(row IN LISTS valid)
  string(REPLACE "<" "[" server "${row}")
  string(REPLACE ">" "]" server "${server}")
  zubrika_report_host_problem("${server}" why)
  if(NOT why STREQUAL "")
    message(SEND_ERROR "\"${server}\" should be valid: ${why}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(row IN LISTS invalid)
  string(REPLACE "<" "[" server "${row}")
  string(REPLACE ">" "]" server "${server}")
  zubrika_report_host_problem("${server}" why)
  if(why STREQUAL "")
    message(SEND_ERROR "\"${server}\" should be invalid")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# An invalid setting, an empty one too, stops the configure step with a message that names it.
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(server "https://x/y" "")
  file(WRITE ${WORK_DIR}/check.cmake
       "include(${SOURCE_DIR}/cmake/report_host.cmake)\nzubrika_check_report_host(\"${server}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/check.cmake
                  RESULT_VARIABLE status ERROR_VARIABLE message)
  if(status EQUAL 0 OR NOT message MATCHES "ZUBRIKA_REPORT_HOST \"${server}\" is not a valid")
    message(SEND_ERROR "the setting \"${server}\" did not stop the configure step: ${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} rows failed")
endif()
list(LENGTH valid valid_rows)
list(LENGTH invalid invalid_rows)
message(STATUS "${valid_rows} valid and ${invalid_rows} invalid servers judged right")
