# libytnef, which reads Outlook's winmail.dat. Its whole library is one C file; compiled here
# directly, as its autotools build would, into a DLL with the import library and the .pc file.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=libytnef
depends=()

build_recipe() {
    mkdir -p "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/share/licenses/libytnef"
    # What its configure finds on every C compiler of today.
    printf '#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n#define HAVE_MEMSET 1\n' >"$build/config.h"
    x86_64-w64-mingw32-gcc-posix -O2 -shared -I"$build" -o "$prefix/bin/libytnef-0.dll" lib/ytnef.c \
        -Wl,--out-implib,"$prefix/lib/libytnef.dll.a"
    cp lib/ytnef.h lib/mapi.h lib/mapidefs.h lib/mapitags.h lib/tnef-types.h lib/tnef-errors.h "$prefix/include/"
    cat >"$prefix/lib/pkgconfig/libytnef.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: libytnef
Description: Yerase's TNEF Stream Reader library
Version: ${version%%-*}
Libs: -L\${libdir} -lytnef
Cflags: -I\${includedir}
PC
    cp COPYING debian/copyright "$prefix/share/licenses/libytnef/"
}
