# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local   # programs, menu entries, icons
#   cd build && cpack                           # ohmfall-lumora_<version>_<arch>.deb
#
# The programs go side by side into bin (ohmfall and lumora start
# elcal-notepad from there), each calculator gets a menu entry and a
# scalable icon under share.
include(GNUInstallDirs)

set(ELCAL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)

foreach(program ohmfall lumora elcal-notepad)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

foreach(calculator ohmfall lumora)
  if(TARGET ${calculator})
    install(FILES ${ELCAL_PACKAGING_DIR}/${calculator}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${ELCAL_PACKAGING_DIR}/${calculator}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endforeach()

# Debian package: one package for both calculators and the editor.
set(ELCAL_MAINTAINER "Ohmfall and Lumora developers <elcal@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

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
the calculators paste their reports into.")
include(CPack)
