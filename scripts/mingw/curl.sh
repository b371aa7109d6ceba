# libcurl for IMAP (and the HTTP it cannot do without), with Windows' own TLS (Schannel): a
# server's certificate is checked against the Windows certificate store, or against the file
# --cacert names. File names are UTF-8 (ENABLE_UNICODE), as the reader's are. No other protocol,
# compression, IDN or SSH; no CA bundle of the build machine is built in. Cookies, DNS over HTTPS,
# MIME forms and the option list (curl_easy_option_*) go too, the reader using none of them (the
# last two's functions stay, as curl's stubs).
#
# Configure runs almost none of curl's checks: their results for this target are given below (see
# curl_checks). The picky warnings go as well, each of which would cost a check, and so do the
# sources that compile to nothing here (see unused_sources), each of which would still cost the
# parsing of windows.h.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=curl
depends=()

# What curl's CMake checks find for Windows with Debian's MinGW-w64, as curl's own
# CMake/Platforms/WindowsCache.cmake gives a few of them: the answers of Windows' headers and of
# MinGW-w64's C runtime, the same on every build with this toolchain. Read off a configure that ran
# every check; curl_config.h came out byte for byte the same with these. HAVE_WIN32_WINNT is left
# to its check, whose output curl reads.
curl_checks() {
    local name
    for name in ATOMIC BASENAME BOOL_T CLOCK_GETTIME_MONOTONIC FILE_OFFSET_BITS FREEADDRINFO FTRUNCATE \
        GETADDRINFO GETPEERNAME GETSOCKNAME INET_NTOP INET_PTON IOCTLSOCKET IOCTLSOCKET_FIONBIO LIBGEN_H \
        LIBWINMM LIBWS2_32 LOCALE_H RECV SEND SETLOCALE SETMODE SNPRINTF STDATOMIC_H STDBOOL_H STDDEF_H \
        STRCASECMP STRTOK_R STRTOLL STRUCT_TIMEVAL UNISTD_H VARIADIC_MACROS_C99 VARIADIC_MACROS_GCC \
        WINCRYPT_H WINDOWS_H WINSOCK2_H WS2TCPIP_H _STRTOI64; do
        echo "set(HAVE_$name 1 CACHE INTERNAL \"\")"
    done
    for name in ALARM ARPA_TFTP_H BUILTIN_AVAILABLE FCHMOD FCNTL_O_NONBLOCK FSETXATTR GETPPID GETPWUID_R \
        GETRLIMIT GLIBC_STRERROR_R IDN2_H IFADDRS_H IF_NAMETOINDEX IOCTLSOCKET_CAMEL \
        IOCTLSOCKET_CAMEL_FIONBIO IOCTL_FIONBIO IOCTL_SIOCGIFADDR LINUX_TCP_H MACH_ABSOLUTE_TIME \
        MINGW_ORIGINAL MSG_NOSIGNAL NETINET_TCP_H PIPE POLL_H POSIX_STRERROR_R SENDMSG SETRLIMIT \
        SETSOCKOPT_SO_NONBLOCK SIGINTERRUPT SOCKETPAIR SSL_H STRERROR_R STROPTS_H SYS_FILIO_H SYS_IOCTL_H \
        SYS_RESOURCE_H SYS_UN_H SYS_UTSNAME_H SYS_XATTR_H UTIMES; do
        echo "set(HAVE_$name \"\" CACHE INTERNAL \"\")"
    done
    for name in ADDRESS_FAMILY SA_FAMILY_T; do
        echo "set(HAVE_SIZEOF_$name FALSE CACHE INTERNAL \"\")"
        echo "set(SIZEOF_$name \"\" CACHE INTERNAL \"\")"
    done
    for name in CURL_OFF_T=8 INT=4 LONG=4 LONG_LONG=8 OFF_T=8 SIZE_T=8 SSIZE_T=8 \
        STRUCT_SOCKADDR_STORAGE=128 TIME_T=8 __INT64=8; do
        echo "set(HAVE_SIZEOF_${name%=*} TRUE CACHE INTERNAL \"\")"
        echo "set(SIZEOF_${name%=*} ${name#*=} CACHE INTERNAL \"\")"
    done
}

# Sources that compile to nothing with the options here (their objects define no symbol): the
# protocols and features left out, the other TLS, SSH and QUIC backends, c-ares, hyper, GSS-API,
# RTMP and PSL, winbind's NTLM, the debug allocator, AmigaOS, the IPv4-only and synchronous
# resolvers, and what Windows has itself (inet_ntop, inet_pton, strtok_r). Were one of them needed,
# the link would fail; the DLL exports the same functions as with them.
unused_sources=(
    altsvc.c amigaos.c asyn-ares.c c-hyper.c cookie.c curl_fnmatch.c curl_gssapi.c curl_ntlm_wb.c
    curl_path.c curl_range.c curl_rtmp.c dict.c doh.c file.c fileinfo.c fopen.c ftp.c ftplistparser.c
    gopher.c h2h3.c hostip4.c hostsyn.c hsts.c inet_ntop.c inet_pton.c krb5.c ldap.c memdebug.c mqtt.c
    openldap.c pop3.c psl.c rtsp.c smb.c smtp.c socks_gssapi.c strtok.c telnet.c tftp.c wildcard.c
    vauth/gsasl.c vauth/krb5_gssapi.c vauth/ntlm.c vauth/spnego_gssapi.c
    vquic/curl_msh3.c vquic/curl_ngtcp2.c vquic/curl_quiche.c
    vssh/libssh.c vssh/libssh2.c vssh/wolfssh.c
    vtls/bearssl.c vtls/gskit.c vtls/gtls.c vtls/mbedtls.c vtls/mbedtls_threadlock.c vtls/nss.c
    vtls/openssl.c vtls/rustls.c vtls/sectransp.c vtls/wolfssl.c
)

build_recipe() {
    local off=() feature
    # HTTP stays: Debian's patched source needs a function of it for IMAP too (pingpong.c). Its
    # Alt-Svc and HSTS caches go.
    for feature in DICT FILE FTP GOPHER LDAP LDAPS MQTT POP3 RTSP SMB SMTP TELNET TFTP ALTSVC HSTS \
        COOKIES DOH MIME GETOPTIONS; do
        off+=("-DCURL_DISABLE_$feature=ON")
    done
    curl_checks >"$build/checks.cmake"
    sed -i "s|^include(\${CMAKE_CURRENT_BINARY_DIR}/Makefile.inc.cmake)\$|&\nlist(REMOVE_ITEM CSOURCES ${unused_sources[*]})|" \
        lib/CMakeLists.txt
    grep -q '^list(REMOVE_ITEM CSOURCES' lib/CMakeLists.txt || { echo "curl: lib/CMakeLists.txt has changed" >&2; return 1; }
    cmake -C "$build/checks.cmake" -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
        -DENABLE_UNICODE=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DPICKY_COMPILER=OFF \
        -DUSE_LIBIDN2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF \
        -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF \
        "${off[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs" >"$build/log" || { tail -40 "$build/log"; return 1; }
    cmake --install "$build" >/dev/null
    mkdir -p "$prefix/share/licenses/curl"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/curl/"
}
