# The Windows folder of the program, as `cmake --install` lays it out and CPack packs it into the
# portable ZIP and the installer: the programs, exactly the DLLs they load (read from their import
# tables with objdump, as Windows' loader reads them), Qt's platform and style plugins, which Qt
# loads at run time, and the terms of everything that ships.
#
# Tachoumbau/
#   tachoumbau.exe, bestellcode.exe, Qt6*.dll, the MinGW runtime DLLs, libqrencode.dll (with the sheet)
#   platforms/qwindows.dll, styles/qwindowsvistastyle.dll
#   the mail libraries' DLLs (GLib, GMime, libxml2, libytnef, libcurl and theirs), when built with them
#   Lizenzen/  Tachoumbau.txt, Qt/, GCC-Laufzeit/, winpthreads/, libqrencode/ (with the sheet), and
#              one folder per mail library

set(tacho_windows_plugins Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
install(TARGETS bestellcode tachoumbau RUNTIME_DEPENDENCY_SET tacho_windows_dlls RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin RUNTIME_DEPENDENCY_SET tacho_windows_dlls
        LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin RUNTIME_DEPENDENCY_SET tacho_windows_dlls
        LIBRARY DESTINATION styles RUNTIME DESTINATION styles)

# Where the DLLs come from: Qt's bin/, and the compiler's folders of libstdc++, libgcc and
# winpthreads. Windows' own DLLs are found in none of them and stay out of the folder.
get_filename_component(tacho_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(tacho_dll_dirs)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(dir "${path}" DIRECTORY)
    get_filename_component(dir "${dir}" ABSOLUTE)
    list(APPEND tacho_dll_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES tacho_dll_dirs)
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    find_program(TACHO_MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${TACHO_MINGW_OBJDUMP}")
endif()
# CMake reads the names in import tables in lower case, as Windows compares them, but this
# machine's files are named in mixed case: Qt's DLLs are found as lower-case copies and installed
# under their own names.
set(tacho_qt_dlls "${CMAKE_BINARY_DIR}/qt-dlls-by-lower-case-name")
file(MAKE_DIRECTORY "${tacho_qt_dlls}")
file(GLOB tacho_qt_dll_files "${tacho_qt_prefix}/bin/*.dll")
foreach(dll IN LISTS tacho_qt_dll_files)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" lower)
    file(COPY_FILE "${dll}" "${tacho_qt_dlls}/${lower}" ONLY_IF_DIFFERENT)
    list(APPEND tacho_qt_dll_names "${name}")
endforeach()
# libqrencode is a DLL of its own, which its LGPL-2.1 lets a user replace.
set(tacho_sheet_dlls)
if(TACHO_WITH_SHEET)
    get_filename_component(tacho_qrencode_prefix "${TACHO_QRENCODE_LIBRARY}/../.." ABSOLUTE)
    list(APPEND tacho_dll_dirs "${tacho_qrencode_prefix}/bin")
    set(tacho_sheet_dlls "^libqrencode\\.dll$")
endif()
# The mail libraries' folders from scripts/mingw-build.sh (every other one in CMAKE_PREFIX_PATH),
# and zlib's of Debian's MinGW package.
set(tacho_mail_prefixes)
foreach(dir IN LISTS CMAKE_PREFIX_PATH)
    get_filename_component(dir "${dir}" ABSOLUTE)
    if(EXISTS "${dir}/share/licenses" AND NOT EXISTS "${dir}/share/licenses/qtbase"
       AND NOT EXISTS "${dir}/share/licenses/qrencode")
        list(APPEND tacho_mail_prefixes "${dir}")
        list(APPEND tacho_dll_dirs "${dir}/bin")
    endif()
endforeach()
list(APPEND tacho_dll_dirs /usr/x86_64-w64-mingw32/lib)
set(tacho_mail_dlls "^(lib(glib|gobject|gio|gmodule)-2\\.0-0|libffi-8|libpcre2-8|zlib1|iconv|libgmime-3\\.0-0|libxml2|libytnef-0|libcurl)\\.dll$")
install(RUNTIME_DEPENDENCY_SET tacho_windows_dlls DESTINATION .
        DIRECTORIES "${tacho_qt_dlls}" ${tacho_dll_dirs}
        # The programs' own DLLs and the runtime's; every other name is one of Windows' own.
        PRE_INCLUDE_REGEXES "^qt6[a-z]+\\.dll$" "^lib(stdc\\+\\+-6|gcc_s_seh-1|winpthread-1)\\.dll$" ${tacho_sheet_dlls}
                             ${tacho_mail_dlls}
        PRE_EXCLUDE_REGEXES ".*")
install(CODE "foreach(name IN ITEMS ${tacho_qt_dll_names})
    string(TOLOWER \"\${name}\" lower)
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    if(EXISTS \"\${folder}/\${lower}\" AND NOT name STREQUAL lower)
        file(RENAME \"\${folder}/\${lower}\" \"\${folder}/\${name}\")
    endif()
endforeach()")

# The terms: the program's own, Qt's LGPL-3 with the GPL-3 it builds on and the terms of the
# libraries bundled in Qt, with a note on where Qt's source is, and the runtime's.
set(tacho_terms Lizenzen)
install(FILES "${PROJECT_SOURCE_DIR}/COPYRIGHT" DESTINATION ${tacho_terms} RENAME Tachoumbau.txt)
install(DIRECTORY "${tacho_qt_prefix}/share/licenses/qtbase/" DESTINATION ${tacho_terms}/Qt)
get_filename_component(tacho_qt_folder "${tacho_qt_prefix}" NAME)
if(tacho_qt_folder MATCHES "^qtbase-(.+)-[0-9a-f]+$")
    # The cache folder of scripts/mingw-build.sh is named by the Debian source version.
    set(TACHO_QT_SOURCE "Debian-Quellpaket qt6-base, Version ${CMAKE_MATCH_1}")
else()
    set(TACHO_QT_SOURCE "Qt ${Qt6_VERSION}")
endif()
configure_file("${PROJECT_SOURCE_DIR}/data/windows/Qt-Quelltext.txt.in" "${CMAKE_BINARY_DIR}/Qt-Quelltext.txt" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/Qt-Quelltext.txt" DESTINATION ${tacho_terms}/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION ${tacho_terms}/GCC-Laufzeit
        RENAME copyright.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION ${tacho_terms}/GCC-Laufzeit RENAME GPL-3.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION ${tacho_terms}/winpthreads
        RENAME copyright.txt)
if(TACHO_WITH_SHEET)
    # libqrencode's LGPL-2.1, Debian's record of it where its packaging was built, and a note on
    # the source it was built from.
    set(tacho_qrencode_terms "${tacho_qrencode_prefix}/share/licenses/qrencode")
    install(FILES "${tacho_qrencode_terms}/COPYING" DESTINATION ${tacho_terms}/libqrencode RENAME LGPL-2.1.txt)
    set(TACHO_QRENCODE_SOURCE "libqrencode")
    if(EXISTS "${tacho_qrencode_prefix}/.source")
        file(STRINGS "${tacho_qrencode_prefix}/.source" source LIMIT_COUNT 1)
        string(REPLACE " " ", Version " source "${source}")
        set(TACHO_QRENCODE_SOURCE "Debian-Quellpaket ${source}")
    endif()
    if(EXISTS "${tacho_qrencode_terms}/debian-copyright")
        install(FILES "${tacho_qrencode_terms}/debian-copyright" DESTINATION ${tacho_terms}/libqrencode
                RENAME debian-copyright.txt)
        set(TACHO_QRENCODE_PATCHES "mit den Patches des Pakets (debian/patches)")
        set(TACHO_QRENCODE_PATCHES_EN "with its patches")
    else()
        # scripts/mingw-build.sh builds the upstream tarball alone where the mirror serves no packaging.
        set(TACHO_QRENCODE_PATCHES "aus dessen unverändertem Original-Tarball (orig.tar), ohne Debians Patches")
        set(TACHO_QRENCODE_PATCHES_EN "from its unchanged upstream tarball, without Debian's patches")
    endif()
    configure_file("${PROJECT_SOURCE_DIR}/data/windows/libqrencode-Quelltext.txt.in"
                   "${CMAKE_BINARY_DIR}/libqrencode-Quelltext.txt" @ONLY)
    install(FILES "${CMAKE_BINARY_DIR}/libqrencode-Quelltext.txt" DESTINATION ${tacho_terms}/libqrencode)
endif()
# The mail libraries' terms, as their recipes keep them (Debian's record of each as
# debian-copyright.txt: Windows would take "copyright" and "Copyright" for one file), zlib's, and
# a note on the Debian source package each was built from.
set(TACHO_MAIL_SOURCES "")
foreach(dir IN LISTS tacho_mail_prefixes)
    file(GLOB libraries LIST_DIRECTORIES true "${dir}/share/licenses/*")
    foreach(library IN LISTS libraries)
        get_filename_component(library_name "${library}" NAME)
        file(GLOB terms_files "${library}/*")
        foreach(file IN LISTS terms_files)
            get_filename_component(name "${file}" NAME)
            if(name STREQUAL "copyright")
                set(name debian-copyright.txt)
            endif()
            install(FILES "${file}" DESTINATION ${tacho_terms}/${library_name} RENAME "${name}")
        endforeach()
    endforeach()
    if(EXISTS "${dir}/.source")
        file(STRINGS "${dir}/.source" source LIMIT_COUNT 1)
        string(REPLACE " " ", Version " source "${source}")
        string(APPEND TACHO_MAIL_SOURCES "  Debian-Quellpaket ${source}\n")
    endif()
endforeach()
if(tacho_mail_prefixes)
    install(FILES /usr/share/doc/libz-mingw-w64/copyright DESTINATION ${tacho_terms}/zlib
            RENAME debian-copyright.txt)
    string(APPEND TACHO_MAIL_SOURCES "  Debian-Paket libz-mingw-w64 (zlib1.dll), aus dem Quellpaket libz-mingw-w64\n")
    configure_file("${PROJECT_SOURCE_DIR}/data/windows/Mail-Quelltexte.txt.in"
                   "${CMAKE_BINARY_DIR}/Mail-Quelltexte.txt" @ONLY)
    install(FILES "${CMAKE_BINARY_DIR}/Mail-Quelltexte.txt" DESTINATION ${tacho_terms} RENAME Mail-Bibliotheken.txt)
endif()

# The portable ZIP and the installer.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_VERBATIM_VARIABLES ON)
# A 64-bit installer: Debian's wine runs 64-bit programs only, and Windows 10 and 11 are 64-bit.
# The installer's foot names Tavix; CPack's own CPACK_NSIS_BRANDING_TEXT adds /TRIM, which
# makensis refuses on a build machine other than Windows.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nBrandingText \"Tavix\"")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tachoumbau)
# One key for every version, so that an installer finds the version before it and removes it first,
# file by file; Apps & features then lists one Tachoumbau.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tachoumbau)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Uninstalling also removes the vendor's key that the installer made, once it is empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX \"Software\\Tavix\\Tachoumbau\"
DeleteRegKey /ifempty SHCTX \"Software\\Tavix\"")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tachoumbau)
set(CPACK_NSIS_DISPLAY_NAME Tachoumbau)
set(CPACK_PACKAGE_EXECUTABLES tachoumbau Tachoumbau)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME tachoumbau.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/data/de.tavix.Tachoumbau.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "${TACHO_INFO_BASE_URL}")
set(CPACK_NSIS_CONTACT "${TACHO_ORDER_MAILBOX}")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The names Windows users know: Tachoumbau-1.0.0-Setup.exe, and the ZIP beside it.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackWindowsNames.cmake")
file(WRITE "${CPACK_PROJECT_CONFIG_FILE}" "if(CPACK_GENERATOR STREQUAL \"NSIS\")
    set(CPACK_PACKAGE_FILE_NAME \"Tachoumbau-\${CPACK_PACKAGE_VERSION}-Setup\")
else()
    set(CPACK_PACKAGE_FILE_NAME \"Tachoumbau-\${CPACK_PACKAGE_VERSION}-Windows-portabel\")
endif()
")
