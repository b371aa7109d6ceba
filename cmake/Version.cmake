# The version both programs report is the project's. The changelog's newest entry and the
# metainfo's newest release must name it, so a release cannot ship with a stale one; the
# copyright years come from COPYRIGHT, so --version and the manual pages say what it says.
set(TACHO_CHANGELOG "${PROJECT_SOURCE_DIR}/debian/changelog")
file(STRINGS "${TACHO_CHANGELOG}" _tacho_entry LIMIT_COUNT 1)
if(NOT _tacho_entry MATCHES "^tachoumbau \\(([^)]+)\\) " OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest entry of debian/changelog ('${_tacho_entry}') is not for version "
                        "${PROJECT_VERSION} of project(): add one, for example with dch -v ${PROJECT_VERSION}.")
endif()

file(STRINGS "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.metainfo.xml" _tacho_release
     REGEX "<release " LIMIT_COUNT 1)
if(NOT _tacho_release MATCHES "version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "The newest <release> of data/de.tavix.Tachoumbau.metainfo.xml ('${_tacho_release}') "
                        "is not version ${PROJECT_VERSION} of project().")
endif()

file(STRINGS "${PROJECT_SOURCE_DIR}/COPYRIGHT" _tacho_copyright REGEX "^Copyright: .* Tavix$" LIMIT_COUNT 1)
if(NOT _tacho_copyright MATCHES "^Copyright: ([0-9][0-9, -]*[0-9]) Tavix$")
    message(FATAL_ERROR "COPYRIGHT has no line 'Copyright: <years> Tavix'.")
endif()
set(TACHO_COPYRIGHT_YEARS "${CMAKE_MATCH_1}")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TACHO_CHANGELOG}" "${PROJECT_SOURCE_DIR}/COPYRIGHT"
             "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.metainfo.xml")
configure_file("${CMAKE_CURRENT_LIST_DIR}/version.h.in" "${TACHO_GENERATED_DIR}/tachoversion.h" @ONLY)
unset(_tacho_entry)
unset(_tacho_release)
unset(_tacho_copyright)
