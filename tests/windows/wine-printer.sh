# shellcheck shell=bash
# Sourced after scripts/wine-prefix.sh: wine_printer gives the prefix one printer, "Testdrucker",
# the default, on wine's PostScript driver with a small PPD, printing to a file (port FILE:).
# A fresh prefix has none, and wine takes printers otherwise only from a CUPS server; so no
# server runs and nothing reaches outside the prefix. Made as Windows' AddPrinter leaves it.
wine_printer() {
    local here spool reg
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    spool="$WINEPREFIX/drive_c/windows/system32/spool/drivers/x64/3"
    mkdir -p "$spool"
    cp "$here/testdrucker.ppd" "$spool/testdrucker.ppd"
    reg="$(mktemp --suffix=.reg)"
    cat >"$reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Environments\Windows x64\Drivers\Version-3\Wine PostScript Driver]
"Driver"="wineps.drv"
"Configuration File"="wineps.drv"
"Data File"="testdrucker.ppd"
"Version"=dword:00000003

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Print\Printers\Testdrucker]
"Name"="Testdrucker"
"Port"="FILE:"
"Printer Driver"="Wine PostScript Driver"
"Print Processor"="winprint"
"Datatype"="RAW"
"Attributes"=dword:00000040

[HKEY_CURRENT_USER\Software\Microsoft\Windows NT\CurrentVersion\Windows]
"device"="Testdrucker,wineps.drv,FILE:"

[HKEY_CURRENT_USER\Software\Microsoft\Windows NT\CurrentVersion\Devices]
"Testdrucker"="wineps.drv,FILE:"

[HKEY_CURRENT_USER\Software\Microsoft\Windows NT\CurrentVersion\PrinterPorts]
"Testdrucker"="wineps.drv,FILE:,15,45"
REG
    WINEDEBUG=-all DISPLAY='' wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
    rm -f "$reg"
}
