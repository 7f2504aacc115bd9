# The check of the ZUBRIKA_REPORT_HOST setting: the report server must be one that the
# program itself accepts from ZUBRIKA.INI (src/report_server.cpp), so that a build never
# writes a form that posts nowhere. Valid: a host name (letters, digits, "-", "."; at
# most 253 characters; checked for its characters and length only, so an IPv4 address
# is one) or an IPv6 address in brackets (no zone),
# each optionally followed by ":" and a port from 1 to 65535, the whole optionally
# preceded by http:// or https:// in any letter case. One "/" at the end is dropped
# before the test. An empty setting is refused.

set(zubrika_hex_group "[0-9A-Fa-f][0-9A-Fa-f]?[0-9A-Fa-f]?[0-9A-Fa-f]?")

# Counts the groups of `piece`, a part of an IPv6 address without "::", into `groups`
# (an IPv4 address at the end, where `may_end_in_ipv4` allows one, counts two), and sets
# `problem` to why it is no such part, or to an empty text.
function(zubrika_ipv6_groups piece may_end_in_ipv4 groups problem)
  set(count 0)
  set(why "")
  if(NOT piece STREQUAL "")
    string(REGEX MATCHALL ":" colons "${piece}")
    list(LENGTH colons count)
    math(EXPR count "${count} + 1")
    string(REGEX REPLACE "^.*:" "" last "${piece}")
    if(may_end_in_ipv4 AND last MATCHES "[.]")
      math(EXPR count "${count} + 1")
      zubrika_ipv4_problem("${last}" why)
      # The groups before it are checked with a stand-in group in its place.
      string(LENGTH "${piece}" piece_length)
      string(LENGTH "${last}" last_length)
      math(EXPR before_length "${piece_length} - ${last_length}")
      string(SUBSTRING "${piece}" 0 ${before_length} piece)
      set(piece "${piece}0")
    endif()
    if(why STREQUAL "" AND NOT piece MATCHES "^(${zubrika_hex_group}:)*${zubrika_hex_group}$")
      set(why "${piece} holds no IPv6 groups of one to four hexadecimal digits")
    endif()
  endif()
  set(${groups} ${count} PARENT_SCOPE)
  set(${problem} "${why}" PARENT_SCOPE)
endfunction()

# Sets `out` to why `address` (the text between the brackets) is no IPv6 address, or to
# an empty text when it is one.
function(zubrika_ipv6_problem address out)
  string(FIND "${address}" "::" double_colon)
  if(double_colon EQUAL -1)
    zubrika_ipv6_groups("${address}" TRUE groups why)
    if(why STREQUAL "" AND NOT groups EQUAL 8)
      set(why "an IPv6 address without \"::\" has eight groups")
    endif()
  else()
    string(SUBSTRING "${address}" 0 ${double_colon} head)
    math(EXPR tail_start "${double_colon} + 2")
    string(SUBSTRING "${address}" ${tail_start} -1 tail)
    zubrika_ipv6_groups("${head}" FALSE head_groups why)
    if(why STREQUAL "")
      zubrika_ipv6_groups("${tail}" TRUE tail_groups why)
    endif()
    if(why STREQUAL "")
      math(EXPR groups "${head_groups} + ${tail_groups}")
      if(groups GREATER 7)
        set(why "an IPv6 address with \"::\" has at most seven groups")
      endif()
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Sets `out` to why `address` is no IPv4 address, or to an empty text when it is one.
function(zubrika_ipv4_problem address out)
  set(problem "")
  if(address MATCHES "^([0-9]+)[.]([0-9]+)[.]([0-9]+)[.]([0-9]+)$")
    foreach(octet ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      if(NOT octet MATCHES "^(0|[1-9][0-9]?[0-9]?)$" OR octet GREATER 255)
        set(problem "${octet} is no part of an IPv4 address (0 to 255, no leading zero)")
      endif()
    endforeach()
  else()
    set(problem "${address} is no IPv4 address (four numbers 0 to 255)")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# Sets `out` to why `server` is not a valid report server, or to an empty text.
function(zubrika_report_host_problem server out)
  set(why "")
  set(rest "${server}")
  if(rest MATCHES "^(.*)/$")
    set(rest "${CMAKE_MATCH_1}")
  endif()
  # CMake's expressions know no letter case of their own.
  if(rest MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://(.*)$")
    set(rest "${CMAKE_MATCH_1}")
  endif()
  if(rest MATCHES "^(\\[([^]]*)\\]|[A-Za-z0-9.-]+)(:([0-9]+))?$")
    set(host "${CMAKE_MATCH_1}")
    set(address "${CMAKE_MATCH_2}")
    set(port "${CMAKE_MATCH_4}")
    string(LENGTH "${host}" host_length)
    if(host MATCHES "^\\[")
      zubrika_ipv6_problem("${address}" why)
    elseif(host_length GREATER 253)
      set(why "the host name is longer than 253 characters")
    endif()
    string(REGEX REPLACE "^0+" "" port_value "${port}")
    if(NOT port STREQUAL "" AND (NOT port_value MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$"
                                 OR port_value GREATER 65535))
      set(why "the port must be a number from 1 to 65535")
    endif()
  elseif(server STREQUAL "")
    set(why "it is empty")
  else()
    set(why "it is not host[:port], optionally after http:// or https:// (no path, no blank)")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Stops the configure step when `server` is not a valid report server.
function(zubrika_check_report_host server)
  zubrika_report_host_problem("${server}" why)
  if(NOT why STREQUAL "")
    message(FATAL_ERROR "ZUBRIKA_REPORT_HOST \"${server}\" is not a valid report server: "
                        "${why}.\nExamples: tavu.example.org, tavu.example.org:8080, "
                        "https://tavu.example.org, 192.0.2.1, [2001:db8::1]:8080")
  endif()
endfunction()
