# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local   # programs, manual pages, menu entries, icons
#   cd build && cpack                           # ohmfall-lumora_<version>_<arch>.deb
#   scripts/package                             # the same, checked by lintian
#
# The programs go side by side into bin (ohmfall and lumora start
# elcal-notepad from there), each with its manual page, elcal with its bash
# completion; each calculator and the schedule window get a menu entry, a
# scalable icon and AppStream metadata under share, lumora the photometric
# file types it opens (shared MIME info); elcal-schedule is offered for CSV
# files without becoming their default (no mimeapps.list); the package's copyright file and changelog go to
# share/doc/ohmfall-lumora.
include(GNUInstallDirs)

set(ELCAL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(ELCAL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ohmfall-lumora)
# The calculators' AppStream ids are this prefix, a dot and the program.
set(ELCAL_APPSTREAM_PREFIX example.c_seed_d9e84a81)

# Compressed as Debian wants them: best compression, no name or time stamp.
function(elcal_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${source} ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

set(ELCAL_COMPRESSED)
foreach(program ohmfall lumora elcal-notepad elcal elcal-schedule)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(page ${CMAKE_BINARY_DIR}/packaging/${program}.1.gz)
  elcal_gzip(${ELCAL_PACKAGING_DIR}/man/${program}.1 ${page})
  list(APPEND ELCAL_COMPRESSED ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The bash completion of elcal, where bash-completion loads it from.
install(FILES ${ELCAL_PACKAGING_DIR}/elcal.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME elcal)
elcal_gzip(${ELCAL_PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(packaging_files ALL DEPENDS ${ELCAL_COMPRESSED} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
install(FILES ${ELCAL_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${ELCAL_DOC_DIR})

foreach(calculator ohmfall lumora elcal-schedule)
  install(FILES ${ELCAL_PACKAGING_DIR}/${calculator}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ELCAL_PACKAGING_DIR}/${calculator}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # AppStream ids take no hyphen: elcal_schedule.
  string(REPLACE "-" "_" id ${calculator})
  install(FILES ${ELCAL_PACKAGING_DIR}/${ELCAL_APPSTREAM_PREFIX}.${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
install(FILES ${ELCAL_PACKAGING_DIR}/lumora.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Debian package: one package for both calculators, the editor, elcal and
# the schedule window.
set(ELCAL_DEFAULT_MAINTAINER "Ohmfall and Lumora developers <maintainers@users.noreply.c-seed-d9e84a81.example>")
set(ELCAL_MAINTAINER ${ELCAL_DEFAULT_MAINTAINER} CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ohmfall-lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ohmfall and Lumora developers")
set(CPACK_PACKAGE_CONTACT ${ELCAL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "voltage drop and zonal cavity lighting calculators")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ELCAL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt 6 and the C++ runtime from the binaries; the window layouts are drawn
# for Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The summary above is the first line of the description, then this text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ohmfall computes the voltage drop of a three-conductor AC feeder in cable
or conduit, checks the load current against the NEC or CEC ampacity and
gives the minimum conduit size; lumora applies the zonal cavity (lumen)
method to a rectangular room: number of fixtures for a lighting level, or
the level from a number of fixtures, with spacing and uniformity.
Both recalculate while you type. elcal-notepad is the small text editor
the calculators paste their reports into. elcal computes whole lists of
feeders and rooms from CSV files on the command line, the same way, and
also chooses the wire, the longest run and the grid of fixtures;
elcal-schedule shows those lists in a window, recomputed as you edit,
with pictures, PDF export and printing.")
include(CPack)
