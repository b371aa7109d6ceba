# Checks the desktop files with the desktop's own validators: the AppStream metainfo with
# appstreamcli (package appstream), the desktop entry with desktop-file-validate (package
# desktop-file-utils). Skipped, saying so, when the validator is not installed.
# Input: CHECK (metainfo or desktop_entry), DATA_DIR.
if(CHECK STREQUAL "metainfo")
    set(tool appstreamcli)
    set(arguments validate --no-net "${DATA_DIR}/de.tavix.Tachoumbau.metainfo.xml")
else()
    set(tool desktop-file-validate)
    set(arguments "${DATA_DIR}/de.tavix.Tachoumbau.desktop")
endif()

find_program(validator ${tool})
if(NOT validator)
    message("skipped: ${tool} is not installed")
    return()
endif()
execute_process(COMMAND "${validator}" ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
# desktop-file-validate reports problems but may still exit with 0.
if(NOT result EQUAL 0 OR output MATCHES "error:|warning:")
    message(FATAL_ERROR "${tool} rejects the file (${result}):\n${output}")
endif()
message(STATUS "${tool}: ${output}")
