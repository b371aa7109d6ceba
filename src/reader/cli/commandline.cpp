#include "reader/cli/commandline.h"

#include "order/ordercode.h"
#include "reader/imap/session.h"
#include "reader/mime/decoder.h"
#include "reader/source/inputs.h"
#include "reader/text/printable.h"

#include <optional>

namespace reader {

namespace {

constexpr std::string_view kSeeHelp = " Aufruf siehe „bestellcode --help“.";

// "--since DATE" or "--since=DATE": the value, taken from the next argument when it is not attached.
std::optional<std::string_view> optionValue(std::string_view argument, std::string_view option,
                                            const std::vector<std::string_view>& arguments, std::size_t& i)
{
    if (argument.size() > option.size() && argument.starts_with(option) && argument[option.size()] == '=')
        return argument.substr(option.size() + 1);
    if (argument != option)
        return std::nullopt;
    if (i + 1 >= arguments.size())
        return std::string_view();
    return arguments[++i];
}

} // namespace

Arguments parseArguments(const std::vector<std::string_view>& arguments)
{
    Arguments result;
    bool options = true;
    bool imapOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            result.help = true;
        } else if (options && argument == "--version") {
            result.version = true;
        } else if (options && (argument == "--json" || argument == "--jsonl" || argument == "--csv")) {
            const Format format = argument == "--json"  ? Format::Json
                                  : argument == "--csv" ? Format::Csv
                                                        : Format::JsonLines;
            if (result.format != Format::Text && result.format != format) {
                result.error =
                    "bestellcode: --json, --jsonl und --csv schließen einander aus." + std::string(kSeeHelp);
                return result;
            }
            result.format = format;
        } else if (const auto imap = options ? optionValue(argument, "--imap", arguments, i) : std::nullopt) {
            // The address is never repeated in a message: it may hold a password by mistake.
            if (imap->empty() || !result.imap.empty()) {
                result.error = std::string("bestellcode: ") +
                               (imap->empty() ? "--imap erwartet eine Adresse wie "
                                                "imaps://bestellung@mail.example.de/INBOX."
                                              : "--imap liest einen Ordner; zwei werden nicht angenommen.") +
                               std::string(kSeeHelp);
                return result;
            }
            result.imap = *imap;
        } else if (const auto since =
                       options ? optionValue(argument, "--since", arguments, i) : std::nullopt) {
            result.search.since = parseShopDate(*since);
            if (!result.search.since) {
                result.error =
                    "bestellcode: --since erwartet ein Datum wie 2025-01-14 oder 14.01.2025, nicht „" +
                    printable(*since) + "“.";
                return result;
            }
            imapOnly = true;
        } else if (const auto ca = options ? optionValue(argument, "--cacert", arguments, i) : std::nullopt) {
            if (ca->empty()) {
                result.error = "bestellcode: --cacert erwartet eine Datei mit dem Zertifikat einer "
                               "Zertifizierungsstelle." +
                               std::string(kSeeHelp);
                return result;
            }
            result.caFile = *ca;
            imapOnly = true;
        } else if (options && (argument == "--unseen" || argument == "--mark-seen")) {
            (argument == "--unseen" ? result.search.unseen : result.markSeen) = true;
            imapOnly = true;
        } else if (options && argument.size() > 1 && argument.starts_with('-')) {
            result.error =
                "bestellcode: unbekannte Option „" + std::string(argument) + "“." + std::string(kSeeHelp);
            return result;
        } else {
            result.files.emplace_back(argument);
        }
    }
    if (result.help || result.version)
        return result;
    if (imapOnly && result.imap.empty())
        result.error = "bestellcode: --unseen, --since, --mark-seen und --cacert gelten nur mit --imap." +
                       std::string(kSeeHelp);
    else if (!result.imap.empty() && !result.files.empty())
        result.error = "bestellcode: mit --imap liest bestellcode den Ordner auf dem Server, keine Dateien "
                       "dazu." +
                       std::string(kSeeHelp);
    return result;
}

namespace {

constexpr std::string_view kImapText =
    "Mit --imap ADRESSE liest bestellcode statt Dateien einen Ordner auf einem\n"
    "IMAP-Server, etwa imaps://bestellung@mail.example.de/INBOX (imap://… verlangt\n"
    "STARTTLS; ein Port nach dem Server, ein anderer Ordner nach „/“). Jede Nachricht\n"
    "wird einzeln geholt und gelesen wie eine Datei; jede Bestellung nennt die UID\n"
    "ihrer Nachricht. Auf dem Server ändert sich dabei nichts: die Nachrichten\n"
    "bleiben ungelesen (außer mit --mark-seen), gelöscht wird nie. Eine Nachricht\n"
    "über 25 MB ist keine Bestellmail; sie wird genannt und nicht geholt. Das\n"
    "Passwort kommt aus der Umgebungsvariablen TACHO_IMAP_PASSWORD, aus ~/.netrc oder\n"
    "wird am Terminal abgefragt, nie aus der Adresse. Das Zertifikat des Servers wird\n"
    "geprüft.\n";
constexpr std::string_view kNoImapText =
    "Diese Ausgabe ist ohne libcurl gebaut und liest keine Ordner auf IMAP-Servern\n"
    "(--imap); die Mails dort als Dateien speichern und diese lesen.\n";

} // namespace

std::string usage()
{
    std::string text = "Aufruf: bestellcode [--json] [DATEI ...]\n"
                       "  oder: bestellcode --jsonl [DATEI ...]\n"
                       "  oder: bestellcode --csv [DATEI ...] > bestellungen.csv\n";
    if (readsImap())
        text += "  oder: bestellcode [--csv | --jsonl | --json] --imap ADRESSE [OPTION ...]\n";
    text += "  oder: bestellcode --help | --version\n"
            "\n"
            "Liest Bestellcodes des Tachoumbau-Bestellfensters aus E-Mails, prüft sie und gibt\n"
            "jede Bestellung aus: wer sie geschickt hat (Von, Datum, Betreff, Message-ID), jede\n"
            "Option mit ihrer Beschriftung und Auswahl, das abgeleitete Ende des roten Bereichs,\n"
            "die Adresse und die Umbaukosten, berechnet mit der Preistabelle des Fensters.\n"
            "\n"
            "DATEI ist eine gespeicherte E-Mail (.eml), eingefügter Text, eine Mbox-Datei (sie\n"
            "beginnt mit einer „From “-Zeile; jede Nachricht darin wird gelesen) oder ein\n"
            "Maildir-Ordner (die Nachrichten in cur/ und new/, in der Reihenfolge ihres\n"
            "Eingangs). Ohne DATEI oder mit „-“ wird die Standardeingabe gelesen.\n"
            "\n" +
            std::string(readsImap() ? kImapText : kNoImapText) +
            "\n"
            "Gesucht wird die Zeile „" +
            std::string(order::kHeader) +
            "“ und die\n"
            "Wertezeile danach, im Text der Mail, wie ein Mensch ihn liest: ";
    text += decodesMime() ? "quoted-printable und\n"
                            "Base64 entschlüsselt, der angegebene Zeichensatz nach UTF-8 gewandelt, aus\n"
                            "multipart/alternative der Klartext, sonst HTML als Text, weitergeleitete\n"
                            "Nachrichten mit, Anhänge nicht. "
                          : "diese Ausgabe ist ohne\n"
                            "MIME-Bibliothek gebaut und liest nur unkodierte Mails; eine MIME-kodierte Mail\n"
                            "wird gemeldet und nicht gelesen (Rückgabewert 2). ";
    text += "Zeilenenden CR LF oder LF, Zitatzeichen („> “,\n"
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
    if (readsImap())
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

int runInputs(const std::vector<std::string>& names, Format format, Write out, Write err)
{
    ReaderRun reading(format, std::move(out), std::move(err));
    for (const std::string& name : names) {
        OpenedInput input = openInput(name);
        if (input.source)
            reading.read(*input.source);
        else
            reading.cannotRead(input.error);
    }
    return reading.finish();
}

} // namespace reader
