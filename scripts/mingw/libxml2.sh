# libxml2's HTML parser, which reads the text out of HTML mails (handed over as UTF-8 already, so
# without iconv); no compression, network, Python or programs. Of the XML side only what the HTML
# parser is built on stays (the tree, SAX, the push parser, the DTD code, threads): XPath,
# XPointer, XInclude, C14N, catalogs, schemas, Schematron, regular expressions, patterns, the
# reader and writer APIs, DocBook, the debugging module and the deprecated API go, none of which
# an HTML parse calls.
#
# Configure runs none of libxml2's own checks: their results for this target are given (see
# xml2_checks).
# shellcheck shell=bash disable=SC2034,SC2154
source_package=libxml2
depends=()

# What those checks find for Windows with Debian's MinGW-w64, read off a configure that ran them
# all; config.h came out the same with these.
xml2_checks() {
    local name
    for name in HAVE_ATTRIBUTE_DESTRUCTOR HAVE_CTYPE_H HAVE_ERRNO_H HAVE_FCNTL_H HAVE_FLOAT_H HAVE_FPCLASS \
        HAVE_FPRINTF HAVE_FTIME HAVE_GETTIMEOFDAY HAVE_INTTYPES_H HAVE_ISASCII HAVE_LIMITS_H HAVE_LOCALTIME \
        HAVE_MALLOC_H HAVE_MATH_H HAVE_PRINTF HAVE_PTHREAD_H HAVE_PUTENV HAVE_RAND HAVE_SIGNAL_H HAVE_SNPRINTF \
        HAVE_SPRINTF HAVE_SRAND HAVE_SSCANF HAVE_STAT HAVE_STDARG_H HAVE_STDINT_H HAVE_STDLIB_H HAVE_STRFTIME \
        HAVE_STRINGS_H HAVE_STRING_H HAVE_SYS_STAT_H HAVE_SYS_TIMEB_H HAVE_SYS_TIME_H HAVE_SYS_TYPES_H \
        HAVE_TIME HAVE_TIME_H HAVE_UNISTD_H HAVE_VFPRINTF HAVE_VSNPRINTF HAVE_VSPRINTF VA_LIST_IS_ARRAY_TEST; do
        echo "set($name 1 CACHE INTERNAL \"\")"
    done
    for name in GETHOSTBYNAME_ARG_CAST_CONST HAVE_ARPA_INET_H HAVE_ARPA_NAMESER_H HAVE_BROKEN_SS_FAMILY \
        HAVE_CLASS HAVE_DLFCN_H HAVE_DLOPEN HAVE_DL_H HAVE_GETADDRINFO HAVE_LIBHISTORY HAVE_LIBREADLINE \
        HAVE_MMAP HAVE_MUNMAP HAVE_NETDB_H HAVE_NETINET_IN_H HAVE_POLL_H HAVE_RAND_R HAVE_RESOLV_H \
        HAVE_SHLLOAD HAVE_SS_FAMILY HAVE_SYS_MMAN_H HAVE_SYS_SELECT_H HAVE_SYS_SOCKET_H HAVE_VA_COPY \
        HAVE___VA_COPY SEND_ARG2_CAST_CONST XML_SOCKLEN_T_INT XML_SOCKLEN_T_SIZE_T XML_SOCKLEN_T_SOCKLEN_T; do
        echo "set($name \"\" CACHE INTERNAL \"\")"
    done
}

build_recipe() {
    local off=() module
    for module in ICONV ICU LZMA ZLIB PYTHON PROGRAMS TESTS HTTP FTP MODULES C14N CATALOG DEBUG DOCB LEGACY \
        PATTERN READER REGEXPS SCHEMAS SCHEMATRON WRITER XINCLUDE XPATH XPTR; do
        off+=("-DLIBXML2_WITH_$module=OFF")
    done
    xml2_checks >"$build/checks.cmake"
    cmake -C "$build/checks.cmake" -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON "${off[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs" >/dev/null
    cmake --install "$build" >/dev/null
    mkdir -p "$prefix/share/licenses/libxml2"
    cp "$src/Copyright" "$src/debian/copyright" "$prefix/share/licenses/libxml2/"
}
