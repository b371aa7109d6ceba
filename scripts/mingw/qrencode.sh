# libqrencode for Windows, for the order sheet's QR code: the library alone, as its own DLL (its
# LGPL-2.1 lets a user put another build in its place), without its command-line tool (which
# would need libpng). Built with the CMake files of Debian's source.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=qrencode
depends=()

build_recipe() {
    cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=ON \
        -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
    # Its CMake files install the DLL beside the import library; Windows' place for it is bin/.
    mkdir -p "$prefix/bin"
    mv "$prefix/lib/libqrencode.dll" "$prefix/bin/"
    local terms="$prefix/share/licenses/qrencode"
    mkdir -p "$terms"
    cp "$src/COPYING" "$terms/"
    # Debian's packaging is missing where the mirror serves only the upstream tarball; the note on
    # the source that ships with the DLL says which of the two was built.
    if [ -f "$src/debian/copyright" ]; then cp "$src/debian/copyright" "$terms/debian-copyright"; fi
}
