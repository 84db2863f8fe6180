# Installation and packaging: `cmake --install build --prefix P` lays out a standard Linux game under P
# (programs in bin, data in share/cratewise, desktop entry, hicolor icons, AppStream metadata, man pages,
# Debian copyright and changelog), and `cpack -G DEB` (or `make package`) wraps the same tree in a .deb.
include(GNUInstallDirs)

set(CRATEWISE_APP_ID "${CRATEWISE_PACKAGE_ID}" CACHE STRING "Desktop and AppStream identifier")
set(CRATEWISE_HOMEPAGE "https://cratewise.games" CACHE STRING "Project home page (metadata and package)")
set(CRATEWISE_MAINTAINER "Cratewise developers <developers@cratewise.games>" CACHE STRING "Package maintainer")
set(CRATEWISE_RELEASE_DATE "2026-12-23" CACHE STRING "Date of this version's release (YYYY-MM-DD)")
set(CRATEWISE_RELEASE_DATE_RFC2822 "Wed, 23 Dec 2026 12:00:00 +0000")

foreach(program cratewise cratewise-tools)
  target_compile_definitions(${program} PRIVATE CRATEWISE_VERSION="${PROJECT_VERSION}")
endforeach()

# Programs go to bin; the Debian package puts them in games, where Debian keeps games (CPack stages its
# install under a _CPack_Packages folder named in DESTDIR).
install(CODE [[
  set(CW_BINDIR bin)
  if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/.*/DEB/")
    set(CW_BINDIR games)
  endif()
]])
install(TARGETS cratewise cratewise-tools RUNTIME DESTINATION "\${CW_BINDIR}")
# The programs find their data at ../share/cratewise beside bin, so any prefix works.
install(DIRECTORY ${CW_DATA_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cratewise)

set(CW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/cratewise.desktop.in ${CW_PACKAGING_OUT}/${CRATEWISE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/cratewise.metainfo.xml.in
               ${CW_PACKAGING_OUT}/${CRATEWISE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CW_PACKAGING_OUT}/changelog.Debian @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${CW_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${CW_PACKAGING_OUT}/${CRATEWISE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CW_PACKAGING_OUT}/${CRATEWISE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CW_PACKAGING_OUT}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cratewise)

# Icons: the SVG as drawn, and PNGs of the usual sizes rasterised from it.
set(CW_ICON_SIZES 16 22 24 32 48 64 128 256 512)
add_executable(icon_pictures ${CMAKE_SOURCE_DIR}/tools/icon_pictures/main.cpp)
target_link_libraries(icon_pictures PRIVATE PkgConfig::SDL2 cw_warnings)
set(CW_ICON_PNGS)
foreach(size ${CW_ICON_SIZES})
  list(APPEND CW_ICON_PNGS ${CW_PACKAGING_OUT}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${CW_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CW_PACKAGING_OUT}/icons
  COMMAND icon_pictures ${CMAKE_SOURCE_DIR}/packaging/cratewise.svg ${CW_PACKAGING_OUT}/icons ${CW_ICON_SIZES}
  DEPENDS icon_pictures ${CMAKE_SOURCE_DIR}/packaging/cratewise.svg
  COMMENT "Drawing the app icon at its theme sizes")
set(CW_PACKAGING_FILES ${CW_ICON_PNGS})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/cratewise.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${CRATEWISE_APP_ID}.svg)
foreach(size ${CW_ICON_SIZES})
  install(FILES ${CW_PACKAGING_OUT}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${CRATEWISE_APP_ID}.png)
endforeach()

# Man pages and the Debian changelog, compressed the way Debian wants them (no time stamp).
find_program(CW_HELP2MAN help2man)
find_program(CW_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CW_PACKAGING_OUT}/changelog.Debian.gz
  COMMAND ${CW_GZIP} -9nkf ${CW_PACKAGING_OUT}/changelog.Debian
  DEPENDS ${CW_PACKAGING_OUT}/changelog.Debian)
list(APPEND CW_PACKAGING_FILES ${CW_PACKAGING_OUT}/changelog.Debian.gz)
install(FILES ${CW_PACKAGING_OUT}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cratewise)
function(cw_man_page program section title)
  set(man ${CW_PACKAGING_OUT}/man/${program}.${section})
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CW_PACKAGING_OUT}/man
    COMMAND ${CW_HELP2MAN} --no-info --section=${section} --name=${title} --output=${man} $<TARGET_FILE:${program}>
    COMMAND ${CW_GZIP} -9nf ${man}
    DEPENDS ${program}
    COMMENT "Writing the man page of ${program}")
  set(CW_PACKAGING_FILES ${CW_PACKAGING_FILES} ${man}.gz PARENT_SCOPE)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
if(CW_HELP2MAN)
  cw_man_page(cratewise 6 "box-pushing puzzle game")
  cw_man_page(cratewise-tools 1 "level and progress tools of Cratewise")
else()
  message(WARNING "help2man not found: no man pages (make setup installs it)")
endif()
add_custom_target(cratewise_packaging ALL DEPENDS ${CW_PACKAGING_FILES})

# ---- the .deb -------------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cratewise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cratewise developers")
set(CPACK_PACKAGE_CONTACT "${CRATEWISE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "box-pushing puzzle game with 750 levels")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk the worker over the floor and push the crates, one at a time and only\n"
    "forwards, until every target holds a crate. 750 levels in five packs, stars\n"
    "for short solutions, undo, restart, an automatic replay of each level's\n"
    "reference solution, a flat and a tilted view, and eleven languages.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CRATEWISE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text needs real fonts at run time: Latin, Cyrillic and CJK coverage.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-noto-core, fonts-droid-fallback")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# ---- tests: an install into a fresh prefix runs from outside the tree; the metadata validates -------
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  add_test(NAME install_into_prefix
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/run_install.sh ${CMAKE_BINARY_DIR} ${CRATEWISE_APP_ID})
  set_tests_properties(install_into_prefix PROPERTIES SKIP_RETURN_CODE 77 LABELS install TIMEOUT 300)
  add_test(NAME package_deb_lints_clean
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/run_package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_deb_lints_clean PROPERTIES SKIP_RETURN_CODE 77 LABELS install TIMEOUT 600)
endif()
