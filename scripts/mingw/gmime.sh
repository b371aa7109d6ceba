# GMime 3, which decodes the MIME mails; without crypto, IDN, introspection, Vala and documentation.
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
    (cd "$build" && PKG_CONFIG_LIBDIR="$pkgdirs" "$src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        CPPFLAGS="-I$iconv/include" LDFLAGS="-L$iconv/lib" ac_cv_have_iconv_detect_h=yes \
        --prefix="$prefix" --enable-shared --disable-static --disable-crypto --without-libidn \
        --disable-introspection --disable-vala --disable-gtk-doc >/dev/null)
    make -C "$build" -j"$jobs" >/dev/null
    make -C "$build" install >/dev/null
    mkdir -p "$prefix/share/licenses/gmime"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/gmime/"
}
