# Install rules and the Debian package (make package).
#
# `cmake --install` puts the program, its desktop entry, its icon in the hicolor
# theme, its AppStream metainfo, its manual page and the copyright and changelog
# files in their standard places;
# CPack packs the same tree as a .deb whose library dependencies dpkg-shlibdeps
# finds.
include(GNUInstallDirs)

set(KK_APP_ID org.example.kulorkoll)
set(KK_ICON_SIZES 32 64 128 256)

# The icon as PNG files, written at build time from the same picture the window shows.
add_executable(kulorkoll-iconexport ${PROJECT_SOURCE_DIR}/packaging/iconexport.cpp)
target_link_libraries(kulorkoll-iconexport PRIVATE kk_app)
set(kk_icon_dir ${PROJECT_BINARY_DIR}/icons)
set(kk_icon_files)
foreach(size ${KK_ICON_SIZES})
  list(APPEND kk_icon_files ${kk_icon_dir}/${size}x${size}/kulorkoll.png)
endforeach()
add_custom_command(
  OUTPUT ${kk_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kulorkoll-iconexport> ${kk_icon_dir} ${KK_ICON_SIZES}
  DEPENDS kulorkoll-iconexport
  COMMENT "Writing the icon as PNG files"
  VERBATIM)
add_custom_target(kulorkoll-icons ALL DEPENDS ${kk_icon_files})

# The manual page and the changelog, compressed as Debian keeps them: gzip -9n
# stores no name and no time, so the same text always gives the same bytes.
set(kk_man_gz ${PROJECT_BINARY_DIR}/packaging/kulorkoll.1.gz)
set(kk_changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
foreach(pair "kulorkoll.1|${kk_man_gz}" "changelog|${kk_changelog_gz}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${PROJECT_SOURCE_DIR}/packaging/${source} ${target}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endforeach()
add_custom_target(kulorkoll-docs ALL DEPENDS ${kk_man_gz} ${kk_changelog_gz})

install(TARGETS kulorkoll RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${kk_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${kk_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(size ${KK_ICON_SIZES})
  install(FILES ${kk_icon_dir}/${size}x${size}/kulorkoll.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kulorkoll)
set(CPACK_PACKAGE_VENDOR "Kulörkoll-gruppen")
set(CPACK_PACKAGE_CONTACT "Kulörkoll-gruppen <kulorkoll@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour mixer, picture colour reader and blood sugar comparison")
set(CPACK_PACKAGE_DESCRIPTION
    "Kulörkoll is a small colour tool for the home with a Swedish user interface.
It mixes up to four colours in given parts, reads the colour of single pixels
of a picture (Windows bitmaps, icons and metafiles) with the mouse or the
keyboard, and compares a scanned blood sugar test strip with the colour scale
of its jar, estimating the sugar level by interpolation.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kulörkoll-gruppen <kulorkoll@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/kulorkoll)
# The libraries come from dpkg-shlibdeps; beside them the window needs Qt's X11
# platform plugin (only recommended by Qt's GUI library) and the fonts that
# stand in for the faces the window was drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-urw-base35, fonts-liberation2")
# Qt's own texts in the user's language (without it they are English), and
# Qt's Wayland platform plugin, so that the window runs natively in a Wayland
# session (without it Qt falls back to X11 through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package's file list, dependencies and validators, and the packed program
# starting under Xvfb from its menu entry's command.
if(NOT KK_SANITIZE AND NOT KK_FUZZ)
  add_test(NAME package_deb
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/package_test.sh ${PROJECT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  kk_scratch_home(package_deb home)
  set_tests_properties(package_deb PROPERTIES LABELS package RUN_SERIAL ON TIMEOUT 300 ENVIRONMENT "${home}")
endif()
