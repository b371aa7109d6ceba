/*
 * Reads the arguments after the program name in one pass into a StartOptions. Help or version
 * returns at once. A Qt option is skipped, together with its value if it takes one. An unknown
 * option or a second file is refused, and the one remaining argument becomes the file.
 * answerWithoutWindow prints for the actions that need no window and gives the exit status.
 */
#include "app/startoptions.h"

#include "shopsettings.h"
#include "tachoversion.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Qt's own options, as QGuiApplication, QApplication and the X11 platform plugin read them,
// without their dash: those followed by a value, those standing alone, and those with "=value".
constexpr std::string_view kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                    "platformtheme",   "plugin",
                                                    "qwindowgeometry", "qwindowicon",
                                                    "qwindowtitle",    "geometry",
                                                    "title",           "icon",
                                                    "display",         "name",
                                                    "visual",          "session",
                                                    "style",           "stylesheet",
                                                    "qmljsdebugger"};
// Qt options that stand alone, compared whole, so "-reverse=1" matches nothing here and is
// refused.
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};
// Matched by prefix: "-style=Fusion" passes as one argument and takes nothing after it.
constexpr std::string_view kQtOptionsJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

// Printed after a refusal as well as at the head of the help.
constexpr std::string_view kUsage = "Aufruf: tachoumbau [QT-OPTION ...] [DATEI]\n"
                                    "  oder: tachoumbau --help | --version\n";

// Exact match against a fixed array whose length comes from the array reference itself.
template <std::size_t N> bool isOneOf(std::string_view name, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Prefixes the program name; the file stays empty.
StartOptions refuse(std::string error)
{
    return {StartOptions::Action::Refuse, "tachoumbau: " + std::move(error), {}};
}

} // namespace

StartOptions parseStartOptions(const std::vector<std::string_view>& arguments)
{
    // Cleared by "--": from then on every argument, even "-h" or "-x", counts as the file.
    bool options = true;
    std::string file;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // Returns at once, so with "--help -x" the help wins, while with "-x --help" the refusal
        // does.
        if (options && (argument == "--help" || argument == "-h"))
            return {StartOptions::Action::ShowHelp, {}, {}};
        if (options && argument == "--version")
            return {StartOptions::Action::ShowVersion, {}, {}};
        // A lone "-" is no option and falls through as the file's name.
        if (options && argument.size() > 1 && argument.starts_with('-')) {
            // Qt takes its options with one dash or two.
            std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
            // Checked before the value options, so "style=Fusion" stands alone and never consumes
            // the next argument.
            if (isOneOf(name, kQtFlags) ||
                std::any_of(std::begin(kQtOptionsJoined), std::end(kQtOptionsJoined),
                            [name](std::string_view joined) { return name.starts_with(joined); }))
                continue;
            if (isOneOf(name, kQtOptionsWithValue)) {
                // A trailing "-platform" with nothing after it is refused.
                if (i + 1 == arguments.size())
                    return refuse("die Qt-Option „" + std::string(argument) + "“ braucht einen Wert.");
                // Skips the value unread, so in "-style -h" the "-h" is the style, not a call for
                // help.
                ++i;
                continue;
            }
            // Anything else with a dash before "--", including "---x", is refused.
            return refuse("unbekannte Option „" + std::string(argument) + "“.");
        }
        // A second plain argument is refused; for "a b" the message names "b".
        if (!file.empty())
            return refuse("unerwartetes Argument „" + std::string(argument) + "“.");
        file = argument;
    }
    // No arguments give OpenWindow with an empty file: no order to open.
    return {StartOptions::Action::OpenWindow, {}, std::move(file)};
}

std::string startHelp()
{
    return std::string(kUsage) +
           "\n"
           "Öffnet das Bestellfenster für den Tachoumbau bei Tavix. Darin beschreiben Sie\n"
           "den Originaltacho Ihres Autos, wählen nur neue Tachoscheiben oder einen ganzen\n"
           "Umbau mit Beleuchtung, Displays, Zeigern und Scheiben und sehen sofort die\n"
           "Umbaukosten. „Bestellcode Kopieren“ legt die Bestellung mit Ihrer Adresse als\n"
           "Bestellcode in die Zwischenablage; fügen Sie ihn in eine E-Mail an\n" TACHO_ORDER_MAILBOX
           " ein. Ein Klick auf die Adresse im Fenster legt den\n"
           "Bestellcode ebenso ab und öffnet damit gleich eine neue E-Mail an den Shop.\n"
           "Die Verweise „Was ist das?“ öffnen die Erklärseiten des Shops im Browser.\n"
           "\n"
           "DATEI ist eine gespeicherte E-Mail, ein mbox-Postfach oder eine Textdatei mit\n"
           "genau einem Bestellcode; das Fenster öffnet diese Bestellung wieder, als wäre\n"
           "sie von Hand eingestellt. Ebenso eine Datei oder ein Text, die auf dem Fenster\n"
           "abgelegt werden. Das Programm verschickt nichts und speichert nichts.\n"
           "\n"
           "Optionen:\n"
           "  -h, --help     diese Hilfe zeigen\n"
           "      --version  die Programmversion zeigen\n"
           "\n"
           "Qt-Optionen, mit einem oder zwei Bindestrichen, wertet Qt selbst aus:\n"
           "  -platform NAME    das Fenstersystem, etwa xcb, wayland oder offscreen\n"
           "  -display ANZEIGE  die X-Anzeige, etwa :1\n"
           "  -style NAME       der Stil der Bedienelemente, etwa Fusion\n"
           "  -reverse          das Fenster von rechts nach links aufbauen\n"
           "Ebenso die übrigen Optionen von Qt, etwa -platformtheme, -qwindowgeometry,\n"
           "-qwindowtitle und -stylesheet.\n"
           "\n"
           "Rückgabewert:\n"
           "  0  das Fenster wurde geschlossen, oder Hilfe oder Version wurden gezeigt\n"
           "  2  der Aufruf ist falsch\n";
}

int answerWithoutWindow(const StartOptions& options)
{
    switch (options.action) {
    case StartOptions::Action::ShowHelp:
        std::fputs(startHelp().c_str(), stdout);
        return 0;
    case StartOptions::Action::ShowVersion:
        std::fputs(tacho::versionText("tachoumbau").c_str(), stdout);
        return 0;
    // The error, the usage and a pointer to --help, all on standard error; exit status 2.
    case StartOptions::Action::Refuse:
        std::fputs((options.error + "\n" + std::string(kUsage) + "Mehr mit „tachoumbau --help“.\n").c_str(),
                   stderr);
        return kExitWrongCall;
    case StartOptions::Action::OpenWindow:
        break;
    }
    // OpenWindow prints nothing and gives 0; the caller opens the window instead.
    return 0;
}

} // namespace app
