# Qt's base modules for Windows, as small as the order window needs: Core, Gui, Widgets,
# PrintSupport (the order sheet), Test (the widget tests), the windows platform plugin and the
# windowsvista style. zlib, libpng, FreeType, HarfBuzz, PCRE2 and double-conversion come bundled
# with Qt's source; no OpenGL, D-Bus, SQL, network or XML. Qt's tools (moc, rcc, uic) are the
# build machine's own of the same version, from Debian's qt6-base-dev-tools.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=qt6-base
depends=()

build_recipe() {
    bash "$scripts/ensure-packages.sh" qt6-base-dev qt6-base-dev-tools
    local features=(
        # Modules and what would pull in libraries of the system.
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
        -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
        -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF -DFEATURE_glib=OFF
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
        # Debian's source drops the wintab header, and MinGW has none.
        -DFEATURE_tabletevent=OFF
        # qwindows.dll needs direct2d for its DirectWrite font database, but MinGW lacks the 1.1 API.
        -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
        # Debian's cross-build patch turns it on; it is for Android.
        -DFEATURE_androiddeployqt=OFF
    )
    cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        "${features[@]}"
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
    # The terms of what the DLLs carry, for the folders and installers that ship them: Qt's own,
    # those of the libraries bundled in its source, and Debian's record of both.
    local terms="$prefix/share/licenses/qtbase" licence
    mkdir -p "$terms/3rdparty"
    cp "$src"/LICENSES/*.txt "$terms/"
    cp "$src/debian/copyright" "$terms/debian-copyright"
    for licence in "$src"/src/3rdparty/*/{LICENSE,LICENCE,COPYING}*; do
        [ -f "$licence" ] || continue
        cp "$licence" "$terms/3rdparty/$(basename "$(dirname "$licence")")-$(basename "$licence")"
    done
}
