/*
 * Plays random customer sessions against the order window on fake platform services and checks its
 * rules as the session goes. The checks use the driver's own tables, not the program's. A Choices
 * source, a seeded generator or the bytes of an input, picks each step by weight. The constructor
 * puts timerFired in front of the window's tick and whileMessageOpen inside every message box, so
 * every pass is checked, including passes that run while a box is open. Each action records a line
 * in a ring of recent steps, then checks what it caused and the rules that hold between actions.
 * The first broken rule becomes a report with the recent steps and the window's state; restart
 * reloads the designed state so the same Driver can play the next session.
 */
#include "randomactions.h"

#include "form/utf8.h"
#include "form/windowdescription.h"
#include "links/infolinks.h"
#include "logic/explanations.h"
#include "logic/pricebreakdown.h"
#include "order/ordercode.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <utility>

using namespace std::string_view_literals;

namespace randomactions {

namespace {

// A local name for the order-code header, used where the checks build, measure and parse codes.
constexpr std::string_view kHeader = order::kHeader;
// The notice texts are compared word for word with the message boxes the window shows; the first
// follows ticking CheckBox3, the second ticking CheckBox6.
constexpr std::string_view kEbayNotice = "Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!";
constexpr std::string_view kVdoNotice = "Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist";
// The confirmation after a successful copy; a refused copy must show one box that is not this one.
constexpr std::string_view kCopiedNotice =
    "Der Bestellcode wurde in die Zwischenablage Kopiert. Bitte in eine "
    "E-Mail mit Bearbeiten/Einfügen einfügen.";
// The one box expected when the browser refuses to open an info link.
constexpr std::string_view kNoPageNotice = "Internetseite konnte nicht geöffnet werden!";

// Passed as a selection or removal length meaning "to the end of the text", and as the limit that
// makes printable and describeAll keep texts whole.
constexpr std::size_t kEverything = std::numeric_limits<std::size_t>::max();
// A text longer than this is cleared by the next edit made to it, as a customer who pasted a whole
// document by mistake would do. Long texts still occur; they just do not pile up over a long run.
constexpr std::size_t kLongText = 2000;

// Pieces of what customers paste: separators of the order code, line breaks, control characters,
// letters beyond ASCII, emoji, right-to-left text, broken UTF-8, and texts of the window itself.
// clang-format off
constexpr std::string_view kFragments[] = {
    "a"sv, "Z"sv, "7"sv, "12345"sv, "123456"sv, " "sv, "-1"sv, "\""sv, ";"sv, "\\"sv, "%s%n"sv,
    ","sv, ",,,"sv, "\r"sv, "\n"sv, "\r\n"sv, "\n\r"sv, "\t"sv, "\0"sv, "x\0y"sv,
    "ä"sv, "Ö"sv, "ß"sv, "é"sv, "€"sv, "😀"sv, "👨‍👩‍👧"sv, "e\u0301"sv,
    "שלום"sv, "مرحبا"sv, "\u202E"sv, "\u200F"sv, "\uFEFF"sv,
    "\xff"sv, "\xc3"sv, "\xe2\x82"sv, "\xed\xa0\x80"sv, "\xc0\xaf"sv, "\xf4\x90\x80\x80"sv,
    "Müller"sv, "Hauptstraße 12"sv, "VDO"sv, "schwarz"sv, "6000 U/Min"sv, kHeader,
};
// clang-format on

// What a customer types into a combo box: digits, letters that start items and letters that do
// not, umlauts, space, punctuation including the separator of the order code, emoji, Hebrew, Arabic.
constexpr std::u32string_view kTyped =
    U"0123456789 /.-+,!?'vdotrwmunbkhsczagliefVDOTRWMUNBKHSCZAGLIEFäöüÄÖÜßé€😀אا";

// The nine labels that open info pages when clicked; clickLabel picks among these and two plain
// labels.
constexpr std::string_view kLinks[] = {"Label6",  "Label24", "Label11", "Label12", "Label9",
                                       "Label30", "Label31", "Label32", "Label33"};

// The red-zone table and the order-code positions are written out again here on purpose: the
// driver checks the window against its own reading of the rules, so a swapped row in the
// program's tables fails the session instead of being copied into the expectation.
struct RedZone {
    // What the single item of ComboBox4 must read for this start of the red zone.
    std::string_view end;
    // Off means "Mit MFA Anzeige" (CheckBox1) is locked and unticked, On that it is locked and
    // ticked, Free that it stays usable with either tick.
    enum { Off, Free, On } mfa;
};
// Indexed by the item index of ComboBox3; for example index 0 requires the end "5500 U/Min" with
// CheckBox1 locked and unticked, while rows 2 and 3 share an end and differ only in MFA.
constexpr RedZone kRedZone[] = {{"5500 U/Min", RedZone::Off},
                                {"6500 U/Min", RedZone::Free},
                                {"7000 U/Min", RedZone::Free},
                                {"7000 U/Min", RedZone::On},
                                {"7500 U/Min", RedZone::On}};

// What a reason may state of the window, read from the controls by the driver itself.
bool stateOf(const TForm1& f, const form::Control& option, logic::Condition condition)
{
    using C = logic::Condition;
    // Maps the index of ComboBox3 to its row; with no selection or an index past the table the
    // zone counts as Free, so neither red-zone condition holds.
    const auto redZone = [&f] {
        const int index = f.ComboBox3.itemIndex();
        return index >= 0 && index < static_cast<int>(std::size(kRedZone))
                   ? kRedZone[static_cast<std::size_t>(index)].mfa
                   : RedZone::Free;
    };
    // Each condition is read straight from the controls and never from the window's explanation
    // code, so a reason that misstates the window fails checkReasons.
    switch (condition) {
    case C::Usable:
        return option.isUsable();
    case C::Ticked: {
        // Only a check box can be ticked; for any other kind of option the condition is false.
        const auto* box = dynamic_cast<const form::CheckBox*>(&option);
        return box && box->checked();
    }
    case C::BlackDials:
        // Index 0 of ComboBox11 is the dial colour that checkAfterPass requires and locks with
        // "Durchleuchttechnik".
        return f.ComboBox11.itemIndex() == 0;
    case C::ConversionOrder:
        return f.RadioButton3.checked();
    case C::MakerVdo:
        return f.ComboBox5.itemIndex() == 0;
    case C::ScaleFromZero:
        return f.ComboBox1.itemIndex() == 0;
    case C::ScaleFromTwenty:
        return f.ComboBox1.itemIndex() == 1;
    case C::Golf4Pointers:
        return f.CheckBox3.checked();
    case C::PointerTipLeds:
        return f.CheckBox4.checked();
    case C::NormalLighting:
        return f.RadioButton1.checked();
    case C::Transillumination:
        return f.RadioButton2.checked();
    case C::RedZoneWithoutMfa:
        // A missing or out-of-table start index yields Free, so it makes both red-zone conditions
        // false.
        return redZone() == RedZone::Off;
    case C::RedZoneWithMfa:
        return redZone() == RedZone::On;
    }
    // Reached only for a condition value outside the listed ones.
    return false;
}

// How a control becomes one order-code value: Index is the combo box's item index, Flag is 0 or 1
// for a tick or a checked radio button, and Text is an edit's text as it stands.
enum class ValueForm { Index, Flag, Text };
struct OrderValue {
    std::string_view control;
    ValueForm form;
};
// The 30 positions of the order code in their order. orderValues and the parser in buildOrderCode
// both walk this array position by position.
constexpr OrderValue kOrderCode[] = {
    {"ComboBox1", ValueForm::Index},   {"ComboBox2", ValueForm::Index},   {"ComboBox3", ValueForm::Index},
    {"ComboBox4", ValueForm::Index},   {"ComboBox5", ValueForm::Index},   {"CheckBox1", ValueForm::Flag},
    {"RadioButton4", ValueForm::Flag}, {"RadioButton3", ValueForm::Flag}, {"RadioButton1", ValueForm::Flag},
    {"RadioButton2", ValueForm::Flag}, {"CheckBox5", ValueForm::Flag},    {"CheckBox2", ValueForm::Flag},
    {"ComboBox6", ValueForm::Index},   {"ComboBox11", ValueForm::Index},  {"ComboBox12", ValueForm::Index},
    {"ComboBox7", ValueForm::Index},   {"ComboBox8", ValueForm::Index},   {"ComboBox9", ValueForm::Index},
    {"ComboBox10", ValueForm::Index},  {"CheckBox3", ValueForm::Flag},    {"CheckBox4", ValueForm::Flag},
    {"CheckBox6", ValueForm::Flag},    {"CheckBox8", ValueForm::Flag},    {"CheckBox9", ValueForm::Flag},
    {"CheckBox10", ValueForm::Flag},   {"Edit1", ValueForm::Text},        {"Edit2", ValueForm::Text},
    {"Edit3", ValueForm::Text},        {"Edit4", ValueForm::Text},        {"Edit5", ValueForm::Text},
};
// The position of Edit4 in kOrderCode, counting from 0: the five edits take positions 25 to 29, so
// Edit4 is 28.
constexpr std::size_t kPostcode = 28;

// Pointers to members let the driver pick a control by a random index and find a control's slot by
// its address. The order of each array fixes the bit a control gets in the announced masks.
constexpr form::CheckBox TForm1::*kCheckBoxes[] = {
    &TForm1::CheckBox1, &TForm1::CheckBox2, &TForm1::CheckBox3, &TForm1::CheckBox4, &TForm1::CheckBox5,
    &TForm1::CheckBox6, &TForm1::CheckBox7, &TForm1::CheckBox8, &TForm1::CheckBox9, &TForm1::CheckBox10};
constexpr form::RadioButton TForm1::*kRadioButtons[] = {&TForm1::RadioButton1, &TForm1::RadioButton2,
                                                        &TForm1::RadioButton3, &TForm1::RadioButton4};
constexpr form::ComboBox TForm1::*kComboBoxes[] = {
    &TForm1::ComboBox1, &TForm1::ComboBox2,  &TForm1::ComboBox3,  &TForm1::ComboBox4,
    &TForm1::ComboBox5, &TForm1::ComboBox6,  &TForm1::ComboBox7,  &TForm1::ComboBox8,
    &TForm1::ComboBox9, &TForm1::ComboBox10, &TForm1::ComboBox11, &TForm1::ComboBox12};
// The hidden lists the handlers copy from, and the blank template of the order code.
constexpr form::Memo TForm1::*kDataLists[] = {&TForm1::Memo1, &TForm1::Memo2, &TForm1::Memo4, &TForm1::Memo5,
                                              &TForm1::Memo6, &TForm1::Memo7, &TForm1::Memo9};
// Edit4, at index 3, is the postcode field with the five-character limit.
constexpr form::Edit TForm1::*kEdits[] = {&TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4,
                                          &TForm1::Edit5};

// True only for the same count of items, in the same order, with equal texts.
bool sameItems(const std::vector<std::string>& items, std::initializer_list<std::string_view> expected)
{
    return std::equal(items.begin(), items.end(), expected.begin(), expected.end());
}

// A text counts as valid when decoding it and encoding it again gives back exactly its bytes.
bool validUtf8(std::string_view text)
{
    return utf8::encode(utf8::decode(text)) == text;
}

// True when the text holds at least one of the given code points.
bool holdsAny(std::u32string_view text, std::u32string_view characters)
{
    return text.find_first_of(characters) != std::u32string_view::npos;
}

// The characters that carry content: everything but separators, line breaks, NUL and spaces,
// which the input rules may drop or turn into spaces.
std::u32string letters(std::u32string_view text)
{
    std::u32string result;
    for (char32_t c : text) {
        // For example "a,b" followed by a line break and "c d" has the same letters as "abcd", so
        // a field that drops the comma and the line break, or turns them into spaces, still
        // passes.
        if (c != U',' && c != U'\r' && c != U'\n' && c != U'\0' && c != U' ')
            result.push_back(c);
    }
    return result;
}

// Control characters and bytes beyond ASCII as \xNN, so any text fits on one line of a report;
// long texts are shortened unless every byte counts.
std::string printable(std::string_view text, std::size_t shown = 48)
{
    std::string result = "\"";
    // Only the first shown bytes are written, so a multibyte character cut at that limit shows as
    // escaped single bytes.
    for (std::size_t i = 0; i < std::min(text.size(), shown); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Quote and backslash are escaped as well, so the quoted result reads one way only; a tab,
        // for example, becomes \x09.
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            result.push_back(static_cast<char>(byte));
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            result += "\\x";
            result.push_back(kHex[byte >> 4]);
            result.push_back(kHex[byte & 0xf]);
        }
    }
    result += "\"";
    // For example a 100-byte text shown with the default 48 ends after its first 48 bytes and the
    // closing quote with "... (100 bytes)".
    if (text.size() > shown)
        result += "... (" + std::to_string(text.size()) + " bytes)";
    return result;
}

std::string printable(char32_t c)
{
    // One code point is shown as its UTF-8 bytes, so a typed character reads the same way as a
    // pasted text.
    return printable(utf8::encode(std::u32string_view(&c, 1)));
}

// Every property of a control goes to a sink: a Report writes it out for people, a Fingerprint
// hashes it so two moments can be compared without copying the window.
template <class Sink> void visit(Sink& sink, const form::Control& c)
{
    // Every visit starts with the name, enabled and visible, in that order; Report starts a new
    // line at each name.
    sink.name(c.name());
    sink.flag(c.enabled());
    sink.flag(c.visible());
}
template <class Sink> void visit(Sink& sink, const form::Label& c)
{
    // The cast selects the Control overload; a call without it would choose this overload again
    // and never end.
    visit(sink, static_cast<const form::Control&>(c));
    sink.text(c.caption());
}
template <class Sink> void visit(Sink& sink, const form::TabSheet& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    sink.flag(c.tabVisible());
}
template <class Sink> void visit(Sink& sink, const form::PageControl& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    // A page control without an active page gives the word none instead of a page name.
    sink.text(c.activePage() ? std::string_view(c.activePage()->name()) : "none"sv);
}
template <class Sink> void visit(Sink& sink, const form::CheckBox& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    sink.flag(c.checked());
}
template <class Sink> void visit(Sink& sink, const form::RadioButton& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    sink.flag(c.checked());
}
template <class Sink> void visit(Sink& sink, const form::ComboBox& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    // Index, text, selection and the whole item list all go to the sink, so the fingerprint
    // changes when only the highlight or a list moves.
    sink.number(c.itemIndex());
    sink.text(c.text());
    sink.number(static_cast<long long>(c.selectionStart()));
    sink.number(static_cast<long long>(c.selectionLength()));
    for (const std::string& item : c.items())
        sink.text(item);
}
template <class Sink> void visit(Sink& sink, const form::Edit& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    sink.text(c.text());
}
template <class Sink> void visit(Sink& sink, const form::Memo& c)
{
    visit(sink, static_cast<const form::Control&>(c));
    sink.text(c.text());
}

// Writes one line per control, indented two spaces, with texts cut at shown bytes.
struct Report {
    std::size_t shown;
    std::string out;
    void name(std::string_view name)
    {
        out += "\n  ";
        out += name;
    }
    void flag(bool value) { out += value ? " 1" : " 0"; }
    void number(long long value) { out += " " + std::to_string(value); }
    void text(std::string_view text) { out += " " + printable(text, shown); }
};

struct Fingerprint {
    // A hash in the manner of FNV-1a that mixes one 64-bit word at a time: xor the word in, then
    // multiply by the 64-bit FNV prime.
    std::uint64_t value = 14695981039346656037ull;
    void mix(std::uint64_t v) { value = (value ^ v) * 1099511628211ull; }
    // Every name mixes the same constant, so names mark where each control starts without being
    // hashed themselves.
    void name(std::string_view) { mix(0x5eed); }
    // A flag mixes 1 or 2 rather than 0 or 1.
    void flag(bool v) { mix(v ? 1 : 2); }
    void number(long long v) { mix(static_cast<std::uint64_t>(v)); }
    void text(std::string_view text)
    {
        // Mixing the length as well as the hash keeps texts of different sizes apart even when
        // their hashes collide.
        mix(text.size());
        mix(std::hash<std::string_view>()(text));
    }
};

template <class Sink> void visitAll(Sink& sink, const TForm1& form)
{
// Each entry that TACHO_FORM1_CONTROLS passes to TACHO_VISIT becomes a visit of that member of the
// form.
#define TACHO_VISIT(kind, name) visit(sink, form.name);
    TACHO_FORM1_CONTROLS(TACHO_VISIT)
#undef TACHO_VISIT
    sink.number(form.price());
}

} // namespace

std::uint32_t SeededChoices::below(std::uint32_t bound)
{
    // SplitMix64, then the upper half scaled onto the bound.
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the upper 32 bits and multiplies them by bound, so the result lies in 0 to bound - 1;
    // for bound 3 an upper half of 0x80000000 gives (2^31 * 3) >> 32 = 1.
    return static_cast<std::uint32_t>(((z >> 32) * bound) >> 32);
}

void ByteChoices::reset(const std::uint8_t* data, std::size_t size)
{
    m_data = data;
    m_size = size;
    m_position = 0;
    m_exhausted = false;
}

std::uint32_t ByteChoices::below(std::uint32_t bound)
{
    // A choice among at most one value takes no byte, so choices that are forced do not use up the
    // input.
    if (bound <= 1)
        return 0;
    std::uint32_t value = 0;
    // Reads one byte for each eight bits that bound - 1 needs, the most significant byte first:
    // bound 256 reads one byte, bound 300 reads two.
    for (std::uint32_t range = bound - 1; range > 0; range >>= 8) {
        // Running out of bytes marks the input exhausted, which ends Driver::run; the value read
        // so far, 0 if no byte was read, is still used.
        if (m_position >= m_size) {
            m_exhausted = true;
            break;
        }
        value = (value << 8) | m_data[m_position++];
    }
    // The modulo keeps the result below bound; for example the bytes 0x01 0x2C with bound 300 give
    // 300, and 300 % 300 = 0.
    return value % bound;
}

Driver::Driver(Choices& choices, WholeWindowChecks whole) : m_choices(&choices), m_whole(whole)
{
    // Takes over the tick the window registered with the fake ticker and calls it from timerFired.
    // Every pass, including the passes inside message boxes, then runs the driver's checks around
    // the window's own handler.
    m_timerTick = std::move(m_platform.ticker.onTick);
    m_platform.ticker.onTick = [this] { timerFired(); };
    // Each message box runs whileMessageOpen while it is open, which lets passes happen in the
    // middle of a handler.
    m_platform.messages.whileOpen = [this](std::string_view text) { whileMessageOpen(text); };
    // From here on every property change the window announces reaches propertyChanged.
    m_form.setListener(this);
    // The data lists are copied once here; checkDataLists compares the window with these copies.
    for (const auto memo : kDataLists)
        m_dataLists.push_back((m_form.*memo).text());
    // Each order-code control is looked up by name once; orderValues and buildOrderCode then index
    // m_orderControls by position.
    for (std::size_t i = 0; i < std::size(kOrderCode); ++i)
        m_orderControls[i] = m_form.findControl(kOrderCode[i].control);
    for (std::string_view name : logic::explainedControls())
        m_explained.emplace_back(name, m_form.findControl(name));
    // Pairs each control description with its control, so restart can reload the designed state
    // without building a new window.
    for (const form::ControlDescription& d : form::controls())
        m_designed.emplace_back(&d, m_form.findControl(d.name));
    start();
}

void Driver::start()
{
    // As on the desktop: the window is activated once, then the timer runs.
    m_form.FormActivate(&m_form.PageControl1);
    // Recorded as a step, so a report's step numbers begin at the activation.
    record([&] { return std::string("start"); });
    // One pass lets the timer apply what the activation set up before the first checks run.
    pass();
    checkBetweenActions();
}

void Driver::restart(Choices& choices)
{
    // The listener is detached while loading, so the reload counts as no change and sets no
    // announced bits.
    m_form.setListener(nullptr);
    for (const auto& [description, control] : m_designed) {
        control->load(*description);
        // Every tab is shown in a window just made; the description does not say so.
        if (auto* page = dynamic_cast<form::TabSheet*>(control))
            page->setTabVisible(true);
    }
    // The active page is taken from the window description and looked up by name as a tab sheet.
    m_form.PageControl1.setActivePage(m_form.find<form::TabSheet>(form::window().activePage));
    m_form.setListener(this);
    // The platform fakes are emptied and made to work again, because the previous session may have
    // left them refusing.
    m_platform.messages.shown.clear();
    m_platform.browser.opened.clear();
    m_platform.browser.works = true;
    m_platform.clipboard.content.clear();
    m_platform.clipboard.works = true;

    // Counters, failure, the ring of recent steps and the last-checked states start afresh, so
    // each session begins from the same record.
    m_choices = &choices;
    m_counts = {};
    m_failure.clear();
    m_failedAtCheck = 0;
    m_changes = 0;
    m_actionChanges.clear();
    m_openMessages = 0;
    m_passesInARow = 0;
    m_checkedCombos = {};
    m_checkedEdits = {};
    m_announcedCombos = 0;
    m_announcedEdits = 0;
    m_recent = {};
    m_steps = 0;
    // Activates the window and runs one pass, as the constructor does.
    start();
}

void Driver::finish()
{
    // A failed session keeps its report and its window as they are.
    if (failed())
        return;
    // The whole-window rules speak of the window as a pass leaves it, so the session ends with one.
    const WholeWindowChecks pace = m_whole;
    // For this last pass AfterEveryPass runs checkWholeWindow and checkDataLists, which AtTheEnd
    // sessions skip; the earlier pace is restored afterwards.
    m_whole = WholeWindowChecks::AfterEveryPass;
    wait(1);
    checkBetweenActions();
    m_whole = pace;
}

Driver::~Driver()
{
    // Detached so the window does not call back into a driver that is being destroyed.
    m_form.setListener(nullptr);
}

void Driver::propertyChanged(const form::Control& control, form::Property property)
{
    // m_changes counts every announcement; timerFired takes the difference across one pass.
    ++m_changes;
    // m_actionChanges holds the changes since the last beginAction or wait; selectInCombo,
    // checkNothingHappened and the third-pass rule read it.
    m_actionChanges.emplace_back(&control, property);
    // Only the properties that the combo and edit rules read mark a control for checking; a change
    // of enabled or visible does not.
    if (property == form::Property::Text || property == form::Property::Selection ||
        property == form::Property::ItemIndex || property == form::Property::Items) {
        for (std::size_t i = 0; i < std::size(kComboBoxes); ++i)
            if (&control == &(m_form.*kComboBoxes[i]))
                m_announcedCombos |= 1u << i;
        for (std::size_t i = 0; i < std::size(kEdits); ++i)
            if (&control == &(m_form.*kEdits[i]))
                m_announcedEdits |= 1u << i;
    }
}

// ---- running -----------------------------------------------------------------------------------

void Driver::run(std::uint64_t actions)
{
    // Waits do not count as actions, so a session can take more steps than actions. The loop also
    // ends at the first failure or once the choices are used up.
    while (m_counts.actions < actions && !failed() && !m_choices->exhausted())
        step();
}

void Driver::step()
{
    using Action = void (Driver::*)();
    struct Weighted {
        std::uint32_t weight;
        Action action;
    };
    // The weights sum to 96; for example a pick of 30 passes waitBriefly (24) and waitLong (2) and
    // lands in clickCheckBox, whose range is 26 to 37.
    static constexpr Weighted kActions[] = {
        {24, &Driver::waitBriefly},     {2, &Driver::waitLong},       {12, &Driver::clickCheckBox},
        {6, &Driver::clickRadioButton}, {3, &Driver::clickLabel},     {2, &Driver::buildOrderCode},
        {8, &Driver::pickFromCombo},    {8, &Driver::typeCharacters}, {5, &Driver::typeItemPrefix},
        {4, &Driver::backspaceInCombo}, {2, &Driver::deleteInCombo},  {3, &Driver::selectInCombo},
        {2, &Driver::pasteIntoCombo},   {2, &Driver::clearAnyCombo},  {8, &Driver::replaceInEdit},
        {3, &Driver::editWholeText},    {2, &Driver::clearAnyEdit},
    };
    // The total is summed again on every step, so changing a weight needs no other edit.
    std::uint32_t total = 0;
    for (const Weighted& w : kActions)
        total += w.weight;
    std::uint32_t pick = m_choices->below(total);
    for (const Weighted& w : kActions) {
        if (pick < w.weight) {
            (this->*w.action)();
            return;
        }
        pick -= w.weight;
    }
}

void Driver::pass()
{
    // One pass is one tick of the fake ticker, which runs timerFired.
    m_platform.ticker.tick();
}

void Driver::waitBriefly()
{
    // One to three passes.
    wait(1 + static_cast<int>(m_choices->below(3)));
}

void Driver::waitLong()
{
    // Four to fifteen passes, enough for the rule that a third pass in a row changes nothing to
    // apply.
    wait(4 + static_cast<int>(m_choices->below(12)));
}

void Driver::wait(int passes)
{
    record([&] { return "wait " + std::to_string(passes) + " passes"; });
    // Clearing here makes the last entry of m_actionChanges a change made during this wait, which
    // the third-pass explanation names.
    m_actionChanges.clear();
    for (int i = 0; i < passes && !failed(); ++i)
        pass();
}

template <class Describe> void Driver::record(Describe describe)
{
    // The description is built only while describing, but the step number advances either way, so
    // both plays of a session number their steps alike.
    if (m_describing)
        m_recent[m_steps % kRecent] = {m_steps, describe()};
    ++m_steps;
}

template <class Describe> void Driver::beginAction(Describe describe)
{
    record(describe);
    ++m_counts.actions;
    // Resetting the run of passes gives the window its first two passes after the action before it
    // has to be idle.
    m_passesInARow = 0;
    m_actionChanges.clear();
    // Message and browser records start empty, so checkMessages and checkNothingHappened see only
    // what this action caused.
    m_platform.messages.shown.clear();
    m_platform.browser.opened.clear();
}

void Driver::timerFired()
{
    // The price inputs are read before the window's tick, because a pass prices the states as they
    // were at its start.
    const logic::PriceInputs before = priceInputs();
    const std::size_t changesBefore = m_changes;
    const std::uint64_t messagesBefore = m_counts.messages;
    ++m_passesInARow;
    m_timerTick();
    ++m_counts.passes;
    // Message boxes are counted in whileMessageOpen, so a box opened by the tick shows up as a
    // difference here.
    check(m_counts.messages == messagesBefore, "a pass shows no message box");
    checkAfterPass(before, m_changes - changesBefore);
}

void Driver::whileMessageOpen(std::string_view /*text*/)
{
    ++m_counts.messages;
    // Boxes may follow one another, but a box opened by a pass that runs while another box is open
    // breaks this rule.
    check(m_openMessages == 0, "no message box opens while another one is open");
    ++m_openMessages;
    // The handler changed the window before it opened the box, and goes on after it closes.
    m_passesInARow = 0;
    // Mostly the customer clicks "OK" at once; now and then the box stays open for a while.
    const std::uint32_t passes = m_choices->below(8) == 0 ? m_choices->below(30) : m_choices->below(3);
    for (std::uint32_t i = 0; i < passes && !failed(); ++i)
        pass();
    --m_openMessages;
    m_passesInARow = 0;
}

// ---- the rules ---------------------------------------------------------------------------------

bool Driver::check(bool holds, std::string_view rule)
{
    // Every check counts, passed or not; explain uses the count to tell which check failed.
    ++m_counts.checks;
    // Only the first broken rule is reported; later broken rules return false and leave the report
    // as it is.
    if (!holds && !failed())
        fail(std::string(rule));
    return holds;
}

void Driver::fail(std::string report)
{
    if (failed())
        return;
    // m_steps - 1 is the step recorded last, the one that was being taken when the rule broke.
    m_failure = "broken rule: " + std::move(report) + "\nat step " + std::to_string(m_steps - 1) + " (" +
                std::to_string(m_counts.actions) + " actions, " + std::to_string(m_counts.passes) +
                " passes" + (m_openMessages > 0 ? ", in a pass while a message box is open" : "") +
                ")\nlast steps:";
    for (std::size_t i = 0; i < kRecent; ++i) {
        // Starting at m_steps % kRecent reads the ring from the oldest step to the newest; slots
        // never written are empty and skipped.
        const auto& [step, line] = m_recent[(m_steps + i) % kRecent];
        if (!line.empty())
            m_failure += "\n  #" + std::to_string(step) + " " + line;
    }
    // Texts in the state dump are cut at 60 bytes; snapshot gives them whole.
    m_failure += "\nstate:" + describeAll(60);
    m_failedAtCheck = m_counts.checks;
}

void Driver::explain(std::string detail)
{
    // Only the check that just failed may explain itself.
    if (failed() && m_failedAtCheck == m_counts.checks &&
        m_failure.find("\nexplanation: ") == std::string::npos)
        m_failure.insert(m_failure.find('\n'), "\nexplanation: " + detail);
}

void Driver::checkAfterPass(const logic::PriceInputs& before, std::size_t changes)
{
    const TForm1& f = m_form;
    // These counters gather what the sessions reached; no check here reads them.
    m_counts.transillumination += f.RadioButton2.checked();
    m_counts.transilluminationAt20 += f.RadioButton2.checked() && f.ComboBox1.itemIndex() == 1;
    m_counts.normalLighting += f.RadioButton1.checked();
    m_counts.warningLines += f.Label13.visible();
    m_counts.golf4Pointers += f.CheckBox3.checked();
    // Priced from the inputs read before the tick, so a state that this pass forced is priced on
    // the next pass.
    const int price = logic::priceOf(before);
    if (!check(f.price() == price,
               "the price is the price table applied to the states at the start of the pass"))
        explain("price " + std::to_string(f.price()) + ", table " + std::to_string(price));
    check(f.price() >= 0, "the price is never negative");
    // For example a price of 12 must show as "12 €".
    if (!check(f.Label19.caption() == std::to_string(f.price()) + " €", "Label19 shows the price and \" €\""))
        explain("Label19 shows " + printable(f.Label19.caption()));

    if (f.RadioButton2.checked()) {
        check(f.CheckBox5.checked() && !f.CheckBox5.enabled() && f.CheckBox10.checked() &&
                  !f.CheckBox10.enabled(),
              "with \"Durchleuchttechnik\" both dial boxes are ticked and locked");
        check(f.ComboBox11.itemIndex() == 0 && !f.ComboBox11.enabled(),
              "with \"Durchleuchttechnik\" the dial colour is \"Schwarz\" and locked");
    } else {
        check(f.CheckBox5.enabled() && f.CheckBox10.enabled() && f.ComboBox11.enabled(),
              "without \"Durchleuchttechnik\" the dial boxes and the dial colour are unlocked");
    }
    if (f.RadioButton1.checked())
        check(!f.CheckBox10.checked(), "with \"Normale Beleuchtung\" \"Durchleuchtfähig\" is unticked");
    if (f.ComboBox1.itemIndex() == 1 && f.RadioButton2.checked())
        check(
            f.CheckBox8.checked() && f.CheckBox9.checked(),
            "with \"20km/h\" and \"Durchleuchttechnik\" \"Rote Zeiger\" and \"+ UV Beleuchtung\" are ticked");
    // The warning belongs to inverted displays (CheckBox2) with the first item of ComboBox7 and
    // the fifth of ComboBox8; in the inverted lists these are "Schwarz" and "Weiß".
    const bool warn = f.CheckBox2.checked() && f.ComboBox7.itemIndex() == 0 && f.ComboBox8.itemIndex() == 4;
    check(f.Label13.visible() == warn && f.Label20.visible() == warn,
          "the two warning lines show exactly for inverted displays in black with white digits");

    // The first pass after a change may force states, the second prices them; a third has nothing
    // left to do, so an idle window costs no redraws.
    if (m_passesInARow >= 3 && !check(changes == 0, "a third pass in a row changes nothing")) {
        // A change counted in this pass means at least one entry arrived since the last clear, so
        // back() names the latest change.
        const auto& [control, property] = m_actionChanges.back();
        explain(control->name() + " changed property " + std::to_string(static_cast<int>(property)));
    }
    // At the fuzzer's pace these checks wait until finish.
    if (m_whole == WholeWindowChecks::AfterEveryPass)
        checkWholeWindow();
    checkStructure();
}

void Driver::checkWholeWindow()
{
    const TForm1& f = m_form;
    // The breakdown is built from the inputs the window priced, so its items must add up to the
    // shown price.
    int itemised = 0;
    for (const logic::PriceItem& item : logic::priceBreakdown(f.pricedInputs()))
        itemised += item.amount;
    if (!check(itemised == f.price(), "the itemised price adds up to the shown price"))
        explain("items sum to " + std::to_string(itemised) + ", price " + std::to_string(f.price()));
    // Every explained option that is not usable must give an explanation that is not empty.
    for (const auto& [name, option] : m_explained) {
        if (!option->isUsable() &&
            !check(!logic::explanation(f, name).empty(), "a locked option says why it is locked"))
            explain(std::string(name) + " is locked without a reason");
    }
    checkReasons();
}

void Driver::checkDataLists()
{
    bool listsKept = true;
    // Compared with the copies taken in the constructor.
    for (std::size_t i = 0; i < std::size(kDataLists); ++i)
        listsKept = listsKept && (m_form.*kDataLists[i]).text() == m_dataLists[i];
    check(listsKept, "the data lists and the blank template never change");
}

void Driver::checkReasons()
{
    const TForm1& f = m_form;
    // For every explained option, each fact of each reason it shows is tested with stateOf;
    // fact.holds is the truth value the reason claims.
    for (const auto& [name, control] : m_explained) {
        const form::Control& option = *control;
        for (const logic::Reason& reason : logic::reasons(f, name)) {
            for (const logic::Fact& fact : reason.facts) {
                if (!check(stateOf(f, option, fact.condition) == fact.holds, "every reason shown holds"))
                    explain(std::string(name) + " says \"" + reason.text + "\", which takes condition " +
                            std::to_string(static_cast<int>(fact.condition)) + " to be " +
                            (fact.holds ? "true" : "false"));
            }
        }
    }
}

void Driver::checkStructure()
{
    const TForm1& f = m_form;
    // RadioButton3 and RadioButton4 must differ: one is checked and the other is not.
    check(f.RadioButton3.checked() != f.RadioButton4.checked(), "exactly one order kind is chosen");
    // Having no lighting chosen is allowed; having both is not.
    check(!(f.RadioButton1.checked() && f.RadioButton2.checked()), "at most one lighting is chosen");
    check(f.GroupBox2.enabled() == f.RadioButton3.checked() &&
              f.GroupBox4.enabled() == f.RadioButton3.checked(),
          "the conversion groups are enabled exactly in conversion mode");
    check(f.ComboBox4.items().size() == 1, "ComboBox4 holds one item");
    check(f.ComboBox9.enabled() == f.CheckBox3.checked(),
          "the Golf 4 pointer colour is usable exactly while \"Golf 4 Zeiger\" is ticked");
    check(f.ComboBox10.enabled() == f.CheckBox4.checked(),
          "the LED colour is usable exactly while \"Zeigerspitzen LED\" is ticked");

    const int redZone = f.ComboBox3.itemIndex();
    // The red-zone rules are checked only when the start index has a row in kRedZone and ComboBox4
    // holds its single item.
    if (redZone >= 0 && redZone < static_cast<int>(std::size(kRedZone)) && f.ComboBox4.items().size() == 1) {
        const RedZone& rule = kRedZone[redZone];
        check(f.ComboBox4.items()[0] == rule.end, "the end of the red zone follows its start");
        check(rule.mfa == RedZone::Free
                  ? f.CheckBox1.enabled()
                  : !f.CheckBox1.enabled() && f.CheckBox1.checked() == (rule.mfa == RedZone::On),
              "\"Mit MFA Anzeige\" follows the start of the red zone");
    }
    if (f.ComboBox1.itemIndex() == 0)
        check(sameItems(f.ComboBox2.items(), {"200 km/h", "220 km/h", "240 km/h"}),
              "a 0 km/h scale offers the end speeds up to 240 km/h");
    if (f.ComboBox1.itemIndex() == 1)
        check(sameItems(f.ComboBox2.items(), {"200 km/h", "220 km/h", "260 km/h"}),
              "a 20 km/h scale offers the end speeds up to 260 km/h");
    if (f.CheckBox2.checked())
        check(sameItems(f.ComboBox7.items(), {"Schwarz"}) &&
                  sameItems(f.ComboBox8.items(), {"Rot", "Grün", "Blau", "Gelb", "Weiß"}),
              "inverted displays offer the inverted colour lists");
    else
        check(sameItems(f.ComboBox7.items(), {"Weiß", "Blau", "Rot", "Grün", "Gelb"}) &&
                  sameItems(f.ComboBox8.items(), {"Schwarz"}),
              "normal displays offer the normal colour lists");
    // RadioButton4 is the dial-only order: no lighting and none of CheckBox2 to CheckBox4 or
    // CheckBox6 to CheckBox9 may stay ticked, while CheckBox1, CheckBox5 and CheckBox10 are not
    // tested.
    if (f.RadioButton4.checked())
        check(!f.RadioButton1.checked() && !f.RadioButton2.checked() && !f.CheckBox2.checked() &&
                  !f.CheckBox3.checked() && !f.CheckBox4.checked() && !f.CheckBox6.checked() &&
                  !f.CheckBox7.checked() && !f.CheckBox8.checked() && !f.CheckBox9.checked(),
              "a dial-only order has every conversion option cleared");

    // The rules of a combo box or an address field depend on its own state alone; a state is
    // checked once, not on every pass it sits through. At the fuzzer's pace the window's own
    // announcements say which changed; otherwise each state is compared with the one last checked,
    // which also catches a change the window did not announce.
    if (m_whole == WholeWindowChecks::AtTheEnd) {
        // Only the controls announced since the last check are checked, and then both masks are
        // emptied.
        for (std::size_t i = 0; i < std::size(kComboBoxes); ++i)
            if (m_announcedCombos & (1u << i))
                checkCombo(f.*kComboBoxes[i]);
        for (std::size_t i = 0; i < std::size(kEdits); ++i)
            if (m_announcedEdits & (1u << i))
                checkEdit(f.*kEdits[i]);
        m_announcedCombos = 0;
        m_announcedEdits = 0;
    } else {
        checkEachStateOnce();
    }

    // The data lists are compared only while the whole-window checks run on every pass.
    if (m_whole == WholeWindowChecks::AfterEveryPass)
        checkDataLists();
    // TabSheet4 must stay hidden and TabSheet1 must stay active.
    check(!f.TabSheet4.tabVisible() && f.PageControl1.activePage() == &f.TabSheet1,
          "the order page is the only page shown");
}

void Driver::checkEachStateOnce()
{
    const TForm1& f = m_form;
    for (std::size_t i = 0; i < std::size(kComboBoxes); ++i) {
        const form::ComboBox& box = f.*kComboBoxes[i];
        // The state last checked for this box; the box is checked again only when its text, index,
        // highlight or items differ from it.
        ComboState& seen = m_checkedCombos[i];
        if (box.text() != seen.text || box.itemIndex() != seen.index ||
            box.selectionStart() != seen.selectionStart || box.selectionLength() != seen.selectionLength ||
            box.items() != seen.items) {
            checkCombo(box);
            seen = {box.text(), box.itemIndex(), box.selectionStart(), box.selectionLength(), box.items()};
        }
    }
    for (std::size_t i = 0; i < std::size(kEdits); ++i) {
        const form::Edit& edit = f.*kEdits[i];
        // An edit is checked again only when its text differs from the one checked last.
        if (edit.text() != m_checkedEdits[i]) {
            checkEdit(edit);
            m_checkedEdits[i] = edit.text();
        }
    }
}

void Driver::checkCombo(const form::ComboBox& box)
{
    const int index = box.itemIndex();
    // An index of -1 means no item is selected. An index outside -1 to size - 1 stops the checks
    // that follow, since they would read the item at that index.
    if (!check(index >= -1 && index < static_cast<int>(box.items().size()),
               "a combo box's index lies within its item list")) {
        explain(box.name() + " has index " + std::to_string(index));
        return;
    }
    // Highlight positions count code points, so the text is measured after decoding.
    const std::u32string text = utf8::decode(box.text());
    check(box.selectionStart() + box.selectionLength() <= text.size(),
          "a combo box's highlighted part lies within its text");
    check(validUtf8(box.text()) && !holdsAny(text, U"\r\n"sv) && text.find(U'\0') == std::u32string::npos,
          "a combo box's text is one line of valid UTF-8");
    if (index >= 0) {
        const std::u32string item = utf8::decode(box.items()[static_cast<std::size_t>(index)]);
        // Equal length plus a case-blind prefix match means the text is the item in any letter
        // case, for example "rot" for "Rot".
        if (!check(text.size() == item.size() && utf8::startsWithIgnoringCase(text, item),
                   "a combo box with an item selected shows that item, letters in any case"))
            explain(box.name() + " selects " + printable(box.items()[static_cast<std::size_t>(index)]) +
                    " but shows " + printable(box.text()));
    }
}

void Driver::checkEdit(const form::Edit& edit)
{
    const std::u32string text = utf8::decode(edit.text());
    if (!check(validUtf8(edit.text()) && !holdsAny(text, U",\r\n"sv) &&
                   text.find(U'\0') == std::u32string::npos,
               "an address field holds valid UTF-8 without commas, line breaks or NUL"))
        explain(edit.name() + " holds " + printable(edit.text()));
    // Edit4 is the postcode; the limit counts code points, not bytes.
    if (&edit == &m_form.Edit4)
        check(text.size() <= 5, "the postcode has at most 5 characters");
}

void Driver::checkBetweenActions()
{
    const TForm1& f = m_form;
    checkStructure();
    // Between actions Memo8 must read as the blank template Memo9.
    check(f.Memo8.text() == f.Memo9.text(), "Memo8 is blank again after every order code");
    check(f.Label13.visible() == f.Label20.visible(), "the two warning lines show together");
    if (f.CheckBox3.checked())
        check(!f.CheckBox8.enabled() && !f.CheckBox9.enabled(),
              "while \"Golf 4 Zeiger\" is ticked \"Rote Zeiger\" and \"+ UV Beleuchtung\" are locked");
}

void Driver::checkMessages(const std::vector<std::string_view>& expected)
{
    const std::vector<std::string>& shown = m_platform.messages.shown;
    // The shown boxes must equal the expected texts in count, order and wording.
    if (!check(std::equal(shown.begin(), shown.end(), expected.begin(), expected.end()),
               "the action shows exactly its own message boxes")) {
        std::string detail = "expected:";
        for (std::string_view text : expected)
            detail += " " + printable(text);
        detail += "; shown:";
        for (const std::string& text : shown)
            detail += " " + printable(text);
        explain(detail);
    }
}

void Driver::checkNothingHappened(std::uint64_t before)
{
    // before must be a fingerprint taken before the action; callers that expect a change pass 0
    // and take the other branch.
    check(fingerprint() == before, "an action the window does not take changes nothing");
    check(m_actionChanges.empty(), "an action the window does not take reports no change");
    check(m_platform.messages.shown.empty() && m_platform.browser.opened.empty(),
          "an action the window does not take shows and opens nothing");
}

// ---- clicks ------------------------------------------------------------------------------------

void Driver::clickCheckBox()
{
    // Any of the ten check boxes, usable or not; clicks on locked boxes belong to the session too.
    form::CheckBox& box = m_form.*kCheckBoxes[m_choices->below(std::size(kCheckBoxes))];
    beginAction([&] { return box.name() + ".userClick()"; });
    const bool usable = box.isUsable();
    const bool was = box.checked();
    // The fingerprint is computed only when the click must change nothing.
    const std::uint64_t before = usable ? 0 : fingerprint();
    box.userClick();
    if (!usable) {
        checkNothingHappened(before);
    } else {
        check(box.checked() != was, "a click on a usable check box toggles its tick");
        // Only ticking CheckBox3 or CheckBox6 shows a notice; unticking them shows none.
        if (!was && &box == &m_form.CheckBox3)
            checkMessages({kEbayNotice});
        else if (!was && &box == &m_form.CheckBox6)
            checkMessages({kVdoNotice});
        else
            checkMessages({});
    }
    checkBetweenActions();
}

void Driver::clickRadioButton()
{
    form::RadioButton& button = m_form.*kRadioButtons[m_choices->below(std::size(kRadioButtons))];
    beginAction([&] { return button.name() + ".userClick()"; });
    // A click on a radio button that is already checked, or not usable, must change nothing.
    const bool takes = button.isUsable() && !button.checked();
    const std::uint64_t before = takes ? 0 : fingerprint();
    button.userClick();
    if (!takes) {
        checkNothingHappened(before);
    } else {
        check(button.checked(), "a click on a usable radio button checks it");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::clickLabel()
{
    // Mostly the info links, now and then a plain label, which has no click handler.
    const std::uint32_t choice = m_choices->below(std::size(kLinks) + 2);
    const std::string_view name = choice < std::size(kLinks)    ? kLinks[choice]
                                  : choice == std::size(kLinks) ? "Label19"sv
                                                                : "Label1"sv;
    auto& label = static_cast<form::Label&>(*m_form.findControl(name));
    // One click in four meets a browser that refuses.
    const bool refuse = m_choices->below(4) == 3;
    m_platform.browser.works = !refuse;
    beginAction(
        [&] { return std::string(name) + ".userClick()" + (refuse ? " with the browser refusing" : ""); });
    const bool isLink = choice < std::size(kLinks);
    const bool takes = isLink && label.isUsable();
    // Taken on every click, because a link that does open must also leave the window as it was.
    const std::uint64_t before = fingerprint();
    label.userClick();
    if (!takes) {
        checkNothingHappened(before);
    } else {
        const std::vector<std::string>& opened = m_platform.browser.opened;
        // Every opened address must begin with links::baseAddress().
        check(opened.size() == 1 && opened[0].starts_with(links::baseAddress()),
              "a click on a usable info link hands one address of the shop's server to the browser");
        checkMessages(refuse ? std::vector<std::string_view>{kNoPageNotice}
                             : std::vector<std::string_view>{});
        // With the browser refusing, only the single message box is checked.
        if (!refuse)
            check(fingerprint() == before, "an info link leaves the window as it was");
    }
    checkBetweenActions();
}

logic::PriceInputs Driver::priceInputs() const
{
    const TForm1& f = m_form;
    // The inputs are read from the controls themselves, so a window that priced other states
    // disagrees with the price table.
    return {
        .normalLighting = f.RadioButton1.checked(),
        .transillumination = f.RadioButton2.checked(),
        .invertedDisplays = f.CheckBox2.checked(),
        .golf4Pointers = f.CheckBox3.checked(),
        .pointerTipLeds = f.CheckBox4.checked(),
        .reverseRunning = f.CheckBox6.checked(),
        .tavixDials = f.CheckBox5.checked(),
        .transilluminableDials = f.CheckBox10.checked(),
    };
}

std::vector<std::string> Driver::orderValues() const
{
    std::vector<std::string> values;
    for (const OrderValue& v : kOrderCode) {
        // &v - kOrderCode is the position of v, so each value reads the control that was looked up
        // for that position.
        const form::Control* control = m_orderControls[static_cast<std::size_t>(&v - kOrderCode)];
        switch (v.form) {
        case ValueForm::Index:
            // The combo box's item index, -1 when no item is selected.
            values.push_back(std::to_string(static_cast<const form::ComboBox*>(control)->itemIndex()));
            break;
        case ValueForm::Flag:
            // A Flag position holds either a check box or a radio button; the dynamic cast tells
            // them apart.
            if (const auto* box = dynamic_cast<const form::CheckBox*>(control))
                values.emplace_back(box->checked() ? "1" : "0");
            else
                values.emplace_back(static_cast<const form::RadioButton*>(control)->checked() ? "1" : "0");
            break;
        case ValueForm::Text:
            values.push_back(static_cast<const form::Edit*>(control)->text());
            break;
        }
    }
    return values;
}

void Driver::buildOrderCode()
{
    // One copy in ten meets a clipboard that refuses.
    const bool refuse = m_choices->below(10) == 9;
    m_platform.clipboard.works = !refuse;
    beginAction(
        [&] { return std::string("Button1.userClick()") + (refuse ? " with the clipboard refusing" : ""); });
    ++m_counts.orderCodes;

    // Values and list sizes are read before the click, as the window holds them when it builds the
    // code.
    const std::vector<std::string> values = orderValues();
    std::vector<std::size_t> listSizes;
    for (const OrderValue& v : kOrderCode) {
        const auto* box =
            dynamic_cast<const form::ComboBox*>(m_orderControls[static_cast<std::size_t>(&v - kOrderCode)]);
        // The list sizes bound the index values; positions that are not combo boxes get 0 and are
        // never used as a bound.
        listSizes.push_back(box ? box->items().size() : 0);
    }
    // Kept to show that a refused copy leaves the clipboard as it was.
    const std::string clipboardBefore = m_platform.clipboard.content;
    check(m_form.Button1.isUsable(), "\"Bestellcode Kopieren\" can always be clicked");

    m_form.Button1.userClick();

    const std::string& code = m_platform.clipboard.content;
    if (refuse) {
        check(code == clipboardBefore, "a refused copy leaves the clipboard as it was");
        const std::vector<std::string>& shown = m_platform.messages.shown;
        // Exactly one box must report the refusal, and that box must not be the confirmation.
        check(shown.size() == 1 && shown[0] != kCopiedNotice, "a refused copy is reported, not confirmed");
    } else {
        // Built as ordertext::codeOf builds it: the header, CR LF, then the values joined by
        // commas.
        std::string expected = std::string(kHeader) + "\r\n";
        for (std::size_t i = 0; i < values.size(); ++i)
            expected += (i > 0 ? "," : "") + values[i];
        if (!check(code == expected, "the order code is the header and the 30 values the window held"))
            explain("expected " + printable(expected.substr(kHeader.size() + 2)) + "\n  got " +
                    printable(code.substr(std::min(code.size(), kHeader.size() + 2))));
        checkMessages({kCopiedNotice});

        // Read it back as the shop does: header, CR LF, then 30 values split at the commas.
        const std::string head = std::string(kHeader) + "\r\n";
        if (check(code.starts_with(head), "the order code starts with its header line")) {
            const std::string_view line = std::string_view(code).substr(head.size());
            check(line.find_first_of("\r\n") == std::string_view::npos,
                  "the values of the order code form one line");
            std::vector<std::string_view> fields;
            // Splitting keeps empty fields, so "a,,b" gives three values and a trailing comma adds
            // an empty last value; a comma inside an address would add a value.
            for (std::size_t start = 0;;) {
                const std::size_t comma = line.find(',', start);
                fields.push_back(
                    line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
                if (comma == std::string_view::npos)
                    break;
                start = comma + 1;
            }
            if (!check(fields.size() == std::size(kOrderCode), "the order code holds exactly 30 values"))
                explain(std::to_string(fields.size()) + " values");
            for (std::size_t i = 0; i < std::min(fields.size(), std::size(kOrderCode)); ++i) {
                const std::string_view field = fields[i];
                switch (kOrderCode[i].form) {
                case ValueForm::Index: {
                    // An index value is -1, or a decimal of one to three digits without a leading
                    // zero below the size of its box's list: with five items "4" passes while "5"
                    // and "04" fail.
                    bool ok = field == "-1";
                    if (!ok && !field.empty() && field.size() <= 3 && (field == "0" || field[0] != '0') &&
                        std::all_of(field.begin(), field.end(),
                                    [](char c) { return c >= '0' && c <= '9'; })) {
                        std::size_t value = 0;
                        std::from_chars(field.data(), field.data() + field.size(), value);
                        ok = value < listSizes[i];
                    }
                    if (!check(ok, "an index value is -1 or an index of the list its box held"))
                        explain("value " + std::to_string(i) + " is " + printable(field));
                    break;
                }
                case ValueForm::Flag:
                    check(field == "0" || field == "1", "a flag value is 0 or 1");
                    break;
                case ValueForm::Text:
                    // Position 28 is the postcode; its limit counts code points.
                    if (i == kPostcode)
                        check(utf8::length(field) <= 5, "the postcode value has at most 5 characters");
                    break;
                }
            }
        }
    }
    check(m_form.Memo8.text() == m_form.Memo9.text(), "Memo8 is blank again after the order code");
    // The clipboard works again for every action after this one.
    m_platform.clipboard.works = true;
    checkBetweenActions();
}

// ---- combo boxes -------------------------------------------------------------------------------

form::ComboBox& Driver::anyCombo()
{
    return m_form.*kComboBoxes[m_choices->below(std::size(kComboBoxes))];
}

const std::vector<std::u32string>& Driver::decodedItems(const form::ComboBox& box)
{
    // Lists change seldom and keystrokes are many, so each list is decoded once.
    std::size_t i = 0;
    // Finds the box's slot in kComboBoxes by its address.
    while (&(m_form.*kComboBoxes[i]) != &box)
        ++i;
    DecodedItems& cached = m_decodedItems[i];
    // A changed list is decoded again; the comparison is item by item against the copy kept.
    if (cached.items != box.items()) {
        cached.items = box.items();
        cached.decoded.clear();
        for (const std::string& item : box.items())
            cached.decoded.push_back(utf8::decode(item));
    }
    return cached.decoded;
}

char32_t Driver::anyCharacter()
{
    return kTyped[m_choices->below(static_cast<std::uint32_t>(kTyped.size()))];
}

void Driver::pickFromCombo()
{
    form::ComboBox& box = anyCombo();
    const int count = static_cast<int>(box.items().size());
    // Out-of-range indices included: a list may have changed under the customer's pointer.
    const int index = static_cast<int>(m_choices->below(static_cast<std::uint32_t>(count) + 4)) - 2;
    beginAction([&] { return box.name() + ".userPick(" + std::to_string(index) + ")"; });
    const bool takes = box.isUsable() && index >= 0 && index < count;
    const std::uint64_t before = takes ? 0 : fingerprint();
    // The item is read before the pick, so the expectation does not depend on what the pick does
    // to the list.
    const std::string item = takes ? box.items()[static_cast<std::size_t>(index)] : std::string();
    box.userPick(index);
    if (!takes) {
        checkNothingHappened(before);
    } else {
        check(box.itemIndex() == index && box.text() == item, "a picked item is selected and shown");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::typeIntoCombo(form::ComboBox& box, char32_t character)
{
    // Instead of growing an overlong text, the box is cleared, which is recorded as two actions.
    if (utf8::length(box.text()) > kLongText) {
        clearCombo(box);
        return;
    }
    beginAction([&] { return box.name() + ".userType(" + printable(character) + ")"; });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    const std::u32string old = utf8::decode(box.text());
    // The highlight is clamped to the text before the expectation is built from it.
    const std::size_t start = std::min(box.selectionStart(), old.size());
    const std::size_t length = std::min(box.selectionLength(), old.size() - start);
    // Decoded before the key, as the list stands when it is pressed.
    const std::vector<std::u32string>& items = decodedItems(box);

    box.userType(character);

    if (!usable) {
        checkNothingHappened(before);
        checkBetweenActions();
        return;
    }
    // The completion rule: the text before the highlight plus the new character, completed by the
    // first item that begins with it; otherwise the character simply replaces the highlight.
    std::u32string candidate = old.substr(0, length > 0 ? start : old.size());
    candidate.push_back(character);
    const auto match = std::find_if(items.begin(), items.end(), [&](const std::u32string& item) {
        return utf8::startsWithIgnoringCase(item, candidate);
    });
    const std::u32string text = utf8::decode(box.text());
    if (match != items.end()) {
        // The typed part keeps its case and the item adds the rest: the candidate "ro" against
        // "Rot" expects "rot", the index of "Rot", and a highlight from 2 of length 1.
        const std::u32string expected = candidate + match->substr(candidate.size());
        if (!check(box.itemIndex() == static_cast<int>(match - items.begin()) && text == expected &&
                       box.selectionStart() == candidate.size() &&
                       box.selectionLength() == match->size() - candidate.size(),
                   "a typed character that begins an item selects it and highlights the rest"))
            explain("shows " + printable(box.text()) + ", index " + std::to_string(box.itemIndex()));
    } else {
        std::u32string expected = old;
        // The highlight, possibly empty, is replaced by the character and the caret stands after
        // it: "abc" with "b" highlighted and 'x' typed gives "axc" with the caret at 2, when no
        // item begins with "ax".
        expected.replace(start, length, 1, character);
        if (!check(text == expected && box.selectionStart() == start + 1 && box.selectionLength() == 0,
                   "a typed character that begins no item replaces the highlighted part"))
            explain("shows " + printable(box.text()));
    }
    checkMessages({});
    checkBetweenActions();
}

void Driver::typeCharacters()
{
    form::ComboBox& box = anyCombo();
    // One to four characters into the same box, each typed as an action of its own.
    const std::uint32_t count = 1 + m_choices->below(4);
    for (std::uint32_t i = 0; i < count && !failed(); ++i)
        typeIntoCombo(box, anyCharacter());
}

void Driver::typeItemPrefix()
{
    form::ComboBox& box = anyCombo();
    // A box with an empty list gets one random character instead.
    if (box.items().empty()) {
        typeIntoCombo(box, anyCharacter());
        return;
    }
    const std::u32string item =
        utf8::decode(box.items()[m_choices->below(static_cast<std::uint32_t>(box.items().size()))]);
    // Half the time the box is cleared first, so the prefix starts a fresh text.
    if (m_choices->below(2) == 0)
        clearCombo(box);
    // Types the item's first characters, from one of them up to all of them.
    const std::uint32_t count = 1 + m_choices->below(static_cast<std::uint32_t>(item.size()));
    for (std::uint32_t i = 0; i < count && !failed(); ++i) {
        // One character in three changes its case: ASCII lowercase becomes uppercase, and any
        // other character goes through utf8::foldCase.
        char32_t c = item[i];
        // Customers do not mind the case of what they type.
        if (m_choices->below(3) == 0)
            c = c >= U'a' && c <= U'z' ? static_cast<char32_t>(c - U'a' + U'A') : utf8::foldCase(c);
        typeIntoCombo(box, c);
    }
}

void Driver::backspaceInCombo()
{
    form::ComboBox& box = anyCombo();
    beginAction([&] { return box.name() + ".userBackspace()"; });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    const std::u32string old = utf8::decode(box.text());
    std::size_t start = std::min(box.selectionStart(), old.size());
    std::size_t length = std::min(box.selectionLength(), old.size() - start);
    box.userBackspace();
    if (!usable) {
        checkNothingHappened(before);
    } else {
        // Without a highlight, the character before the caret goes; at the start with nothing
        // highlighted the text stays as it was, but the selection must still be cleared.
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        std::u32string expected = old;
        expected.erase(start, length);
        check(utf8::decode(box.text()) == expected && box.itemIndex() == -1,
              "Backspace removes the highlight or the character before the caret and clears the selection");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::deleteInCombo()
{
    form::ComboBox& box = anyCombo();
    beginAction([&] { return box.name() + ".userDelete()"; });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    const std::u32string old = utf8::decode(box.text());
    const std::size_t start = std::min(box.selectionStart(), old.size());
    std::size_t length = std::min(box.selectionLength(), old.size() - start);
    box.userDelete();
    if (!usable) {
        checkNothingHappened(before);
    } else {
        // Without a highlight, the character after the caret goes; at the end of the text nothing
        // goes.
        if (length == 0 && start < old.size())
            length = 1;
        std::u32string expected = old;
        expected.erase(start, length);
        check(utf8::decode(box.text()) == expected,
              "Delete removes the highlight or the character after the caret");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::selectInCombo()
{
    form::ComboBox& box = anyCombo();
    const auto size = static_cast<std::uint32_t>(utf8::length(box.text()));
    // Start and length may pass the end of the text by up to two; in one case of five the length
    // is kEverything.
    const std::size_t start = m_choices->below(size + 3);
    const std::size_t length = m_choices->below(5) == 0 ? kEverything : m_choices->below(size + 3);
    beginAction([&] {
        return box.name() + ".userSelect(" + std::to_string(start) + ", " + std::to_string(length) + ")";
    });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    const int index = box.itemIndex();
    const std::string text = box.text();
    box.userSelect(start, length);
    if (!usable) {
        checkNothingHappened(before);
    } else {
        // Every change announced during the action must be a Selection change of this box.
        check(box.itemIndex() == index && box.text() == text &&
                  std::all_of(m_actionChanges.begin(), m_actionChanges.end(),
                              [&](const auto& change) {
                                  return change.first == &box && change.second == form::Property::Selection;
                              }),
              "selecting text in a combo box changes only the highlight");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::pasteIntoCombo()
{
    form::ComboBox& box = anyCombo();
    if (utf8::length(box.text()) > kLongText) {
        clearCombo(box);
        return;
    }
    const std::string pasted = hostileText();
    beginAction([&] { return box.name() + ".userPaste(" + printable(pasted) + ")"; });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    const std::u32string old = utf8::decode(box.text());
    const std::size_t start = std::min(box.selectionStart(), old.size());
    const std::size_t length = std::min(box.selectionLength(), old.size() - start);
    box.userPaste(pasted);
    if (!usable) {
        checkNothingHappened(before);
    } else {
        const std::u32string text = utf8::decode(box.text());
        // The text before the highlight and the text after it must survive unchanged around the
        // pasted part.
        const std::u32string_view prefix = std::u32string_view(old).substr(0, start);
        const std::u32string_view suffix = std::u32string_view(old).substr(start + length);
        const bool kept = text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) &&
                          text.ends_with(suffix);
        // The pasted part may lose separators, line breaks, NUL and spaces, but every other
        // character must arrive, in order.
        check(kept && letters(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size())) ==
                          letters(utf8::decode(pasted)),
              "a paste into a combo box replaces the highlight and loses nothing of the pasted text");
        checkMessages({});
    }
    checkBetweenActions();
}

void Driver::clearCombo(form::ComboBox& box)
{
    // Two recorded actions: select everything, then Backspace, each followed by the between-action
    // checks.
    beginAction([&] { return box.name() + ".userSelect(all)"; });
    const bool usable = box.isUsable();
    const std::uint64_t before = usable ? 0 : fingerprint();
    box.userSelect(0, kEverything);
    if (!usable)
        checkNothingHappened(before);
    else
        check(box.selectionStart() == 0 && box.selectionLength() == utf8::length(box.text()),
              "select all highlights the whole text");
    checkBetweenActions();

    beginAction([&] { return box.name() + ".userBackspace()"; });
    box.userBackspace();
    // Only a usable box must end empty; an unusable one is left to the between-action checks.
    if (usable)
        check(box.text().empty() && box.itemIndex() == -1, "Backspace on the whole text empties the box");
    checkBetweenActions();
}

void Driver::clearAnyCombo()
{
    clearCombo(anyCombo());
}

// ---- address fields ----------------------------------------------------------------------------

form::Edit& Driver::anyEdit()
{
    return m_form.*kEdits[m_choices->below(std::size(kEdits))];
}

std::string Driver::hostileText()
{
    std::string text;
    // One to six fragments, each usually added once.
    const std::uint32_t parts = 1 + m_choices->below(6);
    for (std::uint32_t i = 0; i < parts; ++i) {
        const std::string_view fragment = kFragments[m_choices->below(std::size(kFragments))];
        if (m_choices->below(256) == 0) {
            // Now and then something long: a paragraph, a file, a key held down.
            const std::size_t target = 200 + m_choices->below(4000);
            // An empty fragment would never make the text grow, so "x" is repeated instead.
            const std::string_view piece = fragment.empty() ? "x"sv : fragment;
            while (text.size() < target)
                text += piece;
        } else {
            text += fragment;
        }
    }
    return text;
}

void Driver::replaceInEdit()
{
    form::Edit& edit = anyEdit();
    const std::u32string old = utf8::decode(edit.text());
    // Over kLongText code points the field is cleared rather than edited.
    if (old.size() > kLongText) {
        clearEdit(edit);
        return;
    }
    const auto size = static_cast<std::uint32_t>(old.size());
    // The start may pass the end of the text by up to two.
    const std::size_t start = m_choices->below(size + 3);
    // One removal in six is kEverything; otherwise it runs up to two past what follows the start:
    // size 10 and start 4 give below(9), where 6 reaches the end and 7 or 8 go past it.
    const std::size_t removed =
        m_choices->below(6) == 0
            ? kEverything
            : m_choices->below(size - std::min<std::uint32_t>(size, static_cast<std::uint32_t>(start)) + 3);
    // One insert in three is a single typed character; the others are hostile pastes.
    const std::string inserted =
        m_choices->below(3) == 0 ? utf8::encode(std::u32string(1, anyCharacter())) : hostileText();
    beginAction([&] {
        return edit.name() + ".userReplace(" + std::to_string(start) + ", " +
               (removed == kEverything ? std::string("all") : std::to_string(removed)) + ", " +
               printable(inserted) + ")";
    });

    // userReplace returns the caret after the change, counted in code points.
    const std::size_t caret = edit.userReplace(start, removed, inserted);

    const std::u32string text = utf8::decode(edit.text());
    // The expectation clamps the start and the removal to the old text.
    const std::size_t from = std::min(start, old.size());
    const std::u32string_view prefix = std::u32string_view(old).substr(0, from);
    const std::u32string_view suffix =
        std::u32string_view(old).substr(from + std::min(removed, old.size() - from));
    const bool kept =
        text.size() >= prefix.size() + suffix.size() && text.starts_with(prefix) && text.ends_with(suffix);
    if (!check(kept, "typing into an address field keeps the text around the change"))
        explain(edit.name() + " holds " + printable(edit.text()));
    if (kept) {
        const std::u32string middle =
            letters(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
        const std::u32string wanted = letters(utf8::decode(inserted));
        // Only the postcode has a limit; it may take less than was typed, but only from the front.
        if (!check(&edit == &m_form.Edit4 ? wanted.starts_with(middle) : middle == wanted,
                   "an address field loses nothing it was given but separators, line breaks and NUL"))
            explain(edit.name() + " holds " + printable(edit.text()));
        // The caret must stand where the kept suffix begins.
        check(caret == text.size() - suffix.size(), "the caret stands after the inserted text");
    }
    checkMessages({});
    checkBetweenActions();
}

void Driver::editWholeText()
{
    // What a widget reports after the customer changed its text: the whole new text.
    form::Edit& edit = anyEdit();
    const std::u32string old = utf8::decode(edit.text());
    if (old.size() > kLongText) {
        clearEdit(edit);
        return;
    }
    std::string wanted;
    // A caret position from 0 to the length of the text.
    const std::size_t at = m_choices->below(static_cast<std::uint32_t>(old.size()) + 1);
    switch (m_choices->below(4)) {
    case 0: // a paste at the caret
        wanted = utf8::encode(std::u32string_view(old).substr(0, at)) + hostileText() +
                 utf8::encode(std::u32string_view(old).substr(at));
        break;
    case 1: // a cut
        // Removes one to eight characters after the caret, fewer near the end.
        wanted =
            utf8::encode(std::u32string_view(old).substr(0, at)) +
            utf8::encode(std::u32string_view(old).substr(std::min(old.size(), at + 1 + m_choices->below(8))));
        break;
    case 2: // everything replaced
        wanted = hostileText();
        break;
    default: // everything deleted
        break;
    }
    beginAction([&] { return edit.name() + ".userEdit(" + printable(wanted) + ")"; });
    edit.userEdit(wanted);

    const std::u32string requested = utf8::decode(wanted);
    const bool clean = !holdsAny(requested, U",\r\n"sv) && requested.find(U'\0') == std::u32string::npos;
    const bool fits = &edit != &m_form.Edit4 || requested.size() <= 5;
    // A clean text that fits must be taken exactly. Outside Edit4 an unclean text may lose only
    // what letters ignores. Edit4 with an unclean or too long text is left to checkEdit.
    if (clean && fits) {
        check(edit.text() == utf8::encode(requested), "an address field takes a clean text as it is");
    } else if (&edit != &m_form.Edit4) {
        if (!check(letters(utf8::decode(edit.text())) == letters(requested),
                   "an address field loses nothing it was given but separators, line breaks and NUL"))
            explain(edit.name() + " holds " + printable(edit.text()));
    }
    checkMessages({});
    checkBetweenActions();
}

void Driver::clearEdit(form::Edit& edit)
{
    beginAction([&] { return edit.name() + ".userReplace(0, all, \"\")"; });
    edit.userReplace(0, kEverything, "");
    // The field must end empty with no test of whether it is usable.
    check(edit.text().empty(), "deleting the whole text empties an address field");
    checkBetweenActions();
}

void Driver::clearAnyEdit()
{
    clearEdit(anyEdit());
}

// ---- state -------------------------------------------------------------------------------------

std::string Driver::snapshot() const
{
    // The whole state with every text uncut.
    return describeAll(kEverything);
}

std::string Driver::describeAll(std::size_t shown) const
{
    Report report{shown, {}};
    visitAll(report, m_form);
    return report.out;
}

std::uint64_t Driver::fingerprint() const
{
    // Hashes the same walk as describeAll, with texts whole, so any change a report would show
    // also changes the fingerprint unless hashes collide.
    Fingerprint fingerprint;
    visitAll(fingerprint, m_form);
    return fingerprint.value;
}

} // namespace randomactions
