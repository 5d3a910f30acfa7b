# `make package`: a Debian package of what `cmake --install` puts in place,
# made by CPack's DEB generator, installed into /usr where the desktop's
# tools look. Its run-time dependencies come from the libraries the programs
# link (dpkg-shlibdeps).
include(GNUInstallDirs)

set(VORLEX_MAINTAINER "Vorlex developers <vorlex@example.org>" CACHE STRING
    "Who the Debian package names as its maintainer")

# Debian wants the copyright and a changelog beside every package's files.
find_program(GZIP gzip REQUIRED)
set(docs ${CMAKE_INSTALL_DATADIR}/doc/vorlex)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/package/changelog > ${PROJECT_BINARY_DIR}/package/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/package/changelog)
add_custom_target(package-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlex developers")
set(CPACK_PACKAGE_CONTACT ${VORLEX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-show screensaver made for a 240x320 handheld screen")
# CPack indents the long description and marks its empty lines for Debian.
set(CPACK_PACKAGE_DESCRIPTION "Vorlex plays a fixed picture show made for a handheld with a 240x320
portrait screen, shown at the largest whole-number scale that fits: the
screen darkens, titles fade, still pictures fade in and out, short runs
of frames play as animations and wide pictures pan past or zoom.

It runs full screen (vorlex /s) until a click or a key, and as a program
of XScreenSaver (vorlex-xscreensaver), listed in its settings panel.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
# Folders every system has are not the package's own.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
