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
    int index = -1;       // of an index
    bool checked = false; // of a flag
    std::string text;     // the chosen item of an index ("" for none), the text of a text

    // As beside the control in the window, without the colon.
    const std::string& caption() const;
    // With what it belongs to where the caption alone is ambiguous.
    const std::string& fullCaption() const;
};

struct PriceLine {
    std::string_view caption;
    int amount = 0;
};

struct CheckedOrder {
    std::shared_ptr<const MessageInfo> message; // null for a code read from bare text
    std::size_t line = 0;                       // of the header in the message's text, from 1
    std::string valueLine;                      // as found, in UTF-8; empty when there was none
    std::vector<std::string> values;            // in UTF-8
    std::vector<Problem> errors;
    std::vector<Problem> warnings;

    // Filled only for a valid code.
    std::vector<Option> options; // one per position, in order
    std::string redZoneEnd;      // "" when no start of the red zone was chosen
    int price = 0;
    std::string priceCaption; // "12 €"
    std::vector<PriceLine> priceLines;

    bool valid() const { return errors.empty(); }
    bool hasValueLine() const { return !valueLine.empty(); }
    // The input's name (a Maildir message's own file); empty for standard input and bare text.
    std::string_view source() const;
    // The caption of the chosen kind of order; empty for an invalid code.
    const std::string& orderKind() const;
};

// Takes the value line over; the caller sets the message it came in.
CheckedOrder checkOrder(FoundCode&& code);

// A code with a wrong number of values lists them only up to this many.
inline constexpr std::size_t kListedValues = 100;

} // namespace reader
