"""The Windows folder of the program, as installed or unpacked, checked as Windows' loader and
Explorer read it (with Debian's python3-pefile):
- every DLL a program or plugin imports is in the folder or one of Windows' own (in SYSTEM32),
  and every DLL in the folder is imported by something there: exactly what the program loads;
- Qt's platform and style plugins are where Qt looks for them;
- tachoumbau.exe is a GUI program with the icon, bestellcode.exe a console program, both with
  version information and the manifest that makes UTF-8 their code page;
- the terms of everything that ships are there: the program's, Qt's LGPL-3 with the GPL-3 and the
  note where its source is, the GCC runtime library exception, winpthreads', libqrencode's LGPL-2.1
  with the note on its Debian source, and those of bestellcode.exe's mail libraries with the note on their Debian sources.
Usage: check_folder.py FOLDER SYSTEM32 [VERSION]
"""

import sys
from pathlib import Path

import pefile

folder, system32 = Path(sys.argv[1]), Path(sys.argv[2])
version = sys.argv[3] if len(sys.argv) > 3 else "1.0.0"
faults = []


def lower_names(directory):
    return {p.name.lower(): p for p in directory.iterdir()} if directory.is_dir() else {}


beside = lower_names(folder)
windows_own = lower_names(system32)


def imports(pe):
    names = []
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []) + getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", []):
        names.append(entry.dll.decode().lower())
    return names


plugins = [folder / "platforms" / "qwindows.dll", folder / "styles" / "qwindowsvistastyle.dll"]
for plugin in plugins:
    if not plugin.is_file():
        faults.append(f"{plugin.relative_to(folder)} is missing")
roots = [p for p in folder.glob("*.exe") if p.name.lower() != "uninstall.exe"] + [p for p in plugins if p.is_file()]

loaded, queue = set(), list(roots)
while queue:
    path = queue.pop()
    for name in imports(pefile.PE(str(path), fast_load=False)):
        if name in beside:
            if name not in loaded:
                loaded.add(name)
                queue.append(beside[name])
        elif name not in windows_own and not name.startswith(("api-ms-", "ext-ms-")):
            faults.append(f"{path.name} imports {name}, which is neither in the folder nor Windows' own")
for name, path in beside.items():
    if name.endswith(".dll") and name not in loaded:
        faults.append(f"{path.name} is in the folder but nothing loads it")
mail_dlls = ("libglib-2.0-0.dll", "libgobject-2.0-0.dll", "libgio-2.0-0.dll", "libgmime-3.0-0.dll",
             "libxml2.dll", "libytnef-0.dll", "libcurl.dll", "iconv.dll", "zlib1.dll", "libffi-8.dll")
for name in ("qt6core.dll", "qt6gui.dll", "qt6widgets.dll", "qt6printsupport.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
             "libwinpthread-1.dll", "libqrencode.dll") + mail_dlls:
    if name not in loaded:
        faults.append(f"{name} is not loaded: the program was not built as expected")


def strings(pe):
    found = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                found.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return found


def resources(pe):
    return pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []


for program, subsystem, description in (("tachoumbau.exe", 2, "Tachoumbau"), ("bestellcode.exe", 3, "bestellcode")):
    path = folder / program
    if not path.is_file():
        faults.append(f"{program} is missing")
        continue
    pe = pefile.PE(str(path))
    if pe.OPTIONAL_HEADER.Subsystem != subsystem:
        faults.append(f"{program} has subsystem {pe.OPTIONAL_HEADER.Subsystem}, not {subsystem}")
    info = strings(pe)
    expected = {"CompanyName": "Tavix", "ProductName": "Tachoumbau", "FileVersion": version,
                "ProductVersion": version, "OriginalFilename": program}
    for key, value in expected.items():
        if info.get(key) != value:
            faults.append(f"{program}: {key} is {info.get(key)!r}, not {value!r}")
    if not info.get("FileDescription", "").startswith(description):
        faults.append(f"{program}: FileDescription {info.get('FileDescription')!r}")
    ids = {kind.id for kind in resources(pe)}
    if program == "tachoumbau.exe" and pefile.RESOURCE_TYPE["RT_GROUP_ICON"] not in ids:
        faults.append(f"{program} carries no icon")
    manifest = b""
    for kind in resources(pe):
        if kind.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            manifest = pe.get_data(data.OffsetToData, data.Size)
    if b"<activeCodePage" not in manifest or b">UTF-8</activeCodePage>" not in manifest:
        faults.append(f"{program}: no manifest with UTF-8 as the code page")

terms = folder / "Lizenzen"
needed = {
    "Tachoumbau.txt": "Tavix",
    "Qt/LGPL-3.0-only.txt": "GNU LESSER GENERAL PUBLIC LICENSE",
    "Qt/GPL-3.0-only.txt": "GNU GENERAL PUBLIC LICENSE",
    "Qt/Qt-Quelltext.txt": "Debian-Quellpaket qt6-base",
    "Qt/debian-copyright": "Files:",
    "GCC-Laufzeit/copyright.txt": "GCC RUNTIME LIBRARY EXCEPTION",
    "GCC-Laufzeit/GPL-3.txt": "GNU GENERAL PUBLIC LICENSE",
    "winpthreads/copyright.txt": "winpthreads",
    "libqrencode/LGPL-2.1.txt": "GNU LESSER GENERAL PUBLIC LICENSE",
    "libqrencode/libqrencode-Quelltext.txt": "Debian-Quellpaket qrencode, Version ",
    "Mail-Bibliotheken.txt": "Debian-Quellpaket gmime",
    "glib/COPYING": "GNU LESSER GENERAL PUBLIC LICENSE",
    "gmime/COPYING": "GNU LESSER GENERAL PUBLIC LICENSE",
    "libytnef/COPYING": "GNU GENERAL PUBLIC LICENSE",
    "libxml2/Copyright": "Daniel Veillard",
    "libxml2/debian-copyright.txt": "Files:",
    "curl/COPYING": "COPYRIGHT AND PERMISSION NOTICE",
    "libffi/LICENSE": "Permission is hereby granted",
    "pcre2/LICENCE": "PCRE2",
    "iconv/win_iconv.txt": "public domain",
    "zlib/debian-copyright.txt": "zlib",
}
for name, text in needed.items():
    path = terms / name
    if not path.is_file() or text not in path.read_text(encoding="utf-8", errors="replace"):
        faults.append(f"Lizenzen/{name} is missing or does not say {text!r}")

for path in folder.rglob("*"):
    relative = path.relative_to(folder)
    if path.is_file() and relative.parts[0] != "Lizenzen" and path.suffix.lower() not in (".exe", ".dll"):
        faults.append(f"{relative} does not belong in the folder")

if faults:
    print("\n".join("FAILED: " + fault for fault in faults))
    sys.exit(1)
print(f"{folder}: {len(loaded)} DLLs beside the programs, each loaded; {len(needed)} licence texts")
