# Installation, desktop integration and the Debian package.
#
#   bin/kalimo
#   libexec/kalimo/kalimo-probe
#   share/kalimo/KLMO.HLP
#   share/applications/io.github.kalimo.kalimo.desktop
#   share/metainfo/io.github.kalimo.kalimo.metainfo.xml
#   share/icons/hicolor/scalable/apps/io.github.kalimo.kalimo.svg
#   share/icons/hicolor/<n>x<n>/apps/io.github.kalimo.kalimo.png, n = 16 ... 256
#   share/man/man1/kalimo.1.gz
include(GNUInstallDirs)

set(KALIMO_ID io.github.kalimo.kalimo)
set(KALIMO_RELEASE_DATE 2026-12-22)
set(KALIMO_ICON_SIZES 16 32 48 64 128 256)

# The program finds its data relative to itself, whatever the prefix.
file(RELATIVE_PATH KALIMO_DATA_DIR_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kalimo)
configure_file(src/app/kalimo_build.h.in ${KALIMO_GENERATED}/kalimo_build.h @ONLY)

configure_file(data/${KALIMO_ID}.metainfo.xml.in ${KALIMO_GENERATED}/${KALIMO_ID}.metainfo.xml @ONLY)
configure_file(data/kalimo.1.in ${KALIMO_GENERATED}/kalimo.1 @ONLY)

# The PNG icons are drawn from the one SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(KALIMO_SVG_ICON ${PROJECT_SOURCE_DIR}/data/icons/${KALIMO_ID}.svg)
set(KALIMO_PNG_ICONS)
foreach(size ${KALIMO_ICON_SIZES})
  set(png ${KALIMO_GENERATED}/icons/${size}x${size}/${KALIMO_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KALIMO_GENERATED}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${KALIMO_SVG_ICON}
    DEPENDS ${KALIMO_SVG_ICON}
    COMMENT "Drawing the ${size} px icon")
  list(APPEND KALIMO_PNG_ICONS ${png})
endforeach()
add_custom_target(kalimo_icons ALL DEPENDS ${KALIMO_PNG_ICONS})
# The same pictures up to 128 px are the windows' icon (the largest is for
# launchers, which take it from the theme), built in as plain pixels.
set(KALIMO_WINDOW_ICON_SIZES 16 32 48 64 128)
set(KALIMO_WINDOW_ICON_PNGS)
foreach(size ${KALIMO_WINDOW_ICON_SIZES})
  list(APPEND KALIMO_WINDOW_ICON_PNGS ${KALIMO_GENERATED}/icons/${size}x${size}/${KALIMO_ID}.png)
endforeach()
add_executable(kalimo_icon_pixels cmake/icon_pixels.cpp)
target_link_libraries(kalimo_icon_pixels PRIVATE Qt6::Gui)
set(KALIMO_WINDOW_ICON_SOURCE ${KALIMO_GENERATED}/window_icon_pixels.cpp)
add_custom_command(OUTPUT ${KALIMO_WINDOW_ICON_SOURCE}
  COMMAND kalimo_icon_pixels ${KALIMO_WINDOW_ICON_SOURCE} ${KALIMO_WINDOW_ICON_PNGS}
  DEPENDS kalimo_icon_pixels ${KALIMO_WINDOW_ICON_PNGS}
  COMMENT "Writing the window icon's pixels")
# The rule lives in this folder; the program's target, in src/, waits for it.
add_custom_target(kalimo_window_icon DEPENDS ${KALIMO_WINDOW_ICON_SOURCE})
target_sources(kalimo_entry PRIVATE ${KALIMO_WINDOW_ICON_SOURCE})
add_dependencies(kalimo_entry kalimo_window_icon)

# Debian compresses man pages and change logs, without name or time stamp.
find_program(GZIP gzip REQUIRED)
function(kalimo_gzip source output)
  get_filename_component(folder ${output} DIRECTORY)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP} -9nf ${plain}
    DEPENDS ${source})
endfunction()
kalimo_gzip(${KALIMO_GENERATED}/kalimo.1 ${KALIMO_GENERATED}/man/kalimo.1.gz)
kalimo_gzip(${KALIMO_GENERATED}/debian/changelog ${KALIMO_GENERATED}/doc/changelog.gz)
add_custom_target(kalimo_docs ALL
  DEPENDS ${KALIMO_GENERATED}/man/kalimo.1.gz ${KALIMO_GENERATED}/doc/changelog.gz)

install(TARGETS kalimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kalimo-probe RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kalimo)
install(FILES data/KLMO.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/kalimo)
install(FILES data/${KALIMO_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KALIMO_GENERATED}/${KALIMO_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KALIMO_SVG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${KALIMO_ICON_SIZES})
  install(FILES ${KALIMO_GENERATED}/icons/${size}x${size}/${KALIMO_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KALIMO_GENERATED}/man/kalimo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: cpack -G DEB in the build folder. Besides the files
# above it carries the licence and the change log where Debian looks for
# them; a plain install leaves them out.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalimo RENAME copyright
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${KALIMO_GENERATED}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalimo
  COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalimo)
set(CPACK_PACKAGE_VENDOR "The Kalimo authors")
set(CPACK_PACKAGE_CONTACT "The Kalimo authors <kalimo@users.noreply.github.com>")
# The package's own change log entry, in Debian's format.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${KALIMO_RELEASE_DATE}
  OUTPUT_VARIABLE KALIMO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(data/debian/changelog.in ${KALIMO_GENERATED}/debian/changelog @ONLY)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop companion with calendar, clock and system monitor")
set(CPACK_PACKAGE_DESCRIPTION
  "Kalimo keeps a handful of small gadgets in one window: a month calendar with\n"
  "month names in five languages, a clock that opens a dialog to set the system\n"
  "time, a system monitor (free resources and memory, processor type and speed,\n"
  "drive space and geometry), a two-dice craps game, a switch for an audio CD\n"
  "player and an About box with a summary of the machine.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened when first needed rather than linked, so the scan does not see them:
# the packages that hold the libraries built against are asked of dpkg.
function(kalimo_package_of variable library)
  get_filename_component(file ${library} REALPATH)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET)
  string(REGEX MATCH "^[^:]+" package "${owner}")
  set(${variable} ${package} PARENT_SCOPE)
endfunction()
kalimo_package_of(KALIMO_CDIO_PACKAGE ${KALIMO_LIBCDIO_FILE})
kalimo_package_of(KALIMO_BLKID_PACKAGE ${KALIMO_LIBBLKID_FILE})
# The faces the window's fonts map to are needed: the window's fixed
# layout is drawn to their metrics (another face cuts captions short).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "${KALIMO_CDIO_PACKAGE}, ${KALIMO_BLKID_PACKAGE}, fonts-liberation | fonts-liberation2")
# The native Wayland platform (without it Kalimo runs through XWayland), the
# sound server's client library and the CD reads' paranoia library.
kalimo_package_of(KALIMO_PULSE_PACKAGE ${KALIMO_LIBPULSE_SIMPLE_FILE})
kalimo_package_of(KALIMO_PARANOIA_PACKAGE ${KALIMO_LIBCDIO_PARANOIA_FILE})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, ${KALIMO_PULSE_PACKAGE}, ${KALIMO_PARANOIA_PACKAGE}")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The desktop files stay valid: the validators run with the tests.
if(KALIMO_BUILD_TESTS)
  enable_testing()
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  find_program(GROFF groff REQUIRED)
  add_test(NAME desktop_entry_is_valid
    COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/${KALIMO_ID}.desktop)
  add_test(NAME metainfo_is_valid
    COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain
            ${KALIMO_GENERATED}/${KALIMO_ID}.metainfo.xml)
  add_test(NAME man_page_renders_without_warnings
    COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DMAN_PAGE=${KALIMO_GENERATED}/kalimo.1
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckManPage.cmake)
  foreach(check "version;--version;0;^kalimo ${PROJECT_VERSION}\n$"
                "help;--help;0;Usage: [^\n]*kalimo"
                "unknown_option;--bogus;2;Unknown option 'bogus'")
    list(GET check 0 name)
    list(GET check 1 argument)
    list(GET check 2 status)
    list(GET check 3 text)
    add_test(NAME command_line_${name}_needs_no_display
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:kalimo> -DARGUMENTS=${argument}
              -DEXPECT_STATUS=${status} "-DEXPECT_TEXT=${text}"
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckCommandLine.cmake)
  endforeach()
  # With no display at all: a message and status 1, not the toolkit's abort.
  add_test(NAME command_line_without_a_display_says_so
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:kalimo> -DNO_PLATFORM=ON
            -DEXPECT_STATUS=1 "-DEXPECT_TEXT=^kalimo: no display to open: neither DISPLAY [^\n]* WAYLAND_DISPLAY"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckCommandLine.cmake)
  # desktop-file-validate prints hints and warnings but fails only on errors.
  set_tests_properties(desktop_entry_is_valid PROPERTIES FAIL_REGULAR_EXPRESSION "warning|hint")
  set_tests_properties(metainfo_is_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWIP]: ")
endif()
