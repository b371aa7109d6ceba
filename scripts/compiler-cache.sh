# Sourced by scripts/test.sh: the builds it configures compile through ccache, whose cache lies
# outside the clone, so that a run in a fresh clone compiles only what changed since the last run
# anywhere on the machine. ccache hashes the compiler, its options and the preprocessed source;
# a hit is the object that compiler would write. Root of the cache: TACHO_CCACHE_DIR, or
# ~/.cache/tachoumbau/ccache.
# shellcheck shell=bash

export CCACHE_DIR="${TACHO_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tachoumbau/ccache}"
# Paths below the clone are hashed relative to it, and the build folder's own name not at all,
# so that another clone's objects are found; their debug information names the folder they were
# first built in.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# The normal, sanitizer, fuzzer and Windows builds together need about a gigabyte.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-3G}"
# CMake takes these for the projects it configures anew (not for the libraries for Windows, which
# have their own cache and are built before this is sourced).
export CMAKE_C_COMPILER_LAUNCHER=ccache
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
mkdir -p "$CCACHE_DIR"
ccache --zero-stats >/dev/null
