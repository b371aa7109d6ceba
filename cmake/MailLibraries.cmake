# The reader's mail libraries, which every build has: GMime with libxml2 and libytnef for the
# mails, libcurl for IMAP. Found once here, for the reader's rooms, the fuzzers and the
# benchmarks. On Windows they come from scripts/mingw-mail-libraries.sh, named in
# CMAKE_PREFIX_PATH.
find_package(PkgConfig)
if(PkgConfig_FOUND)
    pkg_check_modules(GMIME IMPORTED_TARGET GLOBAL gmime-3.0)
    pkg_check_modules(LIBXML2 IMPORTED_TARGET GLOBAL libxml-2.0)
    # Outlook's winmail.dat read with libytnef.
    pkg_check_modules(YTNEF IMPORTED_TARGET GLOBAL libytnef)
endif()
find_package(CURL)
set(tacho_missing_mail_libraries)
foreach(library IN ITEMS GMIME LIBXML2 YTNEF CURL)
    if(NOT ${library}_FOUND)
        list(APPEND tacho_missing_mail_libraries ${library})
    endif()
endforeach()
if(WIN32)
    # GMime's headers include iconv.h, which on Windows is win-iconv's, in a folder of its own.
    find_package(Iconv)
    if(NOT Iconv_FOUND)
        list(APPEND tacho_missing_mail_libraries ICONV)
    endif()
endif()
if(tacho_missing_mail_libraries)
    string(REPLACE ";" ", " missing "${tacho_missing_mail_libraries}")
    if(WIN32)
        message(FATAL_ERROR "The reader's mail libraries for Windows are missing (${missing}): build "
                            "them with bash scripts/mingw-mail-libraries.sh and name the folders it prints "
                            "in CMAKE_PREFIX_PATH, as scripts/windows-reader.sh does.")
    else()
        message(FATAL_ERROR "The reader's mail libraries are missing (${missing}): install them with "
                            "bash scripts/deps.sh (pkg-config, libgmime-3.0-dev, libxml2-dev, "
                            "libytnef0-dev, libcurl4-openssl-dev).")
    endif()
endif()
