#!/usr/bin/env bash
# Runs one Windows program under wine, headless and quiet. WINEPREFIX comes from the caller.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
exec wine "$@"
