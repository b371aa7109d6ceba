# libffi, which GLib's GObject calls its signal handlers through.
# shellcheck shell=bash disable=SC2034,SC2154
source_package=libffi
depends=()

build_recipe() {
    (cd "$build" && "$src/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        --prefix="$prefix" --enable-shared --disable-static --disable-docs --disable-multi-os-directory >/dev/null)
    make -C "$build" -j"$jobs" >/dev/null
    make -C "$build" install >/dev/null
    # Debian's patch drops the folder from the .pc file, where the system's linker would look anyway.
    sed -i 's|^Libs: -lffi|Libs: -L${libdir} -lffi|' "$prefix/lib/pkgconfig/libffi.pc"
    mkdir -p "$prefix/share/licenses/libffi"
    cp "$src/LICENSE" "$src/debian/copyright" "$prefix/share/licenses/libffi/"
}
