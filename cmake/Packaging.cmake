# Packaging.cmake: installing the program with its desktop files, manual page and Debian
# documents, the Debian package, and on Windows the resource script. Included last, once the
# program's target may exist.
include(GNUInstallDirs)

# Debian's policy puts games in /usr/games; the desktop entry's bare "Exec=pelvar" finds the
# program there through the session's PATH, as Debian's own games do.
if(UNIX AND NOT APPLE)
    set(PELVAR_INSTALL_PROGRAMDIR games CACHE STRING "Where the program is installed, below the prefix")
else()
    set(PELVAR_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the program is installed, below the prefix")
endif()

install(TARGETS pelvar RUNTIME DESTINATION ${PELVAR_INSTALL_PROGRAMDIR})
if(UNIX AND NOT APPLE AND CMAKE_STRIP)
    # A stripped install (the package's) also drops the compilers' version notes, as Debian's
    # dh_strip does; lintian reports them otherwise.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELVAR_INSTALL_PROGRAMDIR}/$<TARGET_FILE_NAME:pelvar>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
if(WIN32)
    # Icon, pointers, version record and manifest, where Windows looks for them.
    enable_language(RC)
    target_sources(pelvar PRIVATE ${PELVAR_RESOURCE_SCRIPT})
    if(MSVC)
        target_link_options(pelvar PRIVATE /MANIFEST:NO) # the script carries the manifest
    endif()
endif()

if(UNIX AND NOT APPLE)
    install(FILES ${PELVAR_RESOURCE_SOURCE_DIR}/org.example.pelvar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PELVAR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${PELVAR_RESOURCE_SOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

    # The manual page and the changelog go in gzipped at the highest level and without a time
    # stamp (-9n), as Debian's policy asks; the copyright file stays plain.
    set(package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/package/copyright.in ${package_dir}/copyright @ONLY)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog.in ${package_dir}/changelog @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/docs/pelvar.6 ${package_dir}/pelvar.6 COPYONLY)
    foreach(document changelog pelvar.6)
        add_custom_command(OUTPUT ${package_dir}/${document}.gz
            COMMAND gzip -9n -f -k ${document}
            DEPENDS ${package_dir}/${document}
            WORKING_DIRECTORY ${package_dir}
            COMMENT "Compressing ${document}")
    endforeach()
    add_custom_target(package_documents ALL DEPENDS ${package_dir}/changelog.gz ${package_dir}/pelvar.6.gz)
    install(FILES ${package_dir}/pelvar.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    install(FILES ${package_dir}/copyright ${package_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelvar)
endif()

set(CPACK_PACKAGE_NAME pelvar)
set(CPACK_PACKAGE_VENDOR "${PELVAR_MAKER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Board game for two players on one screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Blue and red take turns claiming the cells of a 9 x 9 board; the first
to line up an unbroken run of their own colour wins. The game speaks Swedish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELVAR_MAKER} <${PELVAR_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELVAR_WEBSITE}")
# Debian 12's runtime packages, found by dpkg-shlibdeps from the libraries the program links;
# libqt6gui6 also carries the X11 and Wayland platform plug-ins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine") # Tahoma, the dialogs' font
include(CPack)
