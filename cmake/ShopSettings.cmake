# The two settings that depend on the shop. They configure one generated header and nothing else.
set(TACHO_ORDER_MAILBOX "bestellung@tavix.de" CACHE STRING "Mailbox the customer sends the order code to")
set(TACHO_INFO_BASE_URL "http://www.tavix.de" CACHE STRING
    "Web server of the explanation pages: http:// or https://, a host, no path, no trailing slash")

# Both values end up inside C++ string literals and in front of fixed texts, so anything beyond
# the plain forms below (quotes, backslashes, spaces, a path) would break the build or the links.
set(_tacho_host_label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
set(_tacho_host "${_tacho_host_label}(\\.${_tacho_host_label})*")

if(NOT TACHO_ORDER_MAILBOX MATCHES "^[A-Za-z0-9._%+-]+@${_tacho_host}\\.[A-Za-z]+$")
    message(FATAL_ERROR "TACHO_ORDER_MAILBOX='${TACHO_ORDER_MAILBOX}' is not a plain e-mail address "
                        "such as bestellung@tavix.de.")
endif()

set(_tacho_url_ok FALSE)
if(TACHO_INFO_BASE_URL MATCHES "^https?://${_tacho_host}(:([0-9]+))?$")
    set(_tacho_url_ok TRUE)
    if(TACHO_INFO_BASE_URL MATCHES ":([0-9]+)$")
        if(CMAKE_MATCH_1 LESS 1 OR CMAKE_MATCH_1 GREATER 65535)
            set(_tacho_url_ok FALSE)
        endif()
    endif()
endif()
if(NOT _tacho_url_ok)
    message(FATAL_ERROR "TACHO_INFO_BASE_URL='${TACHO_INFO_BASE_URL}' must be an http:// or https:// address "
                        "with a host and nothing after it (no path, no trailing '/'; a port from 1 to 65535 "
                        "may follow the host), for example http://www.tavix.de.")
endif()
unset(_tacho_url_ok)
unset(_tacho_host)
unset(_tacho_host_label)

set(TACHO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/shopsettings.h.in" "${TACHO_GENERATED_DIR}/shopsettings.h" @ONLY)
