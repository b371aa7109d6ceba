# Renders a manual page as man shows it on an 80-column terminal and fails on any warning of man
# or groff. The page must be German and name every option that the program's --help names, which
# shows it was made from the program as built.
# Input: PAGE (the .1.gz), PROGRAM. Environment: MANWIDTH, LC_ALL (a UTF-8 locale).
find_program(man man)
if(NOT man)
    message("skipped: man is not installed")
    return()
endif()
execute_process(COMMAND "${man}" --warnings -E UTF-8 -l "${PAGE}" RESULT_VARIABLE result OUTPUT_VARIABLE page
                ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man renders ${PAGE} with status ${result} and these warnings:\n${warnings}")
endif()

foreach(heading BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN COPYRIGHT "SIEHE AUCH")
    if(NOT page MATCHES "\n${heading}\n")
        message(FATAL_ERROR "the page has no section ${heading}:\n${page}")
    endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "(^|\n) +-[-a-z]+" options "${help}")
list(LENGTH options count)
if(count EQUAL 0)
    message(FATAL_ERROR "found no options in the --help of ${PROGRAM}:\n${help}")
endif()
foreach(option IN LISTS options)
    string(STRIP "${option}" option)
    if(NOT page MATCHES "\n +${option}[ ,\n]")
        message(FATAL_ERROR "the page does not list ${option} of the program's --help:\n${page}")
    endif()
endforeach()
