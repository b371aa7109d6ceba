# GLib, GObject and GIO, which GMime is built on (with GThread, which GMime's configure asks for,
# and GModule, which GIO links): the libraries alone, with their headers and .pc files. No tests,
# documentation or translations, and none of GLib's programs (gio, gdbus, gsettings, the resource
# and schema compilers, the gspawn helpers), nor its fuzzers: nothing the reader's build or its
# folder uses.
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
    local have=() lacks=() name
    for dep in "${dep_prefixes[@]}"; do pkgdirs+=("'$dep/lib/pkgconfig'"); done
    # What meson's cc.has_function finds for this target, Windows with Debian's MinGW-w64 (read off
    # a configure that ran every check); a cross file may give these, and then meson links no test
    # program for them. Its other checks have no such entry and run.
    for name in _aligned_malloc if_indextoname if_nametoindex mbrtowc snprintf strcasecmp strncasecmp \
        strnlen vasprintf vsnprintf wcrtomb wcslen wcsnlen; do
        have+=("has_function_$name = true")
    done
    for name in close_range endmntent endservent epoll_create fallocate fchmod fchown fdwalk fsync getauxval \
        getc_unlocked getfsstat getgrgid_r getmntent_r getpwuid_r getresuid getvfsstat gmtime_r hasmntopt \
        inotify_init1 issetugid kevent kqueue lchmod lchown link localtime_r lstat memalign mmap newlocale \
        pipe2 poll posix_spawn prlimit readlink recvmmsg sendmmsg setenv setmntent splice strerror_r \
        strlcpy strsignal strtod_l strtoll_l strtoull_l symlink sysctlbyname timegm unsetenv uselocale \
        utimensat utimes valloc; do
        lacks+=("has_function_$name = false")
    done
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
$(printf '%s\n' "${have[@]}" "${lacks[@]}")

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
    local libraries=(glib-2.0 gobject-2.0 gthread-2.0 gmodule-2.0 gio-2.0) library
    meson compile -C "$build/meson" -j "$jobs" "${libraries[@]/%/:shared_library}"
    # The headers, import libraries and .pc files; the DLLs by hand, as their tag is the programs'.
    meson install -C "$build/meson" --quiet --no-rebuild --tags devel
    mkdir -p "$prefix/bin"
    for library in "${libraries[@]}"; do
        cp "$build/meson/${library%-2.0}/lib$library-0.dll" "$prefix/bin/"
    done
    mkdir -p "$prefix/share/licenses/glib"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/glib/"
}
