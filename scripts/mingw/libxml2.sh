# libxml2's HTML parser, which reads the text out of HTML mails (handed over as UTF-8 already, so
# without iconv); no compression, network, Python or programs.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=libxml2
depends=()

build_recipe() {
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF \
        -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF \
        -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF >/dev/null
    cmake --build "$build" --parallel "$jobs" >/dev/null
    cmake --install "$build" >/dev/null
    mkdir -p "$prefix/share/licenses/libxml2"
    cp "$src/Copyright" "$src/debian/copyright" "$prefix/share/licenses/libxml2/"
}
