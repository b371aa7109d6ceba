# GMime 3, which decodes the MIME mails; without crypto, IDN, introspection, Vala and documentation,
# and without debugging information, which none of the other libraries here carries either. Only
# the library is built: its two helper programs (gen-table, charset-map) are for its developers.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=gmime
depends=(iconv libffi pcre2 glib)

build_recipe() {
    bash "$scripts/ensure-packages.sh" autoconf automake libtool libz-mingw-w64-dev
    local iconv="${dep_prefixes[0]}" pkgdirs dep
    # GLib's .pc names the others, which pkg-config must find as well.
    pkgdirs=/usr/x86_64-w64-mingw32/lib/pkgconfig
    for dep in "${dep_prefixes[@]}"; do pkgdirs+=":$dep/lib/pkgconfig"; done
    # The library alone: no documentation (whose build needs gtk-doc), tests, examples or tools.
    sed -i -e '/^GTK_DOC_CHECK/d' -e '/^docs\/.*Makefile$/d' -e '/^examples\/Makefile$/d' \
        -e '/^tests\/Makefile$/d' -e '/^tools\/Makefile$/d' configure.ac
    sed -i -e 's/^SUBDIRS = .*/SUBDIRS = m4 build util gmime/' -e '/^SUBDIRS += /d' Makefile.am
    touch gtk-doc.make ChangeLog
    autoreconf -fi >/dev/null
    # The charset names win-iconv knows, which the configure test would run a program to find.
    cat >"$build/iconv-detect.h" <<'HEADER'
#define ICONV_ISO_INT_FORMAT "iso-%u-%u"
#define ICONV_ISO_STR_FORMAT "iso-%u-%s"
#define ICONV_SHIFT_JIS "shift_jis"
#define ICONV_10646 "UCS-4BE"
HEADER
    # What configure's header, function, type and size checks find for Windows with MinGW-w64 (read
    # off a configure that ran them); the sizes would each take a dozen test compiles in a cross build.
    local facts=(
        ac_cv_header_{inttypes_h,stdint_h,stdio_h,stdlib_h,string_h,strings_h,sys_param_h,sys_stat_h}=yes
        ac_cv_header_{sys_types_h,time_h,unistd_h,winsock2_h,getopt_h}=yes
        ac_cv_header_{dlfcn_h,netdb_h,poll_h,sys_mman_h}=no
        ac_cv_func_getpagesize=yes ac_cv_func_{getaddrinfo,getdomainname,gethostname,msync,munmap,poll,select}=no
        ac_cv_func_mmap_fixed_mapped=no
        ac_cv_type_{mode_t,off_t,size_t,ssize_t}=yes
        ac_cv_sizeof_{off_t,size_t,ssize_t,time_t}=8
        ac_cv_search_gethostbyname=no ac_cv_search_socket=no ac_cv_lib_socket_socket=no
    )
    (cd "$build" && PKG_CONFIG_LIBDIR="$pkgdirs" "$src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        CFLAGS=-O2 CPPFLAGS="-I$iconv/include" LDFLAGS="-L$iconv/lib" ac_cv_have_iconv_detect_h=yes "${facts[@]}" \
        --prefix="$prefix" --enable-shared --disable-static --disable-crypto --without-libidn \
        --disable-introspection --disable-vala --disable-gtk-doc --disable-dependency-tracking >/dev/null)
    make -C "$build/util" -j"$jobs" >/dev/null
    make -C "$build/gmime" -j"$jobs" libgmime-3.0.la >/dev/null
    make -C "$build/gmime" install-libLTLIBRARIES install-gmimeincludeHEADERS >/dev/null
    make -C "$build" install-pkgconfigDATA >/dev/null
    mkdir -p "$prefix/share/licenses/gmime"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/gmime/"
}
