# The two settings that depend on the shop. They configure one generated header and nothing else.
set(TACHO_ORDER_MAILBOX "bestellung@tavix.de" CACHE STRING "Mailbox the customer sends the order code to")
set(TACHO_INFO_BASE_URL "http://www.tavix.de" CACHE STRING
    "Web server of the explanation pages: http:// or https://, a host, no path, no trailing slash")

if(NOT TACHO_ORDER_MAILBOX MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]+$")
    message(FATAL_ERROR "TACHO_ORDER_MAILBOX='${TACHO_ORDER_MAILBOX}' is not a plain e-mail address "
                        "such as bestellung@tavix.de.")
endif()
if(NOT TACHO_INFO_BASE_URL MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "TACHO_INFO_BASE_URL='${TACHO_INFO_BASE_URL}' must be an http:// or https:// address "
                        "with a host and nothing after it (no path, no trailing '/'), "
                        "for example http://www.tavix.de.")
endif()

set(TACHO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/shopsettings.h.in" "${TACHO_GENERATED_DIR}/shopsettings.h" @ONLY)
