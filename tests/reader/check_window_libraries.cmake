# The order window starts without the shop's mail libraries: none of them is among the shared
# libraries its program loads at start, while the mail module, which it loads when it opens a
# mail, needs them (else this check would see nothing).
# Usage: cmake -DWINDOW=<tachoumbau> -DMODULE=<tachoumbau-mail.so> -P check_window_libraries.cmake
cmake_policy(VERSION 3.22)
set(mail_libraries libgmime libgio libgpgme libxml2 libcurl)

function(loaded_libraries program out)
    execute_process(COMMAND ldd "${program}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ldd cannot read ${program}")
    endif()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

loaded_libraries("${WINDOW}" window)
loaded_libraries("${MODULE}" module)
set(faults "")
foreach(library IN LISTS mail_libraries)
    if(window MATCHES "${library}[-.]")
        list(APPEND faults "the order window loads ${library} at start")
    endif()
    if(NOT library STREQUAL "libcurl" AND NOT module MATCHES "${library}[-.]")
        list(APPEND faults "the mail module does not load ${library}")
    endif()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "the order window starts without ${mail_libraries}; the mail module brings the first four")
