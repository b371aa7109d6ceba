/*
 * Turns one found code into a CheckedOrder. It splits and re-encodes the values, checks each
 * against its position's form, list and length, replays the window's price pass, then describes
 * the options. checkOrder runs the steps in this order: value count, Checker (which fills
 * KnownNumbers as it goes), encoding warnings, price pass, window-state warnings, trailing-text
 * warning, warning sort, and describe. Any error returns early, so every step after the Checker
 * may dereference any known number. Messages are in German and name positions by number and full
 * caption.
 */
#include "reader/codes/checkedorder.h"

#include "form/utf8.h"
#include "form/windowdescription.h"
#include "logic/pricetable.h"
#include "logic/redzone.h"
#include "reader/codes/positions.h"
#include "reader/codes/pricereplay.h"
#include "reader/text/encoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace reader {

namespace {

using order::ValueForm;

// A value in a message. A long one is cut short: the whole value line is shown beside it.
std::string quoted(std::string_view text)
{
    // Shortened to 100 through utf8::shortened with "…" as the mark, then put in German quotation
    // marks.
    return "„" + utf8::shortened(text, 100, "…") + "“";
}

std::string positionName(std::size_t position)
{
    return "Position " + std::to_string(position) + " (" + fullCaptionOf(position) + ")";
}

// Exactly as the window writes an index: "-1", "0" or a number without sign, spaces or leading
// zeros. "+1", " 1" and "01" would read as 1 in many tools, but no window writes them, so such a
// code has been edited by hand and is refused rather than guessed at.
std::optional<long long> parseIndex(std::string_view value)
{
    // Examples: "-1" gives -1 and "12" gives 12, while "-0", "01", "+1", "" and "-" all give
    // nullopt.
    const bool negative = value.starts_with('-');
    const std::string_view digits = negative ? value.substr(1) : value;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if ((digits.size() > 1 && digits.front() == '0') || (negative && digits == "0"))
        return std::nullopt;
    // More than 15 digits is clamped to the extreme, so the value falls outside every list range
    // and from_chars never overflows. At most 15 digits stays far below the long long limit, so
    // the negation below is always representable.
    if (digits.size() > 15)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    long long number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return negative ? -number : number;
}

std::string rangeText(std::size_t size)
{
    // A list of size 3 gives "-1 oder 0 bis 2"; -1 is always allowed, for no selection.
    switch (size) {
    case 0:
        return "-1 (die Liste ist leer)";
    case 1:
        return "-1 oder 0";
    case 2:
        return "-1, 0 oder 1";
    default:
        return "-1 oder 0 bis " + std::to_string(size - 1);
    }
}

// "Position 0 = 0, „0 km/h“": the value a list depends on, for messages about that list.
std::string dependencyText(std::size_t position, const KnownNumbers& known)
{
    // Precondition: known[position] holds a value, as it does for any dependency whose list was
    // found.
    std::string text = "Position " + std::to_string(position) + " = " + std::to_string(*known[position]);
    if (order::kPositions[position].form == ValueForm::Index && *known[position] >= 0) {
        if (const auto items = itemsAt(position, known))
            text += ", " + quoted((*items)[static_cast<std::size_t>(*known[position])]);
    }
    return text;
}

// Walks up the parent chain until findControl returns null, so a control nested deeper inside
// either group counts as locked.
bool insideLockedGroups(std::string_view control)
{
    // Dial-only orders lock these two groups and clear every tick in them (RadioButton4Click).
    for (const form::ControlDescription* d = form::findControl(control); d;
         d = form::findControl(d->parent)) {
        if (d->name == nameOf(&TForm1::GroupBox2) || d->name == nameOf(&TForm1::GroupBox4))
            return true;
    }
    return false;
}

// What the checks need of each position's control, looked up once rather than for every code.
struct PositionRules {
    // Assumes findControl finds every position's control; the maxLength read does not check for
    // null.
    PositionRules()
    {
        for (std::size_t p = 0; p < kValueCount; ++p) {
            locked[p] = insideLockedGroups(order::kPositions[p].control);
            maxLength[p] =
                static_cast<std::size_t>(form::findControl(order::kPositions[p].control)->maxLength);
        }
    }
    std::array<bool, kValueCount> locked{};
    std::array<std::size_t, kValueCount> maxLength{}; // characters; 0 for no limit
};

const PositionRules& rules()
{
    static const PositionRules table;
    return table;
}

class Checker {
public:
    // Holds a reference to the order and appends errors to it, so the order must outlive the
    // Checker.
    explicit Checker(CheckedOrder& order) : m_order(order) {}

    // Positions are checked in order and each valid one enters m_known. A dependent list is found
    // only if the position it depends on was checked earlier in this loop and was valid. The
    // radio-button pairs are checked last, once both values are known.
    void checkValues()
    {
        for (std::size_t p = 0; p < kValueCount; ++p) {
            switch (order::kPositions[p].form) {
            case ValueForm::Index:
                checkIndex(p);
                break;
            case ValueForm::Flag:
                checkFlag(p);
                break;
            case ValueForm::Text:
                checkText(p);
                break;
            }
        }
        checkOneOf(positionOf(&TForm1::RadioButton4), positionOf(&TForm1::RadioButton3), true);
        checkOneOf(positionOf(&TForm1::RadioButton1), positionOf(&TForm1::RadioButton2), false);
    }

    const KnownNumbers& known() const { return m_known; }

private:
    const std::string& value(std::size_t p) const { return m_order.values[p]; }

    void error(std::vector<std::size_t> positions, std::string message)
    {
        m_order.errors.push_back({std::move(positions), std::move(message)});
    }

    void checkIndex(std::size_t p)
    {
        const std::optional<long long> number = parseIndex(value(p));
        const std::vector<std::string>* items = itemsAt(p, m_known);
        const std::optional<std::size_t> dependency = listDependsOn(p);
        // items is null only for dependent positions, so dependency is set here. A numeric value
        // gets no error, since its range cannot be judged without the list.
        if (!items) {
            // The list is unknown because the value it depends on is wrong, which is reported there.
            if (!number)
                error({p}, positionName(p) + ": " + quoted(value(p)) +
                               " gefunden, erwartet: -1 oder eine Zahl ab 0 (die Liste hängt von Position " +
                               std::to_string(*dependency) + " ab).");
            return;
        }
        const auto size = static_cast<long long>(items->size());
        // Accepts -1 up to size - 1. With an empty list only -1 passes, and the int cast cannot
        // overflow.
        if (number && *number >= -1 && *number < size) {
            m_known[p] = static_cast<int>(*number);
            return;
        }
        std::string expected = rangeText(items->size());
        if (!number)
            expected = "eine ganze Zahl ohne „+“, Leerzeichen und führende Nullen: " + expected;
        if (dependency)
            expected += " (Liste bei " + dependencyText(*dependency, m_known) + ")";
        error({p}, positionName(p) + ": " + quoted(value(p)) + " gefunden, erwartet: " + expected + ".");
    }

    // Only the exact strings "0" and "1" are accepted; " 1" or "true" is an error.
    void checkFlag(std::size_t p)
    {
        if (value(p) == "0" || value(p) == "1")
            m_known[p] = value(p) == "1" ? 1 : 0;
        else
            error({p}, positionName(p) + ": " + quoted(value(p)) + " gefunden, erwartet: 0 oder 1.");
    }

    // Length is counted with utf8::length, not in bytes, against the control's limit.
    void checkText(std::size_t p)
    {
        const std::size_t maxLength = rules().maxLength[p];
        if (maxLength == 0)
            return;
        const std::size_t length = utf8::length(value(p));
        if (length > maxLength)
            error({p}, positionName(p) + ": " + quoted(value(p)) + " gefunden (" + std::to_string(length) +
                           " Zeichen), erwartet: höchstens " + std::to_string(maxLength) + " Zeichen.");
    }

    // Two radio buttons of one group: exactly one checked, or at most one.
    void checkOneOf(std::size_t a, std::size_t b, bool exactlyOne)
    {
        // If either value is invalid it has already been reported, so the pair is not judged.
        if (!m_known[a] || !m_known[b])
            return;
        // Example: "1" and "1" give 2, which is an error in both pairs; "0" and "0" give 0, which
        // only the dial-only pair refuses.
        const int checked = *m_known[a] + *m_known[b];
        if (checked == 1 || (checked == 0 && !exactlyOne))
            return;
        error({a, b}, "Positionen " + std::to_string(a) + " und " + std::to_string(b) + " (" + captionOf(a) +
                          ", " + captionOf(b) + "): " + quoted(value(a)) + " und " + quoted(value(b)) +
                          " gefunden, erwartet: " + (exactlyOne ? "genau" : "höchstens") +
                          " eine der beiden ist 1.");
    }

    CheckedOrder& m_order;
    // Starts with every position unknown.
    KnownNumbers m_known{};
};

// A problem without positions sorts as position 0, ahead of all others.
std::size_t firstPosition(const Problem& p)
{
    return p.positions.empty() ? 0 : p.positions.front();
}

void warn(CheckedOrder& order, std::size_t p, std::string message)
{
    order.warnings.push_back({{p}, std::move(message)});
}

// States the window always restores, which a code from the window therefore never contradicts.
void checkWindowStates(CheckedOrder& order, const KnownNumbers& known, const PricePass& pass)
{
    // Runs only on a valid order, so every known number below is set.
    const std::size_t mfa = positionOf(&TForm1::CheckBox1);
    const std::size_t redZoneStart = positionOf(&TForm1::ComboBox3);
    if (const int start = *known[redZoneStart]; start >= 0) {
        const logic::Mfa rule = logic::kRedZone[static_cast<std::size_t>(start)].mfa;
        // Only rules that force the MFA tick are checked; Free leaves either value fine.
        if (rule != logic::Mfa::Free) {
            const std::string forced = rule == logic::Mfa::On ? "1" : "0";
            if (order.values[mfa] != forced)
                warn(order, mfa,
                     positionName(mfa) + ": " + quoted(order.values[mfa]) + " gefunden, bei " +
                         dependencyText(redZoneStart, known) + " setzt das Fenster immer " + quoted(forced) +
                         ".");
        }
    }

    const std::size_t dialOnly = positionOf(&TForm1::RadioButton4);
    // With dial-only set, any ticked flag inside GroupBox2 or GroupBox4 is reported.
    if (*known[dialOnly] == 1) {
        for (std::size_t p = 0; p < kValueCount; ++p) {
            if (order::kPositions[p].form == ValueForm::Flag && rules().locked[p] && order.values[p] == "1")
                warn(order, p,
                     positionName(p) + ": „1“ gefunden, bei " + quoted(captionOf(dialOnly)) + " (Position " +
                         std::to_string(dialOnly) + " = 1) setzt das Fenster immer „0“.");
        }
    }

    for (std::size_t p = 0; p < kValueCount; ++p) {
        // Text positions are excluded; every other value must match what runPricePass leaves in
        // the window.
        if (order::kPositions[p].form != ValueForm::Text && pass.values[p] != order.values[p])
            warn(order, p,
                 positionName(p) + ": " + quoted(order.values[p]) +
                     " gefunden, das Fenster stellt bei diesen Angaben mit jedem Preisdurchlauf " +
                     quoted(pass.values[p]) + " her; die Umbaukosten sind damit berechnet.");
    }
}

// Runs only on a valid order, so known holds every index and flag, and itemsAt finds each list.
void describe(CheckedOrder& order, const KnownNumbers& known, const PricePass& pass)
{
    for (std::size_t p = 0; p < kValueCount; ++p) {
        Option option;
        option.position = p;
        option.control = order::kPositions[p].control;
        option.form = order::kPositions[p].form;
        switch (option.form) {
        case ValueForm::Index:
            // -1 leaves text empty, because nothing is selected.
            option.index = *known[p];
            if (option.index >= 0)
                option.text = itemsAt(p, known)->at(static_cast<std::size_t>(option.index));
            break;
        case ValueForm::Flag:
            option.checked = *known[p] == 1;
            break;
        case ValueForm::Text:
            option.text = order.values[p];
            break;
        }
        order.options.push_back(std::move(option));
    }
    order.redZoneEnd = redZoneEnd(known).value_or("");
    order.price = pass.price;
    order.priceCaption = pass.priceCaption;
    // Every price row whose condition member is true in the replayed inputs becomes a price line.
    for (const logic::PriceRow& row : logic::kPriceTable) {
        if (pass.inputs.*row.condition)
            order.priceLines.push_back({row.caption, row.amount});
    }
}

} // namespace

const std::string& Option::caption() const
{
    return captionOf(position);
}

const std::string& Option::fullCaption() const
{
    return fullCaptionOf(position);
}

std::string_view CheckedOrder::source() const
{
    // Empty without a message. Otherwise it is the file name, or the input name when there is no
    // file.
    if (!message)
        return {};
    return message->origin.file.empty() ? message->origin.input : message->origin.file;
}

const std::string& CheckedOrder::orderKind() const
{
    static const std::string kNone;
    if (!valid())
        return kNone;
    // Returns the caption of the first checked button, RadioButton4 before RadioButton3; a valid
    // order has exactly one of them checked.
    for (const auto kind : {&TForm1::RadioButton4, &TForm1::RadioButton3}) {
        if (options[positionOf(kind)].checked)
            return controlCaption(kind);
    }
    return kNone;
}

CheckedOrder checkOrder(FoundCode&& code)
{
    CheckedOrder order;
    order.line = code.line;
    // Without a value line, nothing else can be checked, so the order carries this one error.
    if (!code.hasValueLine()) {
        order.errors.push_back({{},
                                "Nach der Kopfzeile " + quoted(order::kHeader) +
                                    " folgt keine Wertezeile, erwartet: 30 durch Kommas getrennte Werte."});
        return order;
    }

    // Counted before splitting: a line of a million commas must not become a million strings.
    const std::size_t n = countValues(code.valueLine);
    std::vector<std::size_t> reencoded;
    // Up to kListedValues values are split. Each value that is not valid UTF-8 is read as
    // Windows-1252, and its index is kept for the warning below.
    if (n <= kListedValues) {
        for (std::string& raw : splitValues(code.valueLine)) {
            if (!isValidUtf8(raw)) {
                reencoded.push_back(order.values.size());
                raw = windows1252ToUtf8(raw);
            }
            order.values.push_back(std::move(raw));
        }
        // If any value was re-encoded, the line is rebuilt from the converted values, so it
        // matches them.
        if (reencoded.empty()) {
            order.valueLine = std::move(code.valueLine);
        } else {
            code.valueLine = std::string();
            for (std::size_t i = 0; i < order.values.size(); ++i) {
                if (i > 0)
                    order.valueLine += order::kSeparator;
                order.valueLine += order.values[i];
            }
        }
    } else {
        // Too many values to list: only the whole line is kept, converted to UTF-8 for display.
        order.valueLine = isValidUtf8(code.valueLine) ? std::move(code.valueLine) : asUtf8(code.valueLine);
    }
    code.valueLine = std::string();

    // A wrong count stops here; with fewer or more values, the positions cannot be matched to
    // controls.
    if (n != kValueCount) {
        order.errors.push_back({{},
                                "Der Bestellcode hat " + std::to_string(n) + (n == 1 ? " Wert" : " Werte") +
                                    ", erwartet: genau " + std::to_string(kValueCount) +
                                    " durch Kommas getrennte Werte."});
        return order;
    }

    Checker checker(order);
    checker.checkValues();
    // Stops on any value error, because the price pass and the later steps dereference every known
    // number.
    if (!order.valid())
        return order;

    // Only text positions get an encoding warning.
    for (std::size_t p : reencoded) {
        if (order::kPositions[p].form == ValueForm::Text)
            warn(order, p,
                 positionName(p) +
                     ": kein gültiges UTF-8, als Windows-1252 gelesen: " + quoted(order.values[p]) + ".");
    }
    const PricePass pass = runPricePass(order.values, checker.known());
    checkWindowStates(order, checker.known(), pass);
    // Text right after the code, with no blank line between, may be the rest of a wrapped last
    // value; the warning is attached to the last position.
    if (!code.followingText.empty()) {
        const std::size_t last = kValueCount - 1;
        warn(order, last,
             "Nach dem Bestellcode folgt ohne Leerzeile " + quoted(asUtf8(code.followingText)) +
                 "; hat das Mailprogramm " + quoted(captionOf(last)) + " (Position " + std::to_string(last) +
                 ") umgebrochen, gehört dieser Text noch dazu.");
    }
    // A stable sort keeps the order in which warnings were added among those at the same position.
    std::stable_sort(order.warnings.begin(), order.warnings.end(),
                     [](const Problem& a, const Problem& b) { return firstPosition(a) < firstPosition(b); });
    describe(order, checker.known(), pass);
    return order;
}

} // namespace reader
