# libcurl for IMAP (and the HTTP it cannot do without), with Windows' own TLS (Schannel): a
# server's certificate is checked against the Windows certificate store, or against the file
# --cacert names. File names are UTF-8 (ENABLE_UNICODE), as the reader's are. No other protocol,
# compression, IDN or SSH; no CA bundle of the build machine is built in.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=curl
depends=()

build_recipe() {
    local off=() protocol
    # HTTP stays: Debian's patched source needs a function of it for IMAP too (pingpong.c). Its
    # Alt-Svc and HSTS caches go.
    for protocol in DICT FILE FTP GOPHER LDAP LDAPS MQTT POP3 RTSP SMB SMTP TELNET TFTP ALTSVC HSTS; do
        off+=("-DCURL_DISABLE_$protocol=ON")
    done
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
        -DENABLE_UNICODE=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
        -DUSE_LIBIDN2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF \
        -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DENABLE_MANUAL=OFF \
        "${off[@]}" >/dev/null
    cmake --build "$build" --parallel "$jobs" >"$build/log" || { tail -40 "$build/log"; return 1; }
    cmake --install "$build" >/dev/null
    mkdir -p "$prefix/share/licenses/curl"
    cp "$src/COPYING" "$src/debian/copyright" "$prefix/share/licenses/curl/"
}
