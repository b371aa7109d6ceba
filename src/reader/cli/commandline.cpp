/*
 * Runs the command line of the order-code reader: parseArguments turns the words after the program
 * name into an Arguments value, usage builds the help text, and runInputs reads each named input
 * through one ReaderRun and returns what that run's finish gives. Which code scanner reads sheet
 * images is fixed at build time (one loaded from a module, zbar linked in, or none), and
 * kReadsImages tells the help text which of these it got. Parsing stops at the first error, which
 * is returned as text in the result's error field.
 */
#include "reader/cli/commandline.h"

#include "order/ordercode.h"
#include "reader/imap/passwordsources.h"
#include "reader/imap/session.h"
#include "reader/source/inputs.h"
#include "reader/source/scan.h"
#if defined(TACHO_SCANNER_IN_MODULE)
#include "reader/mime/loadeddecoder.h"
#include "reader/run/loadedscanner.h"
#elif defined(TACHO_HAS_ZBAR)
#include "reader/source/zbarscanner.h"
#endif
#include "reader/text/printable.h"

#include <getopt.h>

#ifdef TACHO_SCANNER_IN_MODULE
#include <filesystem>
#include <system_error>
#endif

namespace reader {

namespace {

// Appended by refused to each refusal, so the user learns where the correct call is described.
constexpr std::string_view kSeeHelp = " Aufruf siehe „bestellcode --help“.";

#if defined(TACHO_SCANNER_IN_MODULE)
// Set per build, so the help text either promises that images and PDFs are read or says they are
// reported.
constexpr bool kReadsImages = true;

// The module lies beside the program, wherever it was installed or built; without /proc only
// where the dynamic loader looks.
std::string programDirectory()
{
    // The error_code overload does not throw; if the link cannot be read, the path is empty and so
    // is the directory returned.
    std::error_code unknown;
    return std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path().string();
}

// zbar and poppler load with the mail module at the first sheet, not at every start.
CodeScanner sheetScanner()
{
    // Builds a scanner bound to the module paths beside the program, for the order-code sheet.
    return makeLoadedScanner(mailModulePaths(programDirectory()), SheetReader::Bestellcode);
}
#elif defined(TACHO_HAS_ZBAR)
constexpr bool kReadsImages = true;

CodeScanner sheetScanner()
{
    // zbar is linked in, so its scan function serves directly.
    return scanWithZbar;
}
#else
constexpr bool kReadsImages = false;

CodeScanner sheetScanner()
{
    // Returns a value-initialized scanner.
    return {};
}
#endif

// The long options without a letter of their own; getopt_long hands back these numbers.
enum LongOption : int { kVersion = 256, kJson, kJsonLines, kCsv, kImap, kUnseen, kSince, kMarkSeen, kCacert };

// The table getopt_long reads; the all-zero entry ends it, and starting the letterless numbers at
// 256 keeps them apart from any single-byte letter such as 'h'.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"json", no_argument, nullptr, kJson},
    {"jsonl", no_argument, nullptr, kJsonLines},
    {"csv", no_argument, nullptr, kCsv},
    {"imap", required_argument, nullptr, kImap},
    {"unseen", no_argument, nullptr, kUnseen},
    {"since", required_argument, nullptr, kSince},
    {"mark-seen", no_argument, nullptr, kMarkSeen},
    {"cacert", required_argument, nullptr, kCacert},
    {nullptr, 0, nullptr, 0},
};

// Prefixes the program name and appends kSeeHelp, so refused("x.") gives "bestellcode: x. Aufruf
// siehe …".
std::string refused(std::string_view why)
{
    return "bestellcode: " + std::string(why) + std::string(kSeeHelp);
}

// What a value-taking option says when its value is missing or empty. The address is never
// repeated: it may hold a password by mistake.
std::string valueMissing(int option)
{
    // Any option other than --imap and --cacert gets the --since message, as --since is the only
    // other option that takes a value.
    switch (option) {
    case kImap:
        return refused("--imap erwartet eine Adresse wie imaps://bestellung@mail.example.de/INBOX.");
    case kCacert:
        return refused("--cacert erwartet eine Datei mit dem Zertifikat einer Zertifizierungsstelle.");
    default:
        return refused("--since erwartet ein Datum wie 2025-01-14 oder 14.01.2025.");
    }
}

} // namespace

Arguments parseArguments(const std::vector<std::string_view>& arguments)
{
    // getopt_long reads main's argv, so it gets copies, and keeps its place between calls until
    // optind is set to 0. The "-" in front hands on every file in turn, in its place among the
    // options; ":" tells a missing value from an unknown option.
    std::vector<std::string> words{"bestellcode"};
    // The program name goes first, so the caller's words land where getopt_long expects them, from
    // argv[1] on.
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // getopt_long expects a null pointer after the last word; argv points into words, so words
    // must outlive the loop.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    // Zero stops getopt_long printing its own messages; errors are reported through result.error
    // instead.
    opterr = 0;
    optind = 0;

    Arguments result;
    // Set by each option that only makes sense with --imap, and checked once all words are read.
    bool imapOnly = false;
    for (int c; (c = getopt_long(argc, argv.data(), "-:h", kOptions, nullptr)) != -1;) {
        // optarg is null for options without a value, so value is then empty.
        const std::string_view value = optarg ? optarg : "";
        switch (c) {
        // With the leading "-" in the option string, each non-option word comes back as code 1
        // with the word in optarg.
        case 1:
            result.files.emplace_back(value);
            break;
        case 'h':
            result.help = true;
            break;
        case kVersion:
            result.version = true;
            break;
        case kJson:
        case kJsonLines:
        case kCsv: {
            const Format format = c == kJson ? Format::Json : c == kCsv ? Format::Csv : Format::JsonLines;
            // Repeating the same format is accepted; a second, different one is refused, so "--csv
            // --csv" passes and "--csv --json" fails.
            if (result.format != Format::Text && result.format != format) {
                result.error = refused("--json, --jsonl und --csv schließen einander aus.");
                return result;
            }
            result.format = format;
            break;
        }
        case kImap:
            // An empty value such as "--imap=" counts as missing, and a second --imap is refused
            // rather than replacing the first.
            if (value.empty() || !result.imap.empty()) {
                result.error = value.empty()
                                   ? valueMissing(kImap)
                                   : refused("--imap liest einen Ordner; zwei werden nicht angenommen.");
                return result;
            }
            result.imap = value;
            break;
        case kSince:
            result.search.since = parseShopDate(value);
            if (!result.search.since) {
                // The rejected text is passed through printable before it is quoted back.
                result.error =
                    "bestellcode: --since erwartet ein Datum wie 2025-01-14 oder 14.01.2025, nicht „" +
                    printable(value) + "“.";
                return result;
            }
            imapOnly = true;
            break;
        case kCacert:
            if (value.empty()) {
                result.error = valueMissing(kCacert);
                return result;
            }
            result.caFile = value;
            imapOnly = true;
            break;
        // Picks the member to set: --unseen goes into the search, --mark-seen into the result.
        case kUnseen:
        case kMarkSeen:
            (c == kUnseen ? result.search.unseen : result.markSeen) = true;
            imapOnly = true;
            break;
        // The leading ":" makes getopt_long return ':' for a missing value, with optopt naming the
        // option.
        case ':':
            result.error = valueMissing(optopt);
            return result;
        default: {
            // A letter names itself; a long option is named as it was written, up to its value.
            const bool letter = optopt > 0 && optopt < 128;
            const std::string named =
                letter ? std::string("-") + static_cast<char>(optopt) : argv[optind - 1];
            result.error = refused("unbekannte Option „" + printable(named) + "“.");
            return result;
        }
        }
    }
    // Words after "--" are left unread by getopt_long and are taken as files in their order.
    for (int i = optind; i < argc; ++i)
        result.files.emplace_back(argv[static_cast<std::size_t>(i)]);
    // Help and version skip the checks below, so "--help --unseen" is not refused.
    if (result.help || result.version)
        return result;
    // Only one of these two errors is reported; the --imap-only check comes first.
    if (imapOnly && result.imap.empty())
        result.error = refused("--unseen, --since, --mark-seen und --cacert gelten nur mit --imap.");
    else if (!result.imap.empty() && !result.files.empty())
        result.error = refused("mit --imap liest bestellcode den Ordner auf dem Server, keine Dateien dazu.");
    return result;
}

namespace {

// The IMAP paragraph of the help, with the netrc file name and the console wording spliced in from
// kNetrcFileName and kAtTheConsole.
std::string imapText()
{
    return "Mit --imap ADRESSE liest bestellcode statt Dateien einen Ordner auf einem\n"
           "IMAP-Server, etwa imaps://bestellung@mail.example.de/INBOX (imap://… verlangt\n"
           "STARTTLS; ein Port nach dem Server, ein anderer Ordner nach „/“). Jede Nachricht\n"
           "wird einzeln geholt und gelesen wie eine Datei; jede Bestellung nennt die UID\n"
           "ihrer Nachricht. Auf dem Server ändert sich dabei nichts: die Nachrichten\n"
           "bleiben ungelesen (außer mit --mark-seen), gelöscht wird nie. Eine Nachricht\n"
           "über 25 MB ist keine Bestellmail; sie wird genannt und nicht geholt. Das\n"
           "Passwort kommt aus der Umgebungsvariablen TACHO_IMAP_PASSWORD, aus\n" +
           std::string(kNetrcFileName) + " oder wird " + std::string(kAtTheConsole) +
           " abgefragt, nie aus der\n"
           "Adresse. Das Zertifikat des Servers wird geprüft.\n";
}

} // namespace

// Assembles the help text piece by piece: the image sentence depends on kReadsImages, and the
// header it names is quoted from order::kHeader, the same constant codeText and assemble write
// above the values.
std::string usage()
{
    std::string text = "Aufruf: bestellcode [--json] [DATEI ...]\n"
                       "  oder: bestellcode --jsonl [DATEI ...]\n"
                       "  oder: bestellcode --csv [DATEI ...] > bestellungen.csv\n";
    text +=
        "  oder: bestellcode [--csv | --jsonl | --json] --imap ADRESSE [OPTION ...]\n"
        "  oder: bestellcode --help | --version\n"
        "\n"
        "Liest Bestellcodes des Tachoumbau-Bestellfensters aus E-Mails, prüft sie und gibt\n"
        "jede Bestellung aus: wer sie geschickt hat (Von, Datum, Betreff, Message-ID), jede\n"
        "Option mit ihrer Beschriftung und Auswahl, das abgeleitete Ende des roten Bereichs,\n"
        "die Adresse und die Umbaukosten, berechnet mit der Preistabelle des Fensters.\n"
        "\n"
        "DATEI ist eine gespeicherte E-Mail (.eml), eingefügter Text, eine Mbox-Datei (sie\n"
        "beginnt mit einer „From “-Zeile; jede Nachricht darin wird gelesen) oder ein\n"
        "Maildir-Ordner (die Nachrichten in cur/ und new/, in der Reihenfolge ihres\n"
        "Eingangs). Ohne DATEI oder mit „-“ wird die Standardeingabe gelesen; ein\n"
        "Code-Scanner, der den QR-Code des Auftragsbogens eintippt, schreibt dorthin.\n" +
        std::string(kReadsImages ? "Ein gescannter oder fotografierter Auftragsbogen (PNG, JPEG) oder seine\n"
                                   "PDF-Datei wird an seinem QR-Code gelesen; das Bild gilt als Herkunft.\n"
                                 : "Bilder und PDF-Dateien liest diese Ausgabe nicht (ohne zbar gebaut);\n"
                                   "sie werden gemeldet (Rückgabewert 2).\n") +
        "\n" + imapText() +
        "\n"
        "Gesucht wird die Zeile „" +
        std::string(order::kHeader) +
        "“ und die\n"
        "Wertezeile danach, im Text der Mail, wie ein Mensch ihn liest: ";
    text += "quoted-printable und\n"
            "Base64 entschlüsselt, der angegebene Zeichensatz nach UTF-8 gewandelt, aus\n"
            "multipart/alternative der Klartext, sonst HTML als Text, weitergeleitete\n"
            "Nachrichten mit, Anhänge nicht. "
            "Zeilenenden CR LF, LF oder CR, Zitatzeichen („> “,\n"
            "„>> “), Text davor und danach, eine vom Mailprogramm umbrochene Wertezeile (die\n"
            "Zeilen werden zusammengefügt, bis 30 Werte gelesen sind; eine Leerzeile oder die\n"
            "nächste Kopfzeile beendet sie) und mehrere Bestellcodes hintereinander sind\n"
            "erlaubt. Text in UTF-8, in UTF-16 mit Byte-Order-Mark oder in Windows-1252 wird\n"
            "gleich gelesen. Schickt ein Absender dieselbe Bestellung (dieselben 30 Werte)\n"
            "noch einmal, wird sie einmal ausgegeben und die Wiederholung genannt.\n"
            "\n"
            "Geprüft wird: genau 30 Werte; jede Auswahl -1 oder ein Eintrag ihrer Liste, als\n"
            "ganze Zahl wie das Fenster sie schreibt (kein „+1“, „ 1“ oder „01“); jeder Haken\n"
            "„0“ oder „1“; genau eine Bestellart; höchstens eine Hauptbeleuchtung; die PLZ mit\n"
            "höchstens 5 Zeichen. Jeder Fehler wird mit Position, gefundenem Wert und Erwartung\n"
            "gemeldet. Zustände, die das Fenster immer herstellt, der Code aber nicht zeigt,\n"
            "sind Warnungen; der Code bleibt gültig, und die Umbaukosten gelten für den Zustand,\n"
            "den das Fenster nach seinem Preisdurchlauf zeigt. Mängel einer Mail (etwa eine\n"
            "nicht geschlossene MIME-Grenze oder ein unbekannter Zeichensatz) stehen als\n"
            "Warnung bei ihren Bestellungen oder, ohne Bestellung, in der Fehlerausgabe.\n"
            "\n"
            "Optionen:\n"
            "  --json            die Bestellungen als ein JSON-Dokument ausgeben\n"
            "  --jsonl           ein JSON-Objekt je Bestellung, eines je Zeile (JSON Lines)\n"
            "  --csv             eine Tabelle, eine Zeile je Bestellung: UTF-8 mit\n"
            "                    Byte-Order-Mark, Trennzeichen „;“, wie Excel und LibreOffice\n"
            "                    sie auf Deutsch öffnen\n";
    text += "  --imap ADRESSE    den Ordner ADRESSE auf einem IMAP-Server lesen statt Dateien\n"
            "  --unseen          mit --imap: nur die ungelesenen Nachrichten lesen\n"
            "  --since DATUM     mit --imap: nur Nachrichten, die am DATUM oder später\n"
            "                    ankamen (2025-01-14 oder 14.01.2025)\n"
            "  --mark-seen       mit --imap: jede gelesene Nachricht auf dem Server als\n"
            "                    gelesen markieren\n"
            "  --cacert DATEI    mit --imap: dem Zertifikat des Servers trauen, wenn es von\n"
            "                    der Zertifizierungsstelle stammt, deren Zertifikat in DATEI\n"
            "                    steht\n";
    text += "  -h, --help        diese Hilfe zeigen\n"
            "  --version         die Programmversion zeigen\n"
            "  --                alles Weitere sind Dateinamen\n"
            "\n"
            "Rückgabewert:\n"
            "  0  jeder gefundene Bestellcode ist gültig\n"
            "  1  mindestens ein gefundener Bestellcode ist ungültig\n"
            "  2  kein Bestellcode gefunden, eine Datei oder Nachricht ist nicht lesbar, die\n"
            "     Verbindung zum IMAP-Server scheitert oder der Aufruf ist falsch\n";
    return text;
}

// One ReaderRun collects every input, and the scanner is made once before the loop rather than
// once per file.
int runInputs(const std::vector<std::string>& names, Format format, Write out, Write err)
{
    ReaderRun reading(format, std::move(out), std::move(err));
    const CodeScanner scanner = sheetScanner();
    for (const std::string& name : names) {
        // An input that cannot be opened is reported through cannotRead, and the remaining names
        // are still read.
        OpenedInput input = openInput(name, scanner);
        if (input.source)
            reading.read(*input.source);
        else
            reading.cannotRead(input.error);
    }
    // The caller gets the result of finish, after every name was tried.
    return reading.finish();
}

} // namespace reader
