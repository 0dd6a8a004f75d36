# Packaging.cmake: installing the program with its desktop files, the Debian package, and on
# Windows the resource script. Included last, once the program's target may exist.
include(GNUInstallDirs)

if(TARGET pelvar)
    install(TARGETS pelvar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(WIN32)
        # Icon, pointers, version record and manifest, where Windows looks for them.
        enable_language(RC)
        target_sources(pelvar PRIVATE ${PELVAR_RESOURCE_SCRIPT})
        if(MSVC)
            target_link_options(pelvar PRIVATE /MANIFEST:NO) # the script carries the manifest
        endif()
    endif()
endif()

if(UNIX AND NOT APPLE)
    install(FILES ${PELVAR_RESOURCE_SOURCE_DIR}/org.example.pelvar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PELVAR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${PELVAR_RESOURCE_SOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

set(CPACK_PACKAGE_NAME pelvar)
set(CPACK_PACKAGE_VENDOR "${PELVAR_MAKER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Board game for two players on one screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Blue and red take turns claiming the cells of a 9 x 9 board; the first to line up an
unbroken run of their own colour wins. The game speaks Swedish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELVAR_MAKER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELVAR_WEBSITE}")
# Debian 12's runtime packages, found by dpkg-shlibdeps from the libraries the program links;
# libqt6gui6 also carries the X11 and Wayland platform plug-ins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine") # Tahoma, the dialogs' font
include(CPack)
