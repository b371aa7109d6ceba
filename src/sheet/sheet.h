#pragma once

// The order sheet that goes into the parcel with the instrument: whose it is, what is to be done,
// what it costs and the order code the shop matches the parcel to its mail with, all taken from
// the window at one moment. It is plain text and the preview's drawing; how a page shows them is
// the view's business.

#include "logic/pricebreakdown.h"
#include "preview/drawing.h"

#include <string>
#include <vector>

class TForm1;

namespace sheet {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// One choice in words: "Hauptfarbe: Schwarz". An open one names what is still to be chosen.
struct Line {
    std::string caption;
    std::string value;
    bool open = false;
};

struct Section {
    std::string title;
    std::vector<Line> lines;
};

struct Sheet {
    std::string shop;
    std::string mailbox;
    std::string date; // "17.12.2026"

    // The address as lines, each field cut to kMostAddressCharacters; empty when none was typed.
    std::vector<std::string> address;

    preview::Drawing drawing;
    std::string pictureWords;
    std::string openWords; // empty when every choice is made

    std::string orderKind;
    std::vector<Section> sections;
    bool anyOpen = false;

    std::vector<logic::PriceItem> prices;
    std::string total; // "108 €"

    // Exactly what "Bestellcode Kopieren" copies now, and its lines as printed.
    std::string code;
    std::vector<std::string> codeLines;
    bool codeCut = false; // the printed lines end before the code does

    std::string instruction;
};

inline constexpr std::size_t kMostAddressCharacters = 160;
inline constexpr std::size_t kCodeColumns = 84;
inline constexpr std::size_t kMostCodeLines = 12;
inline constexpr std::string_view kNoAddress = "Keine Adresse angegeben";
inline constexpr std::string_view kOpen = "offen, noch nicht gewählt";

// The sheet of the order `form` holds now. The caller lets the price pass catch up first.
Sheet sheetOf(const TForm1& form, const Date& date);

// `code`'s header and value line broken into lines of at most `columns` characters, each value
// line ending after a comma; only a value longer than a line is broken inside it.
std::vector<std::string> codeLines(std::string_view code, std::size_t columns);

// "Mustermann-2026-12-17.pdf": a file name for the sheet, the surname kept to letters, digits
// and dashes.
std::string fileNameOf(std::string_view surname, const Date& date);

} // namespace sheet
