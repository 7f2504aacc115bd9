# The program starts without the C++ standard streams: setting up std::cout and
# std::cin (and with them the locale of every facet) took a third of a short run.
# Its symbol table, read with nm, must name neither the streams nor their start-up.
#   cmake -DNM=<nm> -DPROGRAM=<zubrika> -P program_symbols_test.cmake
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -C ${PROGRAM} failed (${status}): ${errors}")
endif()
# A table to look in: a stripped program would pass any check below.
if(NOT symbols MATCHES "zubrika::run_zubrika")
  message(FATAL_ERROR "${PROGRAM} has no symbol table (zubrika::run_zubrika is not listed)")
endif()

# Each name, also within the inline namespace of a library version (libc++: std::__1::).
set(std "std::(__[0-9a-z]+::)?")
set(forbidden
  "${std}ios_base::Init::Init"
  "${std}(cout|cin|cerr|clog|wcout|wcin)([^0-9A-Za-z_]|$)"
  "${std}locale::classic")
set(found)
string(REPLACE "\n" ";" lines "${symbols}")
foreach(line ${lines})
  foreach(name ${forbidden})
    if(line MATCHES "${name}")
      list(APPEND found "${line}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "${PROGRAM} links the standard streams or their locale:\n  ${listed}")
endif()
