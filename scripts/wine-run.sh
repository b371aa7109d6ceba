#!/usr/bin/env bash
# Runs one Windows program under wine, quiet. WINEPREFIX comes from the caller, and so may
# WINEPATH (the folders of the DLLs of a build not yet deployed) and TACHO_WINE_DISPLAY (the X
# display for programs that open windows; without it there is none).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="${TACHO_WINE_DISPLAY:-}"
# A Qt program without a console of its own, as under wine, logs (and Qt Test reports) to the
# debugger, not to the standard streams that ctest reads; wine hands this on as QT_FORCE_STDERR_LOGGING.
export WINEQT_FORCE_STDERR_LOGGING=1
exec wine "$@"
