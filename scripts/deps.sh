#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: scripts/deps.sh [run|test]
set -euo pipefail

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
if [ "${1:-run}" = test ]; then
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
fi

bash "$(dirname "$0")/ensure-packages.sh" "${packages[@]}"
