# PCRE2's 8-bit library, for GLib's regular expressions.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=pcre2
depends=()

build_recipe() {
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
        -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
    mkdir -p "$prefix/share/licenses/pcre2"
    cp "$src/LICENCE" "$src/debian/copyright" "$prefix/share/licenses/pcre2/"
}
