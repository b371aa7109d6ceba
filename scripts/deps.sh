#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/deps.sh [run|test|fuzz|windows]
#   run      what the order window and bestellcode are built with
#   test     that, and everything scripts/test.sh needs: its stages run side by side, so all is
#            installed before the first, and no two installs meet
#   fuzz     what scripts/fuzz.sh builds with
#   windows  what the Windows build, its libraries and its tests under wine need
set -euo pipefail
mode="${1:-run}"

# The fuzzer: clang with its fuzzer and sanitizer runtimes, and the reader's libraries.
fuzz_packages=(cmake make pkg-config clang-14 libclang-rt-14-dev libgmime-3.0-dev libxml2-dev nlohmann-json3-dev
    libytnef0-dev libcurl4-openssl-dev)
# The Windows side: MinGW-w64, what the libraries for Windows are built with from Debian's
# sources (scripts/mingw/), wine (wine64 alone brings no "wine" command: that comes with the
# package it only recommends) and fonts-wine, the fonts a Windows has, NSIS for the installer, an
# X server and the tools the tests under wine use, and Dovecot for the IMAP test.
windows_packages=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix googletest nlohmann-json3-dev wine64 wine
    fonts-wine libz-mingw-w64-dev meson autoconf automake libtool python3 qt6-base-dev qt6-base-dev-tools
    dovecot-imapd openssl nsis xvfb xauth x11-xkb-utils xdotool xclip imagemagick python3-pefile)
case "$mode" in
    fuzz) exec bash "$(dirname "$0")/ensure-packages.sh" "${fuzz_packages[@]}" ;;
    windows) exec bash "$(dirname "$0")/ensure-packages.sh" "${windows_packages[@]}" ;;
    run | test) ;;
    *) echo "usage: scripts/deps.sh [run|test|fuzz|windows]" >&2; exit 2 ;;
esac

packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev fonts-liberation libgmime-3.0-dev libxml2-dev)
# Outlook's winmail.dat, in which a mail written in Rich Text arrives, is read with libytnef.
packages+=(libytnef0-dev)
# bestellcode reads a mailbox over IMAP with libcurl.
packages+=(libcurl4-openssl-dev)
# The reader writes its JSON string literals with nlohmann-json (headers only, also for the
# Windows build).
packages+=(nlohmann-json3-dev)
# The order sheet carries the order code as a QR code (libqrencode); bestellcode reads it back from
# a scanned sheet (PNG with libpng, JPEG with libjpeg) with zbar, and from a PDF's pages rendered by
# poppler.
packages+=(libqrencode-dev libzbar-dev libpoppler-cpp-dev libpng-dev libjpeg-dev)
if [ "$mode" = test ]; then
    # The install checks: the desktop validators, and what CPack builds a Debian package with.
    packages+=(xvfb xauth xclip imagemagick appstream desktop-file-utils dpkg-dev file)
    # The package as Debian checks it (lintian); its manual pages, made from --help by help2man
    # in a German locale built from the sources in locales, and rendered by man.
    packages+=(lintian help2man locales man-db groff-base)
    # Python reads the reader's order lists back.
    packages+=(python3)
    # Every C++ file is checked against .clang-format.
    packages+=(clang-format git)
    # The test builds: Ninja, a compiler cache kept between runs, and lld, which links the
    # sanitizer build's programs in a third of the time.
    packages+=(ninja-build ccache lld)
    # The screen-reader test: Orca on its own accessibility bus, in a D-Bus session of its own.
    packages+=(orca at-spi2-core dbus xdotool)
    # The IMAP tests start a real Dovecot on 127.0.0.1, with a certificate made by openssl.
    packages+=(dovecot-imapd openssl)
    # The order sheet is checked by tools of its own: pdftotext and pdftoppm read the PDF, zbarimg
    # decodes its QR code.
    packages+=(poppler-utils zbar-tools)
    packages+=("${fuzz_packages[@]}" "${windows_packages[@]}")
fi

bash "$(dirname "$0")/ensure-packages.sh" "${packages[@]}"
