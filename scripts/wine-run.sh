#!/usr/bin/env bash
# Runs one Windows program under wine, quiet. WINEPREFIX comes from the caller, and so may
# WINEPATH (the folders of the DLLs of a build not yet deployed) and TACHO_WINE_DISPLAY (the X
# display for programs that open windows; without it there is none).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="${TACHO_WINE_DISPLAY:-}"
exec wine "$@"
