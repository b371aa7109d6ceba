#!/usr/bin/env bash
# Builds a library for 64-bit Windows from Debian's own source package, with Debian's MinGW-w64
# cross compilers, into a cache outside the clone, and prints the folder it is installed in. A
# build already in the cache is reused. Nothing prebuilt is downloaded.
#
# Usage: scripts/mingw-build.sh RECIPE     (a recipe is scripts/mingw/RECIPE.sh)
#
# The cache folder is named RECIPE-VERSION-HASH: VERSION is the Debian source version, HASH covers
# the recipe, the toolchain file, the compiler's version and the recipes it builds on, so a change
# to any of them builds anew. Root of the cache: TACHO_MINGW_CACHE, or ~/.cache/tachoumbau/mingw.
#
# The source comes through apt with a state of its own (under the cache's apt/): deb-src entries
# derived from the machine's apt sources, its own package lists. The system's sources and lists
# stay untouched, and no mirror is named here. apt checks the downloaded files against the
# signed archive index; dpkg-source unpacks them and applies Debian's patches.
#
# A recipe is a bash file that sets
#   source_package   the Debian source package
#   depends          other recipes it builds on (their folders are in $dep_prefixes)
# and defines build_recipe, run in the unpacked source with $src, $build, $prefix, $jobs,
# $toolchain and $dep_prefixes set; it installs into $prefix.
set -euo pipefail

recipe="${1:?usage: scripts/mingw-build.sh RECIPE}"
scripts="$(cd "$(dirname "$0")" && pwd)"
recipe_file="$scripts/mingw/$recipe.sh"
[ -f "$recipe_file" ] || { echo "mingw-build: no recipe $recipe_file" >&2; exit 2; }
toolchain="$(cd "$scripts/../cmake" && pwd)/mingw-w64-x86_64.cmake"
cache="${TACHO_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tachoumbau/mingw}"
jobs="${TACHO_MINGW_JOBS:-$(nproc)}"
log() { echo "mingw-build[$recipe]: $*" >&2; }

# Messages go to stderr; stdout carries only the folder, for "$(scripts/mingw-build.sh qtbase)".
exec 3>&1 1>&2
# A library is kept whole in this cache; a compiler cache would only hold its objects once more.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

bash "$scripts/ensure-packages.sh" dpkg-dev g++-mingw-w64-x86-64-posix cmake ninja-build

mkdir -p "$cache"

# --- the recipe, and the recipes it builds on ----------------------------------------------------
source_package=
depends=()
# shellcheck source=/dev/null
source "$recipe_file"
[ -n "$source_package" ] || { log "the recipe sets no source_package"; exit 2; }
declare -F build_recipe >/dev/null || { log "the recipe defines no build_recipe"; exit 2; }
dep_prefixes=()
dep_keys=
for dep in "${depends[@]}"; do
    dep_prefix="$(bash "$0" "$dep")"
    dep_prefixes+=("$dep_prefix")
    dep_keys+="$(basename "$dep_prefix") "
done

# One run at a time builds a recipe; a second caller waits and then finds the result. Other
# recipes build meanwhile.
exec 9>"$cache/.lock-$recipe"
flock 9

# --- apt with a state of its own -----------------------------------------------------------------
# Shared by every recipe: one run at a time reads or changes it.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
exec 8>"$apt_dir/.lock"
flock 8
: >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    # The cache lies in the caller's home, which apt's download user cannot enter.
    -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1"
)

# Every "deb" entry of the machine's sources, as the "deb-src" entry of the same archive. Only
# files apt itself reads (*.list, *.sources) count.
derive_sources() {
    local etc=/etc/apt f
    {
        for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f"
        done
    } >"$apt_dir/sources.list.d/derived.list"
    for f in "$etc"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # deb822 stanzas: keep those whose Types name deb, with Types: deb-src.
        awk '
            function flush() { if (keep) printf "%s\n", stanza; stanza = ""; keep = 0 }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^Types:/ { keep = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); stanza = stanza "Types: deb-src\n"; next }
            { stanza = stanza $0 "\n" }
            END { flush() }
        ' "$f"
    done >"$apt_dir/sources.list.d/derived.sources"
}

apt_lists_fresh() {
    # Fresh for a day: a warm cache needs no network, and a new Debian revision is seen next day.
    [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 -print -quit)" ]
}

derive_sources
if ! apt_lists_fresh; then
    log "reading Debian's source package lists"
    if ! apt-get "${apt_options[@]}" -qq update; then
        [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -print -quit)" ] ||
            { log "apt-get update failed and no older lists exist"; exit 1; }
        log "apt-get update failed; using the lists read before"
    fi
fi

# --- the key --------------------------------------------------------------------------------------
# The versions apt knows of the source, newest first: the first is what apt-get source takes. An
# archive may list a version it cannot serve yet (a security update not yet on its mirror); then
# the next one is built.
mapfile -t versions < <(apt-cache "${apt_options[@]}" showsrc --only-source "$source_package" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -u | sort -r -V)
[ ${#versions[@]} -gt 0 ] || { log "no source package $source_package in the derived deb-src entries"; exit 1; }

hash="$({
    cat "$recipe_file" "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -1
    echo "$dep_keys"
} | sha256sum | cut -c1-12)"

# What the folder was built from, for the note on the sources that ships with the DLLs.
record_source() { echo "$source_package $1" >"$cache/$recipe-$1-$hash/.source"; }
reuse() {
    [ -f "$cache/$recipe-$1-$hash/.complete" ] || return 1
    [ -f "$cache/$recipe-$1-$hash/.source" ] || record_source "$1"
    log "reused $cache/$recipe-$1-$hash"
    echo "$cache/$recipe-$1-$hash" >&3
    exit 0
}
reuse "${versions[0]}" || true

# --- fetch, patch, build, install ---------------------------------------------------------------
# A mirror may serve a source's .dsc and upstream tarball but not Debian's packaging tarball. Then
# the upstream tarball is unpacked as it is, after its hash is checked against the .dsc (which apt
# checked against the signed index), and the build goes on without Debian's patches, saying so.
upstream_only() {
    local package=$1 version=$2 dsc="$1_${2#*:}.dsc" sum size name unpacked=
    [ -f "$dsc" ] || return 1
    while read -r sum size name; do
        [[ "$name" == *.debian.tar.* ]] && continue
        [ -f "$name" ] && [ "$(stat -c %s "$name")" = "$size" ] &&
            [ "$(sha256sum "$name" | cut -d' ' -f1)" = "$sum" ] || return 1
        [[ "$name" == *.orig.tar.* ]] || return 1
        mkdir -p "$package-upstream"
        tar -xf "$name" -C "$package-upstream" --strip-components=1
        unpacked=yes
    done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ //p' "$dsc")
    [ -n "$unpacked" ] || return 1
    log "Debian's packaging of $package $version could not be fetched: building its upstream tarball without Debian's patches"
}
# Holding the recipe's lock, no other build of it runs: what an interrupted one left is removed.
rm -rf "$cache"/.build-"$recipe"-*
work="$(mktemp -d "$cache/.build-$recipe-XXXXXX")"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
started=$(date +%s)
fetched=
for version in "${versions[@]}"; do
    reuse "$version" || true
    # dpkg-source -x (called by apt-get source) applies the patches of debian/patches.
    if (cd "$work" && { apt-get "${apt_options[@]}" -qq source --only-source "$source_package=$version" >/dev/null ||
        upstream_only "$source_package" "$version"; }); then
        fetched=yes
        break
    fi
    log "$source_package $version could not be fetched; trying the version before"
    find "$work" -mindepth 1 -delete
done
[ -n "$fetched" ] || { log "no version of $source_package could be fetched"; exit 1; }
# The source is here; other recipes may read and change apt's state while this one builds.
flock -u 8
prefix="$cache/$recipe-$version-$hash"
rm -rf "$prefix"
log "building $source_package $version into $prefix"
src="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
build="$work/build"
mkdir -p "$build"
(cd "$src" && build_recipe)
record_source "$version"
touch "$prefix/.complete"
log "built in $(($(date +%s) - started)) s"
echo "$prefix" >&3
