#!/usr/bin/env bash
# Builds (or finds in the cache) the reader's mail libraries for Windows, each with
# scripts/mingw-build.sh, and prints their folders separated by ";", for CMAKE_PREFIX_PATH.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
prefixes=()
for recipe in iconv libffi pcre2 glib gmime libxml2 libytnef curl; do
    prefixes+=("$(bash "$scripts/mingw-build.sh" "$recipe")")
done
(IFS=';'; echo "${prefixes[*]}")
