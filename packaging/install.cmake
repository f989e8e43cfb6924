# What `cmake --install` puts where, and the Debian package built from it (scripts/package.sh).
include(GNUInstallDirs)

# Installing and packaging need the program, not every test and benchmark: scripts/package.sh
# builds what is installed, so `cmake --install` and CPack do not build everything first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The date of the release named by the project's version (metainfo and changelog).
set(KASSIMO_RELEASE_DATE 2026-12-14)
set(KASSIMO_RELEASE_DATE_RFC2822 "Mon, 14 Dec 2026 00:00:00 +0000")
# The AppStream id; the menu entry and the metainfo file are named after it.
set(KASSIMO_APP_ID org.kassimo.Kassimo)
set(KASSIMO_MAINTAINER "Kassimo 开发组 <kassimo@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# `kassimo --version` prints the project's version.
target_compile_definitions(kassimo PRIVATE KASSIMO_VERSION="${PROJECT_VERSION}")

# The installed program finds its shared files (the alert sound) relative to its own place,
# so a package, /usr/local and a prefix chosen at install time all work.
file(RELATIVE_PATH KASSIMO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/kassimo)
target_compile_definitions(kassimo_core PRIVATE KASSIMO_DATA_FROM_BIN="${KASSIMO_DATA_FROM_BIN}")
# So are the modules it loads when first used (the alert sound's player).
file(RELATIVE_PATH KASSIMO_MODULES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/kassimo)
target_compile_definitions(kassimo_core PRIVATE KASSIMO_MODULES_FROM_BIN="${KASSIMO_MODULES_FROM_BIN}")

set(KASSIMO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(KASSIMO_GENERATED ${CMAKE_BINARY_DIR}/packaging)
configure_file(${KASSIMO_PACKAGING}/kassimo.metainfo.xml.in
               ${KASSIMO_GENERATED}/kassimo.metainfo.xml @ONLY)
configure_file(${KASSIMO_PACKAGING}/changelog.in ${KASSIMO_GENERATED}/changelog @ONLY)
configure_file(${KASSIMO_PACKAGING}/kassimo.1 ${KASSIMO_GENERATED}/kassimo.1 @ONLY)

# Debian wants the manual page and the changelog compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(doc kassimo.1 changelog)
  add_custom_command(OUTPUT ${KASSIMO_GENERATED}/${doc}.gz
                     COMMAND ${GZIP_PROGRAM} -9nkf ${KASSIMO_GENERATED}/${doc}
                     DEPENDS ${KASSIMO_GENERATED}/${doc} VERBATIM)
endforeach()
add_custom_target(kassimo_docs ALL DEPENDS ${KASSIMO_GENERATED}/kassimo.1.gz
                                           ${KASSIMO_GENERATED}/changelog.gz)

install(TARGETS kassimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kassimo_alert_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kassimo)
install(FILES ${KASSIMO_PACKAGING}/kassimo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${KASSIMO_APP_ID}.desktop)
install(FILES ${KASSIMO_GENERATED}/kassimo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${KASSIMO_APP_ID}.metainfo.xml)
install(FILES ${KASSIMO_PACKAGING}/icons/kassimo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(KASSIMO_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size IN LISTS KASSIMO_ICON_SIZES)
  install(FILES ${KASSIMO_PACKAGING}/icons/${size}x${size}/kassimo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/sounds/mobe1.mp3 DESTINATION ${CMAKE_INSTALL_DATADIR}/kassimo)
install(FILES ${KASSIMO_GENERATED}/kassimo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KASSIMO_PACKAGING}/copyright ${KASSIMO_GENERATED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kassimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cash register and stock book for small shops")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Kassimo is a desktop cash register and stock book for one small shop, with a\n"
       "Chinese user interface. The cashier scans barcodes and checks out; the owner\n"
       "takes purchases into stock, keeps goods, suppliers and prices, and reads\n"
       "stock, documents, reports, charts and a memo board. The data lives in a\n"
       "SQLite file in the user's run directory, or on a PostgreSQL server.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KASSIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; the Chinese font is no library.
# The ones it loads when first used (src/store/deferred_library.h) are not linked, so
# dpkg-shlibdeps cannot see them: their packages are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
foreach(library IN LISTS KASSIMO_DEFERRED_LIBRARY_FILES)
  file(REAL_PATH ${library} library_file)
  execute_process(COMMAND dpkg-query -S ${library_file} OUTPUT_VARIABLE owner ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(NOT failed AND owner MATCHES "^([^:,]+)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
  else()
    message(WARNING "no Debian package owns ${library_file}; the package will not depend on it")
  endif()
endforeach()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The README's pictures: scripts/screenshots.sh runs this tour of the real main window.
add_executable(kassimo_screenshots ${KASSIMO_PACKAGING}/screenshots/screenshot_tour.cpp)
target_link_libraries(kassimo_screenshots PRIVATE kassimo_gui Qt6::Test)
