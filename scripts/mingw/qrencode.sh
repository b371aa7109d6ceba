# libqrencode for Windows, for the order sheet's QR code: the library alone, static, without its
# command-line tool (which would need libpng). Built with the CMake files of Debian's source.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=qrencode
depends=()

build_recipe() {
    cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
    local terms="$prefix/share/licenses/qrencode"
    mkdir -p "$terms"
    cp "$src/COPYING" "$terms/"
    cp "$src/debian/copyright" "$terms/debian-copyright"
}
