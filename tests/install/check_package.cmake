# Builds the Debian package with CPack and reads it back without installing it: its name,
# version, maintainer and German description, the dependencies that let it start on a desktop,
# and the files it installs under /usr. Skipped, saying so, without dpkg's tools or file(1),
# which CPack reads the programs with.
# Input: BUILD_DIR, CONFIG, CPACK, WORK_DIR, VERSION, MAN_PAGES (the programs with a manual page, comma-separated),
# MAIL_MODULE (the mail module's place under /usr, or empty).
foreach(tool dpkg-deb dpkg-shlibdeps file)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        message("skipped: ${tool} is not installed")
        return()
    endif()
endforeach()

string(REPLACE "," ";" MAN_PAGES "${MAN_PAGES}")
list(TRANSFORM MAN_PAGES REPLACE "(.+)" "./usr/share/man/man1/\\1.1.gz")
set(mail_module "")
set(mail_depends "")
if(MAIL_MODULE)
    # dpkg-shlibdeps reads the libraries the module needs, which no program of the package links.
    set(mail_module "./usr/${MAIL_MODULE}")
    set(mail_depends "Depends: [^\n]*libgmime-3.0")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -C "${CONFIG}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
file(GLOB packages "${WORK_DIR}/tachoumbau_${VERSION}_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one tachoumbau_${VERSION}_<arch>.deb in ${WORK_DIR}, found: ${packages}\n${output}")
endif()

execute_process(COMMAND "${found_dpkg-deb}" --field "${packages}" Package Version Maintainer Depends Description
                RESULT_VARIABLE result OUTPUT_VARIABLE fields ERROR_VARIABLE fields)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read the package:\n${fields}")
endif()
foreach(pattern "Package: tachoumbau\n" "Version: ${VERSION}\n" "Maintainer: Tavix <[^>\n]+@[^>\n]+>\n"
                "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*qt6-qpa-plugins" ${mail_depends}
                "Description: Bestellprogramm für den Tachoumbau bei Tavix\n" "\n [^\n]*Umbaukosten")
    if(NOT fields MATCHES "${pattern}")
        message(FATAL_ERROR "the package's control fields do not match '${pattern}':\n${fields}")
    endif()
endforeach()

execute_process(COMMAND "${found_dpkg-deb}" --contents "${packages}" RESULT_VARIABLE result OUTPUT_VARIABLE contents
                ERROR_VARIABLE contents)
foreach(file ./usr/bin/tachoumbau ./usr/bin/bestellcode ./usr/share/applications/de.tavix.Tachoumbau.desktop
             ./usr/share/icons/hicolor/scalable/apps/de.tavix.Tachoumbau.svg
             ./usr/share/icons/hicolor/48x48/apps/de.tavix.Tachoumbau.png
             ./usr/share/metainfo/de.tavix.Tachoumbau.metainfo.xml ./usr/share/doc/tachoumbau/copyright
             ./usr/share/doc/tachoumbau/changelog.gz ./usr/share/lintian/overrides/tachoumbau ${MAN_PAGES}
             ${mail_module})
    string(REPLACE "." "\\." pattern "${file}")
    if(NOT contents MATCHES " ${pattern}\n")
        message(FATAL_ERROR "the package lacks ${file}:\n${contents}")
    endif()
endforeach()
message(STATUS "${fields}")
