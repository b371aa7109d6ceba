#include "commandline.h"

#include "checkedorder.h"
#include "jsonreport.h"
#include "ordercode.h"
#include "textreport.h"

#include <algorithm>
#include <iterator>

namespace reader {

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
        } else if (options && argument == "--json") {
            result.json = true;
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

std::string usage()
{
    return "Aufruf: bestellcode [--json] [DATEI ...]\n"
           "  oder: bestellcode --help | --version\n"
           "\n"
           "Liest Bestellcodes des Tachoumbau-Bestellfensters aus E-Mails, prüft sie und gibt\n"
           "jede Bestellung lesbar aus: jede Option mit ihrer Beschriftung und Auswahl, das\n"
           "abgeleitete Ende des roten Bereichs, die Adresse und die Umbaukosten, berechnet mit\n"
           "der Preistabelle des Fensters. Ohne DATEI oder mit „-“ wird die Standardeingabe\n"
           "gelesen.\n"
           "\n"
           "Gesucht wird die Zeile „" +
           std::string(order::kHeader) +
           "“ und die Wertezeile\n"
           "danach. Die ganze E-Mail darf mitkommen: Zeilenenden CR LF oder LF, Zitatzeichen\n"
           "(„> “, „>> “), Text davor und danach, eine vom Mailprogramm umbrochene Wertezeile\n"
           "(die Zeilen werden zusammengefügt, bis 30 Werte gelesen sind; eine Leerzeile oder\n"
           "die nächste Kopfzeile beendet sie) und mehrere Bestellcodes hintereinander. Text in\n"
           "UTF-8, in UTF-16 mit Byte-Order-Mark oder in Windows-1252 wird gleich gelesen.\n"
           "\n"
           "Geprüft wird: genau 30 Werte; jede Auswahl -1 oder ein Eintrag ihrer Liste, als\n"
           "ganze Zahl wie das Fenster sie schreibt (kein „+1“, „ 1“ oder „01“); jeder Haken\n"
           "„0“ oder „1“; genau eine Bestellart; höchstens eine Hauptbeleuchtung; die PLZ mit\n"
           "höchstens 5 Zeichen. Jeder Fehler wird mit Position, gefundenem Wert und Erwartung\n"
           "gemeldet. Zustände, die das Fenster immer herstellt, der Code aber nicht zeigt,\n"
           "sind Warnungen; der Code bleibt gültig, und die Umbaukosten gelten für den Zustand,\n"
           "den das Fenster nach seinem Preisdurchlauf zeigt.\n"
           "\n"
           "Optionen:\n"
           "  --json      die Bestellungen als JSON ausgeben\n"
           "  -h, --help  diese Hilfe zeigen\n"
           "  --version   die Programmversion zeigen\n"
           "  --          alles Weitere sind Dateinamen\n"
           "\n"
           "Rückgabewert:\n"
           "  0  jeder gefundene Bestellcode ist gültig\n"
           "  1  mindestens ein gefundener Bestellcode ist ungültig\n"
           "  2  kein Bestellcode gefunden, eine Datei ist nicht lesbar oder der Aufruf ist falsch\n";
}

Outcome run(const std::vector<Input>& inputs, bool json)
{
    Outcome outcome;
    std::vector<CheckedOrder> orders;
    for (const Input& input : inputs) {
        const std::string source = input.name == "-" ? std::string() : input.name;
        std::vector<CheckedOrder> found = readOrders(input.bytes, source);
        if (found.empty())
            outcome.err += "bestellcode: " +
                           (source.empty() ? std::string("In der Standardeingabe") : "In „" + source + "“") +
                           " steht kein Bestellcode (die Zeile „" + std::string(order::kHeader) +
                           "“ fehlt).\n";
        orders.insert(orders.end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
    }
    if (json)
        outcome.out = jsonReport(orders);
    else
        outcome.out = textReport(orders);
    if (orders.empty())
        outcome.status = kExitNoCode;
    else if (std::any_of(orders.begin(), orders.end(), [](const CheckedOrder& o) { return !o.valid(); }))
        outcome.status = kExitInvalid;
    return outcome;
}

} // namespace reader
