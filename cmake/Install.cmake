# What `cmake --install` puts where, and the packages CPack makes of it: a Debian package on
# Linux; on Windows with the order window a folder with everything it needs, as a portable ZIP
# and an installer (cmake/WindowsDeploy.cmake); bestellcode alone as a ZIP.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tachoumbau)
set(CPACK_PACKAGE_VENDOR Tavix)
set(CPACK_PACKAGE_CONTACT "Tavix <${TACHO_ORDER_MAILBOX}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TACHO_INFO_BASE_URL}")
set(CPACK_STRIP_FILES ON)
if(WIN32 AND TACHO_BUILD_GUI)
    include(cmake/WindowsDeploy.cmake)
    include(CPack)
    return()
endif()

install(TARGETS bestellcode RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The mail decoding the window loads when it opens an order, and the scanner the window and
# bestellcode load for an order sheet (src/reader/mime).
set(tacho_install_mail_module OFF)
if(TARGET tachoumbau-mail AND (TACHO_BUILD_GUI OR TACHO_MODULE_SCANS))
    set(tacho_install_mail_module ON)
    install(TARGETS tachoumbau-mail LIBRARY DESTINATION "${TACHO_MAIL_MODULE_DIR}")
endif()
if(TACHO_BUILD_GUI)
    install(TARGETS tachoumbau RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    if(NOT WIN32)
        # The desktop finds the program by its entry, the entry's icon in the hicolor theme, and
        # software centres describe it from the metainfo.
        install(FILES "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.desktop"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
        install(FILES "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.svg"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
        install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/icons/hicolor"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons"
                FILES_MATCHING PATTERN "*.png")
        install(FILES "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.metainfo.xml"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
        # Lintian's false alarms about German words, each explained in the file.
        install(FILES "${PROJECT_SOURCE_DIR}/data/lintian/tachoumbau"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
    endif()
endif()

# The terms, the changelog and the manual pages (cmake/Documentation.cmake makes the last two),
# where Debian keeps them: the documents under the package's name, not the project's.
set(tacho_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/tachoumbau")
install(FILES "${PROJECT_SOURCE_DIR}/COPYRIGHT" DESTINATION "${tacho_doc_dir}" RENAME copyright)
if(TACHO_CHANGELOG_GZ)
    install(FILES "${TACHO_CHANGELOG_GZ}" DESTINATION "${tacho_doc_dir}")
endif()
if(TACHO_MAN_PAGES)
    install(FILES ${TACHO_MAN_PAGES} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()

if(CMAKE_STRIP AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # A stripped install (as CPack makes it) also drops the compiler's notes, as Debian's own
    # packaging does; plain strip keeps them.
    set(binaries "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:bestellcode>")
    if(TACHO_BUILD_GUI)
        list(APPEND binaries "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tachoumbau>")
    endif()
    if(tacho_install_mail_module)
        list(APPEND binaries "${TACHO_MAIL_MODULE_DIR}/$<TARGET_FILE_NAME:tachoumbau-mail>")
    endif()
    foreach(binary IN LISTS binaries)
        install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${binary}\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
    endforeach()
endif()

# The summary does not begin with the package's name, and no line is longer than 79 characters,
# as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bestellprogramm für den Tachoumbau bei Tavix")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Originaltacho beschreiben, nur neue Tachoscheiben oder einen ganzen Umbau mit\n"
    "Beleuchtung, Displays, Zeigern und Scheiben wählen, die Umbaukosten sofort\n"
    "sehen und den Bestellcode für die E-Mail an den Shop kopieren. Dazu\n"
    "bestellcode, das Bestellcodes aus E-Mails liest und prüft.")

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION misc)
    # The libraries come from dpkg-shlibdeps; Qt loads its window-system plugins at run time,
    # which no linker sees, and the designed font falls back to Liberation Sans.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(TACHO_BUILD_GUI)
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
        set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
    endif()
endif()

include(CPack)
