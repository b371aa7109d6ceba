#pragma once

// What tachoumbau's command line asks for. It is read before Qt starts, so that --help, --version
// and a wrong call are answered without a display. Qt's own options (-platform, -style, ...) are
// let through: QApplication takes them out of argv itself. One more argument names a file whose
// order the window opens. No Qt here.

#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr int kExitWrongCall = 2;

struct StartOptions {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    std::string error; // German; set for Refuse
    std::string file;  // the order to open in the window; empty for none
};

// The arguments after the program's name. The first option that decides (help, version, or a
// wrong one) wins, as with GNU programs.
StartOptions parseStartOptions(const std::vector<std::string_view>& arguments);

std::string startHelp();

// Prints the help, the version or the error with the usage, and returns the exit status; only
// for an action other than OpenWindow.
int answerWithoutWindow(const StartOptions& options);

} // namespace app
