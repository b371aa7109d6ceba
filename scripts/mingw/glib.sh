# GLib, GObject and GIO, which GMime is built on; no tests, documentation or translations.
# Debian's source has no libintl for Windows (GNU gettext's runtime is not built for MinGW), so
# this links a stand-in that leaves every message untranslated: GLib's messages stay English, as
# they do in a Windows program that ships no translations. GLib's own iconv on Windows is the
# win-iconv it carries.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=glib2.0
depends=(libffi pcre2)

build_recipe() {
    bash "$scripts/ensure-packages.sh" meson libz-mingw-w64-dev python3
    # The stand-in sits where GLib's build looks for its proxy-libintl subproject, which it would
    # otherwise download.
    local intl="$src/subprojects/proxy-libintl" dep pkgdirs=()
    rm -f "$src/subprojects/proxy-libintl.wrap"
    mkdir -p "$intl"
    cat >"$intl/meson.build" <<'MESON'
project('proxy-libintl', 'c')
intl_dep = declare_dependency(link_with: static_library('intl', 'intl.c'), include_directories: '.')
MESON
    cat >"$intl/libintl.h" <<'HEADER'
#ifndef LIBINTL_H
#define LIBINTL_H
#include <locale.h>
/* Windows' C library has no such category; asked for the messages' locale, it names its own. */
#ifndef LC_MESSAGES
#define LC_MESSAGES LC_CTYPE
#endif
/* As GNU's: the translation of a format is checked as the format itself. */
#ifdef __cplusplus
extern "C" {
#endif
char *gettext(const char *msgid) __attribute__((format_arg(1)));
char *dgettext(const char *domain, const char *msgid) __attribute__((format_arg(2)));
char *dcgettext(const char *domain, const char *msgid, int category) __attribute__((format_arg(2)));
char *ngettext(const char *msgid, const char *plural, unsigned long n) __attribute__((format_arg(1), format_arg(2)));
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n) __attribute__((format_arg(2), format_arg(3)));
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category) __attribute__((format_arg(2), format_arg(3)));
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dirname);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
HEADER
    cat >"$intl/intl.c" <<'SOURCE'
#include <libintl.h>
char *gettext(const char *msgid) { return (char *)msgid; }
char *dgettext(const char *domain, const char *msgid) { (void)domain; return (char *)msgid; }
char *dcgettext(const char *domain, const char *msgid, int category) { (void)domain; (void)category; return (char *)msgid; }
char *ngettext(const char *msgid, const char *plural, unsigned long n) { return (char *)(n == 1 ? msgid : plural); }
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n) { (void)domain; return ngettext(msgid, plural, n); }
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n, int category) { (void)domain; (void)category; return ngettext(msgid, plural, n); }
char *textdomain(const char *domain) { return (char *)(domain ? domain : "messages"); }
char *bindtextdomain(const char *domain, const char *dirname) { (void)domain; return (char *)dirname; }
char *bind_textdomain_codeset(const char *domain, const char *codeset) { (void)domain; return (char *)codeset; }
SOURCE
    for dep in "${dep_prefixes[@]}"; do pkgdirs+=("'$dep/lib/pkgconfig'"); done
    pkgdirs+=("'/usr/x86_64-w64-mingw32/lib/pkgconfig'")
    cat >"$build/cross.ini" <<CROSS
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-ar'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = [$(IFS=,; echo "${pkgdirs[*]}")]

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
    meson setup "$build/meson" "$src" --cross-file "$build/cross.ini" --prefix "$prefix" \
        --buildtype release --wrap-mode nodownload -Ddefault_library=shared \
        -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false -Dgtk_doc=false \
        -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dsysprof=disabled -Dlibelf=disabled
    meson compile -C "$build/meson" -j "$jobs"
    meson install -C "$build/meson" --quiet
    mkdir -p "$prefix/share/licenses/glib"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/glib/"
}
