#pragma once

// One order code checked against the window it came from, and read back as the order it stands
// for: every option with its caption and chosen text, the derived end of the red zone, the
// address and the conversion cost. It neither finds codes in a mail (finder.h) nor formats
// the order for people or tools (report/text.h, report/json.h).

#include "order/ordercode.h"
#include "reader/codes/finder.h"
#include "reader/codes/messageinfo.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

// An error makes the code unusable; a warning names a state the window never holds.
struct Problem {
    std::vector<std::size_t> positions; // empty when it concerns the code as a whole
    std::string message;                // German, with the position, the value found and what was expected
};

struct Option {
    std::size_t position = 0;
    std::string_view control;
    order::ValueForm form = order::ValueForm::Index;
    std::string caption;     // as beside the control in the window, without the colon
    std::string fullCaption; // with what it belongs to where the caption alone is ambiguous
    std::string value;       // as found in the code
    int index = -1;          // of an index
    bool checked = false;    // of a flag
    std::string text;        // the chosen item of an index ("" for none), the text of a text
};

struct PriceLine {
    std::string_view caption;
    int amount = 0;
};

struct CheckedOrder {
    std::string source; // the input's name (a Maildir message's file), empty for standard input
    std::shared_ptr<const MessageInfo> message; // null for a code read from bare text
    std::size_t line = 0;                       // of the header in the message's text, from 1
    bool hasValueLine = false;
    std::string valueLine;           // as found, in UTF-8
    std::vector<std::string> values; // in UTF-8
    std::vector<Problem> errors;
    std::vector<Problem> warnings;

    // Filled only for a valid code.
    std::vector<Option> options; // one per position, in order
    std::string orderKind;       // the caption of the chosen kind of order
    std::string redZoneEnd;      // "" when no start of the red zone was chosen
    int price = 0;
    std::string priceCaption; // "12 €"
    std::vector<PriceLine> priceLines;

    bool valid() const { return errors.empty(); }
};

CheckedOrder checkOrder(const FoundCode& code, std::string_view source = {});
// The same, taking the value line over instead of copying it.
CheckedOrder checkOrder(FoundCode&& code, std::string_view source = {});

// A code with a wrong number of values lists them only up to this many.
inline constexpr std::size_t kListedValues = 100;

// Every code found in the text of one input, checked.
std::vector<CheckedOrder> readOrders(std::string_view text, std::string_view source = {});

} // namespace reader
