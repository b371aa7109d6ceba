/*
 * Turns the command line into Arguments, builds the German help text and runs the reader over a
 * list of inputs. Both run functions create one ReaderRun with the output format and two writers,
 * feed it every input in the given order, and then call finish, whose result is the exit status.
 * run takes inputs whose bytes are already in memory and collects standard output and error output
 * into one Outcome. runInputs opens each named input itself, so an input that cannot be opened is
 * reported and the rest are still read.
 */
#include "commandline.h"

#include "inputs.h"
#include "mimedecoder.h"
#include "ordercode.h"
#include "streamsource.h"

namespace reader {

// Options are recognised only until "--"; after it every argument becomes a file name, even one
// starting with '-'. For example, ["--json", "--", "-x"] gives the format Json and the files
// ["-x"]. The first error returns at once, so the arguments after it are not looked at.
Arguments parseArguments(const std::vector<std::string_view>& arguments)
{
    Arguments result;
    bool options = true;
    for (std::string_view argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            result.help = true;
        } else if (options && argument == "--version") {
            result.version = true;
        } else if (options && (argument == "--json" || argument == "--jsonl" || argument == "--csv")) {
            // Text is the default format. The same flag given twice is accepted, but two different
            // format flags are an error: "--json --csv" returns with the format still Json and the
            // error set.
            const Format format = argument == "--json"  ? Format::Json
                                  : argument == "--csv" ? Format::Csv
                                                        : Format::JsonLines;
            if (result.format != Format::Text && result.format != format) {
                result.error = "bestellcode: --json, --jsonl und --csv schließen einander aus. Aufruf siehe "
                               "„bestellcode --help“.";
                return result;
            }
            result.format = format;
            // json is true only for Json; JsonLines and Csv leave it false.
            result.json = format == Format::Json;
        } else if (options && argument.size() > 1 && argument.starts_with('-')) {
            result.error = "bestellcode: unbekannte Option „" + std::string(argument) +
                           "“. Aufruf siehe „bestellcode --help“.";
            return result;
        } else {
            result.files.emplace_back(argument);
        }
    }
    return result;
}

// The header line is inserted from order::kHeader, so the help names the exact text that the
// finder searches for.
std::string usage()
{
    std::string text = "Aufruf: bestellcode [--json] [DATEI ...]\n"
                       "  oder: bestellcode --jsonl [DATEI ...]\n"
                       "  oder: bestellcode --csv [DATEI ...] > bestellungen.csv\n"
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
                       "Eingangs). Ohne DATEI oder mit „-“ wird die Standardeingabe gelesen.\n"
                       "\n"
                       "Gesucht wird die Zeile „" +
                       std::string(order::kHeader) +
                       "“ und die\n"
                       "Wertezeile danach, im Text der Mail, wie ein Mensch ihn liest: ";
    // This paragraph depends on whether the program was built with MIME decoding, as decodesMime
    // reports.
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
            "  --json      die Bestellungen als ein JSON-Dokument ausgeben\n"
            "  --jsonl     ein JSON-Objekt je Bestellung, eines je Zeile (JSON Lines)\n"
            "  --csv       eine Tabelle, eine Zeile je Bestellung: UTF-8 mit Byte-Order-Mark,\n"
            "              Trennzeichen „;“, wie Excel und LibreOffice sie auf Deutsch öffnen\n"
            "  -h, --help  diese Hilfe zeigen\n"
            "  --version   die Programmversion zeigen\n"
            "  --          alles Weitere sind Dateinamen\n"
            "\n"
            "Rückgabewert:\n"
            "  0  jeder gefundene Bestellcode ist gültig\n"
            "  1  mindestens ein gefundener Bestellcode ist ungültig\n"
            "  2  kein Bestellcode gefunden, eine Datei oder Nachricht ist nicht lesbar oder der\n"
            "     Aufruf ist falsch\n";
    return text;
}

// false selects the text format, so this overload never produces JSON Lines or CSV.
Outcome run(const std::vector<Input>& inputs, bool json)
{
    return run(inputs, json ? Format::Json : Format::Text);
}

Outcome run(const std::vector<Input>& inputs, Format format)
{
    Outcome outcome;
    ReaderRun reading(
        format, [&outcome](std::string_view text) { outcome.out += text; },
        [&outcome](std::string_view text) { outcome.err += text; });
    for (const Input& input : inputs) {
        // An input named "-" is given an empty name, which marks it as standard input rather than
        // a file.
        StreamSource source(std::make_unique<MemoryStream>(input.bytes),
                            input.name == "-" ? std::string() : input.name);
        reading.read(source);
    }
    // finish runs only after every input has been read, so its status covers all of them.
    outcome.status = reading.finish();
    return outcome;
}

int runInputs(const std::vector<std::string>& names, Format format, Write out, Write err)
{
    ReaderRun reading(format, std::move(out), std::move(err));
    for (const std::string& name : names) {
        // When opening fails, source is null and the error goes to cannotRead; the loop then
        // carries on with the next name.
        OpenedInput input = openInput(name);
        if (input.source)
            reading.read(*input.source);
        else
            reading.cannotRead(input.error);
    }
    return reading.finish();
}

} // namespace reader
