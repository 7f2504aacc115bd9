# Install rules and packages: a .deb on Debian and Ubuntu, a .zip on Windows.
#   cpack -G DEB     (in a Linux build folder)
#   cpack -G ZIP     (in a Windows build folder, e.g. the MinGW cross build)

include(GNUInstallDirs)

# Packing installs what is built and builds nothing: the package tests run cpack beside
# other tests of the same build folder, which must not see the program relinked under them.
# Build first (cmake --build), then install or pack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

if(WIN32)
  # Everything side by side at the top of the zip. Beside the program: README.txt, the
  # two users' guides, the Slovak one first (the contest's participants read Slovak and
  # Czech), as UTF-8 with a byte-order mark so that Notepad shows their diacritics; the
  # licence LICENSE.txt, both with CR LF line ends; and the settings template ZUBRIKA.INI,
  # to be copied next to the logs. The list of differences from the classic program,
  # docs/differences.txt, is made as the guides are, in the folder where they name it.
  # README.md is not packed: it is the sources' front page, with build steps for them.
  function(zubrika_text_for_windows packed_name prefix)
    set(text "")
    foreach(source_name IN LISTS ARGN)
      file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${source_name} part)
      # The guides follow each other with a blank line between.
      if(NOT text STREQUAL "")
        string(APPEND text "\n")
      endif()
      string(APPEND text "${part}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_name})
    endforeach()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${packed_name} "${prefix}${text}")
  endfunction()
  string(ASCII 239 187 191 utf8_bom)
  zubrika_text_for_windows(README.txt "${utf8_bom}" docs/navod.md docs/guide.md)
  zubrika_text_for_windows(LICENSE.txt "" LICENSE)
  zubrika_text_for_windows(differences.txt "${utf8_bom}" docs/differences.md)
  install(TARGETS zubrika RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
                ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ZUBRIKA.INI
          DESTINATION .)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.ALL
                ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.cbr
                ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.adi
          DESTINATION examples)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/differences.txt DESTINATION docs)
else()
  set(ZUBRIKA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zubrika)
  install(TARGETS zubrika RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${ZUBRIKA_DOC_DIR})
  # Where README.md's links find them, as in the sources.
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/navod.md ${CMAKE_CURRENT_SOURCE_DIR}/docs/guide.md
                ${CMAKE_CURRENT_SOURCE_DIR}/docs/differences.md
          DESTINATION ${ZUBRIKA_DOC_DIR}/docs)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.ALL
                ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.cbr
                ${CMAKE_CURRENT_SOURCE_DIR}/examples/OM3ABC.adi
                ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ZUBRIKA.INI
          DESTINATION ${ZUBRIKA_DOC_DIR}/examples)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${ZUBRIKA_DOC_DIR})

  # Debian wants the manual page and the changelog compressed, reproducibly.
  find_program(GZIP gzip)
  if(GZIP)
    set(packed ${CMAKE_CURRENT_BINARY_DIR}/packed)
    add_custom_command(
      OUTPUT ${packed}/zubrika.1.gz ${packed}/changelog.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}
      COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/man/zubrika.1 > ${packed}/zubrika.1.gz
      COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${packed}/changelog.gz
      DEPENDS man/zubrika.1 packaging/changelog
      VERBATIM)
    add_custom_target(packed_docs ALL DEPENDS ${packed}/zubrika.1.gz ${packed}/changelog.gz)
    install(FILES ${packed}/zubrika.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${packed}/changelog.gz DESTINATION ${ZUBRIKA_DOC_DIR})
  else()
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/man/zubrika.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

set(CPACK_PACKAGE_NAME zubrika)
set(CPACK_PACKAGE_VENDOR "The ZUBRIKA developers")
set(CPACK_PACKAGE_CONTACT "ZUBRIKA developers <zubrika@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TAVU contest stage log evaluator for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
    "ZUBRIKA evaluates one station's log of one monthly stage of the TAVU contest\n(CW and SSB) written by the SD contest logger: it removes repeated contacts,\nscores points, bonus stations and multiplier letters, picks the entry category,\nprints the stage result in a Slovak console dialogue and writes the HTML\nreport page that is submitted to the contest's server from a browser.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME "zubrika-${PROJECT_VERSION}-win64")
else()
  set(CPACK_PACKAGE_FILE_NAME "zubrika-${PROJECT_VERSION}")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Answering "A" opens the report page with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/zubrika")

set(CPACK_GENERATOR "")
include(CPack)
