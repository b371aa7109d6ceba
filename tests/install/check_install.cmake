# Installs the build tree into an empty prefix and checks that exactly the expected files arrive,
# that the desktop entry starts the installed program and names the installed icon, and that the
# installed command-line program runs from there. Where appstreamcli is installed, it checks the
# installed tree as software centres read it: metainfo, desktop entry and icon together.
# Input: BUILD_DIR, CONFIG, GUI (1 or 0), CHANGELOG (1 or 0), MAN_PAGES (program names, comma-separated),
# PREFIX, ICONS (the folder of the icon's renditions in the sources, one folder per size),
# MAIL_MODULE (the mail module's place in the prefix, or empty), MAIL_MODULE_FROM_PROGRAMS
# (where the programs look for it from their folder), SCANS (ON where bestellcode reads a sheet
# with the module) and BLANK_SHEET (a PNG page without a code).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --config "${CONFIG}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(id de.tavix.Tachoumbau)
set(expected bin/bestellcode share/doc/tachoumbau/copyright)
if(CHANGELOG)
    list(APPEND expected share/doc/tachoumbau/changelog.gz)
endif()
string(REPLACE "," ";" MAN_PAGES "${MAN_PAGES}")
foreach(page IN LISTS MAN_PAGES)
    list(APPEND expected share/man/man1/${page}.1.gz)
endforeach()
if(GUI)
    list(APPEND expected bin/tachoumbau share/applications/${id}.desktop
         share/icons/hicolor/scalable/apps/${id}.svg share/metainfo/${id}.metainfo.xml
         share/lintian/overrides/tachoumbau)
    file(GLOB renditions RELATIVE "${ICONS}" "${ICONS}/*/apps/${id}.png")
    foreach(rendition IN LISTS renditions)
        list(APPEND expected share/icons/hicolor/${rendition})
    endforeach()
endif()
if(MAIL_MODULE)
    list(APPEND expected "${MAIL_MODULE}")
endif()
list(SORT expected)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "installed files differ from the expected ones\n  missing: ${missing}\n  unexpected: ${extra}")
endif()

execute_process(COMMAND "${PREFIX}/bin/bestellcode" --help RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed bestellcode --help failed (${result}):\n${output}")
endif()

if(MAIL_MODULE AND NOT EXISTS "${PREFIX}/bin/${MAIL_MODULE_FROM_PROGRAMS}")
    message(FATAL_ERROR "the programs look for their mail module at bin/${MAIL_MODULE_FROM_PROGRAMS}, "
                        "where none is installed")
endif()
# zbar's own answer for a page without a code: the installed program found its scanner.
if(SCANS)
    execute_process(COMMAND "${PREFIX}/bin/bestellcode" "${BLANK_SHEET}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 2 OR NOT output STREQUAL "bestellcode: In „${BLANK_SHEET}“ ist kein lesbarer QR-Code.\n")
        message(FATAL_ERROR "the installed bestellcode did not read a blank page with its scanner (${result}):\n${output}")
    endif()
endif()

if(GUI)
    if(NOT EXISTS "${PREFIX}/bin/tachoumbau" OR IS_DIRECTORY "${PREFIX}/bin/tachoumbau")
        message(FATAL_ERROR "bin/tachoumbau is not a program file")
    endif()
    file(STRINGS "${PREFIX}/share/applications/${id}.desktop" exec REGEX "^Exec=")
    file(STRINGS "${PREFIX}/share/applications/${id}.desktop" icon REGEX "^Icon=")
    if(NOT exec STREQUAL "Exec=tachoumbau")
        message(FATAL_ERROR "the desktop entry starts '${exec}', not the installed bin/tachoumbau")
    endif()
    if(NOT icon STREQUAL "Icon=${id}")
        message(FATAL_ERROR "the desktop entry names '${icon}', not the installed icon ${id}")
    endif()
    file(READ "${PREFIX}/share/metainfo/${id}.metainfo.xml" metainfo)
    if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
        message(FATAL_ERROR "the metainfo does not launch the installed desktop entry ${id}.desktop")
    endif()
    find_program(appstreamcli appstreamcli)
    if(appstreamcli)
        execute_process(COMMAND "${appstreamcli}" validate-tree --no-net "${PREFIX}" RESULT_VARIABLE result
                        OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "appstreamcli rejects the installed tree (${result}):\n${output}")
        endif()
    endif()
endif()
message(STATUS "installed: ${installed}")
