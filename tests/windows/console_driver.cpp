// Runs a console program in a console of its own, as cmd.exe gives it one, and plays a person at
// it: waits until the console shows PROMPT, types TYPED and Enter as key presses, and once the
// program has ended prints what the console shows, as UTF-8, on its own standard output (a file
// or pipe). Wine gives a program started from a shell pipes and no console; this gives it one,
// without a window, so that wine's console host needs no display.
// Exit status: the program's, or 100 when the run could not be made.
// Usage: tacho_console_driver.exe PROMPT TYPED PROGRAM [ARGUMENT ...]

#include "reader/text/wide.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One argument as CommandLineToArgvW reads it back.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

// The console's lines down to the cursor, trailing blanks cut; read at once, since every read is a
// round trip to the console host.
std::wstring screenOf(HANDLE screen)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen, &info))
        return L"";
    const auto width = static_cast<std::size_t>(info.dwSize.X);
    std::wstring cells(width * static_cast<std::size_t>(info.dwCursorPosition.Y + 1), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0}, &read);
    cells.resize(read);
    std::wstring all;
    for (std::size_t at = 0; at < cells.size(); at += width) {
        std::wstring line = cells.substr(at, width);
        line.erase(line.find_last_not_of(L' ') + 1);
        all += line + L"\n";
    }
    return all;
}

void press(HANDLE input, wchar_t c, WORD key)
{
    INPUT_RECORD records[2] = {};
    for (int i = 0; i < 2; ++i) {
        records[i].EventType = KEY_EVENT;
        records[i].Event.KeyEvent.bKeyDown = i == 0;
        records[i].Event.KeyEvent.wRepeatCount = 1;
        records[i].Event.KeyEvent.wVirtualKeyCode = key;
        records[i].Event.KeyEvent.uChar.UnicodeChar = c;
    }
    DWORD written = 0;
    WriteConsoleInputW(input, records, 2, &written);
}

int fail(const char* what)
{
    std::fprintf(stderr, "console driver: %s (error %lu)\n", what, GetLastError());
    return 100;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tacho_console_driver.exe PROMPT TYPED PROGRAM [ARGUMENT ...]\n");
        return 100;
    }
    // As the screen is read: without the blanks after it.
    std::wstring prompt = argv[1];
    prompt.erase(prompt.find_last_not_of(L' ') + 1);
    const std::wstring typed = argv[2];
    std::wstring command;
    for (int i = 3; i < argc; ++i)
        command += (command.empty() ? L"" : L" ") + quoted(argv[i]);

    // The output stays this program's file or pipe; the console is the program's alone.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &start, &process))
        return fail("the program does not start");
    bool attached = false;
    for (int i = 0; i < 600 && !(attached = AttachConsole(process.dwProcessId)); ++i)
        Sleep(50);
    if (!attached)
        return fail("its console cannot be reached");
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE)
        return fail("its console cannot be opened");
    // Room for all the program writes, so that no line wraps and nothing scrolls out of the buffer.
    SetConsoleScreenBufferSize(screen, COORD{300, 3000});

    bool asked = prompt.empty();
    for (int i = 0; i < 1200 && !asked; ++i) {
        asked = screenOf(screen).find(prompt) != std::wstring::npos;
        if (!asked && WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
    }
    if (asked && !typed.empty()) {
        for (wchar_t c : typed)
            press(input, c, 0);
        press(input, L'\r', VK_RETURN);
    }
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 101);
        WaitForSingleObject(process.hProcess, 10000);
    }
    DWORD status = 100;
    GetExitCodeProcess(process.hProcess, &status);
    const std::string shown = reader::fromWide(screenOf(screen));
    DWORD written = 0;
    WriteFile(out, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
    if (!asked)
        std::fprintf(stderr, "console driver: the console never showed the prompt\n");
    return static_cast<int>(status);
}
