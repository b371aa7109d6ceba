# iconv for Windows, for GMime. Debian has neither GNU libiconv nor win-iconv as a source, but
# GLib's source carries win-iconv (glib/win_iconv.c, public domain), which maps iconv's calls onto
# Windows' own code-page conversions; GLib compiles it into itself, and this builds the same file
# as iconv.dll with the three-function header every iconv user includes.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=glib2.0
depends=()

build_recipe() {
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include" "$prefix/share/licenses/iconv"
    cat >"$prefix/include/iconv.h" <<'HEADER'
#ifndef ICONV_H
#define ICONV_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef void *iconv_t;
iconv_t iconv_open(const char *tocode, const char *fromcode);
int iconv_close(iconv_t cd);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
#ifdef __cplusplus
}
#endif
#endif
HEADER
    x86_64-w64-mingw32-gcc-posix -O2 -shared -o "$prefix/bin/iconv.dll" glib/win_iconv.c \
        -Wl,--out-implib,"$prefix/lib/libiconv.dll.a"
    sed -n '1,/\*\//p' glib/win_iconv.c >"$prefix/share/licenses/iconv/win_iconv.txt"
}
