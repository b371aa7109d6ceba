# Sourced: makes a fresh wine prefix of its own in a temporary folder and exports WINEPREFIX.
# Its desktop is a virtual one, drawn by wine as Windows draws its own (title bars, frames); set
# its size with wine_desktop WIDTHxHEIGHT. wine_prefix_end stops the prefix's wine processes and
# removes it.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX
WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= wineboot -i >/dev/null 2>&1 || true
# A Windows has its fonts in C:\Windows\Fonts (Tahoma, "MS Sans Serif", Marlett for the title
# bars); a new prefix has none of wine's own there, so programs fell back on odd ones.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

wine_desktop() {
    WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
    WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f >/dev/null
    # The desktop takes its size when it is made again; it stays while the prefix's services run.
    wine_server_ended
}

# Ends the prefix's wine server and waits until it is gone: a program started while it is still
# going down, or a new prefix that gets the removed one's inode (and so its server's socket),
# would talk to a dying server ("wine client error").
wine_server_ended() {
    { wineserver -k; wineserver -w; } </dev/null >/dev/null 2>&1 || true
}

# The wine server and the services that the first program of a prefix starts inherit that
# program's standard streams and hold them while other programs run: a test runner reading a
# finished test's output to its end then waits on them. For programs run side by side they are
# started here with none of those streams; wine_desktop and wine_prefix_end end them.
wine_services_detached() {
    wine_server_ended
    wineserver -p </dev/null >/dev/null 2>&1
    WINEDEBUG=-all DISPLAY= wineboot </dev/null >/dev/null 2>&1 || true
}

wine_prefix_end() {
    wine_server_ended
    rm -rf "$WINEPREFIX"
}
