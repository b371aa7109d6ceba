// "Bestellcode Kopieren": what reaches the clipboard, what the customer is told, and that the
// scratch memo is ready for the next build whatever happened.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "order/ordercode.h"
#include "ordertext.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Expected prefix of every copied code. The tests compare whole codes as this prefix followed by
// the value line, and valuesOf cuts exactly this many characters off before splitting.
const std::string kHeaderLine = ordertext::headerLine();

// The shop's reader and the mails it already holds look for exactly this line.
TEST(OrderCodeHeader, IsTheLineTheShopLooksFor)
{
    // Pins the literal text, so any change to the header fails here and not only where codes are
    // compared.
    EXPECT_EQ(order::kHeader, "Bestellcode bitte per Mail Verschicken:");
}
// Value line the window gives before anything is touched; it is compared whole, right after the
// header.
const std::string kUntouched(ordertext::kUntouchedValues);
// Confirmation after a successful copy. messages.shown is compared to it character for character,
// so a changed word fails the tests.
const std::string kCopied = "Der Bestellcode wurde in die Zwischenablage Kopiert. Bitte in eine E-Mail mit "
                            "Bearbeiten/Einfügen einfügen.";
// Shown instead of kCopied when the fake clipboard is set not to work.
const std::string kNotCopied =
    "Der Bestellcode konnte nicht in die Zwischenablage kopiert werden. Bitte erneut versuchen.";

// State Memo8 and Memo9 must be in after every build: 29 CRLF pairs (58 characters) and no other
// text. Code text left behind in a memo fails the comparison.
std::string blankBuffer()
{
    std::string text;
    for (int i = 0; i < 29; ++i)
        text += "\r\n";
    return text;
}

// The values of a copied code, split the way the shop splits them: by position.
std::vector<std::string> valuesOf(const std::string& code)
{
    // rfind with start 0 only looks at position 0, so it returns 0 exactly when the code begins
    // with the header and npos otherwise.
    EXPECT_EQ(code.rfind(kHeaderLine, 0), 0u) << code;
    // std::min keeps substr in range when the text is shorter than the header, for example an
    // unrelated clipboard text. The mismatch is then reported above instead of substr throwing
    // out_of_range.
    const std::string line = code.substr(std::min(kHeaderLine.size(), code.size()));
    // The value line must stay one line. Any CR or LF typed or pasted into an address field must
    // have been replaced before it gets here.
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Starts with one empty value, so N commas give N+1 values: the untouched line's 29 commas
    // give 30. "a,,b" gives three values with an empty middle one.
    std::vector<std::string> values(1);
    for (char c : line) {
        // No quoting or escaping: every comma splits, so a comma that got through from an address
        // field would shift every later position.
        if (c == ',')
            values.emplace_back();
        else
            values.back() += c;
    }
    return values;
}

// Fake platform plus the real form built on it. Tests drive the form's controls and read the fake
// clipboard, the shown messages and the memos.
struct OrderCode : ::testing::Test {
    FakePlatform p;
    TForm1 form{p.platform};

    // One ticker pass before the test body, so each test starts from the window as its first pass
    // leaves it.
    OrderCode() { p.ticker.tick(); }

    // Clicks the button as a user would and returns whatever is on the clipboard. After a failed
    // copy that is the old content, not a code.
    std::string build()
    {
        form.Button1.userClick();
        return p.clipboard.content;
    }
};

TEST_F(OrderCode, UntouchedWindowGivesTheHeaderAndTheDefaultLine)
{
    EXPECT_EQ(build(), kHeaderLine + kUntouched);
    EXPECT_EQ(p.messages.shown, std::vector<std::string>{kCopied});
    EXPECT_EQ(form.Memo8.text(), blankBuffer());
    // Memo9 is checked too, not only Memo8: both must be blank after a build.
    EXPECT_EQ(form.Memo9.text(), blankBuffer());
}

TEST_F(OrderCode, ConfiguredWindowWithUmlautsInTheAddress)
{
    // Conversion is chosen first, so the conversion groups picked below are usable when their
    // picks arrive.
    form.RadioButton3.userClick(); // Tachoumbau
    form.ComboBox1.userPick(0);    // 0 km/h
    form.ComboBox2.userPick(2);    // 240 km/h
    form.ComboBox3.userPick(2);    // 6000 U/Min, so the red zone ends at 7000 U/Min
    form.ComboBox5.userPick(2);    // Motometer
    form.CheckBox1.userClick();    // Mit MFA Anzeige
    form.RadioButton2.userClick(); // Durchleuchttechnik
    form.ComboBox6.userPick(1);    // Weiß
    // ComboBox7 and ComboBox8 are picked after this click, so their indices refer to the swapped
    // lists.
    form.CheckBox2.userClick();    // inverted displays: the colour lists swap
    form.ComboBox7.userPick(0);    // Schwarz
    form.ComboBox8.userPick(4);    // Weiß
    form.CheckBox4.userClick();    // Zeigerspitzen LED
    form.ComboBox10.userPick(3);   // Grün
    form.CheckBox6.userClick();    // Tacho Andersrum laufen lassen
    form.CheckBox8.userClick();    // Rote Zeiger
    form.ComboBox12.userPick(3);   // 9Uhr / 3Uhr
    form.Edit1.userEdit("Jürgen");
    form.Edit2.userEdit("Weiß");
    form.Edit3.userEdit("Straße 5");
    form.Edit4.userEdit("12345");
    form.Edit5.userEdit("Köln");
    p.ticker.tick(); // forces the dial boxes and the dial colour for transillumination

    // For example, position 0 is ComboBox1's index 0 and position 1 is ComboBox2's index 2.
    // Positions 25 to 29 carry the address exactly as typed, with umlauts, ß and the space in
    // "Straße 5"; only commas and line breaks are ever changed in them.
    EXPECT_EQ(build(), kHeaderLine + "0,2,2,0,2,1,0,1,0,1,1,1,1,0,3,0,4,0,3,0,1,1,1,0,1,"
                                     "Jürgen,Weiß,Straße 5,12345,Köln");
    EXPECT_EQ(form.Memo8.text(), blankBuffer());
}

// Each position is read from its own control and from nothing else: changing one control
// changes exactly its value, so no two positions can have been swapped.
struct PositionCase {
    // Index into both the value line and order::kPositions; the test first checks that the table
    // names the same control.
    std::size_t position;
    std::string_view control;
    std::set<std::size_t> alsoChanges = {}; // radio siblings that lose their check
};

// gtest prints the parameter with this in test names and failures instead of dumping raw bytes.
void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.position << " " << c.control;
}

struct OrderCodePosition : OrderCode, ::testing::WithParamInterface<PositionCase> {};

// Changes the control's state without raising its handler, so no interlock disturbs the others.
std::string changeQuietly(form::Control& control, std::size_t position)
{
    // Gives the box eight placeholder items and selects the last, so its value becomes index 7
    // whatever list the window had put there.
    if (auto* combo = dynamic_cast<form::ComboBox*>(&control)) {
        combo->setItems({"a", "b", "c", "d", "e", "f", "g", "h"});
        combo->setItemIndex(7);
        return "7";
    }
    if (auto* check = dynamic_cast<form::CheckBox*>(&control)) {
        // The handler is cleared before toggling, so no interlock runs. The expected value is the
        // new state as "1" or "0".
        check->OnClick = nullptr;
        check->setChecked(!check->checked());
        return check->checked() ? "1" : "0";
    }
    // Even with the handler cleared, checking a radio button can uncheck its siblings; cases list
    // those positions in alsoChanges.
    if (auto* radio = dynamic_cast<form::RadioButton*>(&control)) {
        radio->OnClick = nullptr;
        radio->setChecked(!radio->checked());
        return radio->checked() ? "1" : "0";
    }
    // Anything else must be an Edit; the reference dynamic_cast throws std::bad_cast otherwise,
    // which fails the test. The text, e.g. "W27" for position 27, differs per position and holds
    // no comma.
    auto& edit = dynamic_cast<form::Edit&>(control);
    const std::string text = "W" + std::to_string(position);
    edit.setText(text);
    return text;
}

TEST_P(OrderCodePosition, ReadsItsOwnControlOnly)
{
    const PositionCase& c = GetParam();
    // A reordered position table fails here before any code is built.
    ASSERT_EQ(order::kPositions.at(c.position).control, c.control);
    const std::vector<std::string> before = valuesOf(build());
    ASSERT_EQ(before.size(), 30u);

    // The control is looked up by name, and the expected value is exactly what changeQuietly set
    // it to.
    const std::string expected = changeQuietly(*form.findControl(c.control), c.position);
    const std::vector<std::string> after = valuesOf(build());

    ASSERT_EQ(after.size(), 30u);
    // Every other position must keep its value, except radio siblings listed in alsoChanges, which
    // are skipped rather than checked.
    for (std::size_t i = 0; i < 30; ++i) {
        if (i == c.position) {
            EXPECT_EQ(after[i], expected) << "position " << i;
        } else if (c.alsoChanges.count(i) == 0) {
            EXPECT_EQ(after[i], before[i]) << "position " << i;
        }
    }
}

// One case per position, 0 to 29 in table order. Only RadioButton3 names a sibling, RadioButton4
// at position 6.
INSTANTIATE_TEST_SUITE_P(AllThirty, OrderCodePosition,
                         ::testing::Values(PositionCase{0, "ComboBox1"}, PositionCase{1, "ComboBox2"},
                                           PositionCase{2, "ComboBox3"}, PositionCase{3, "ComboBox4"},
                                           PositionCase{4, "ComboBox5"}, PositionCase{5, "CheckBox1"},
                                           PositionCase{6, "RadioButton4"},
                                           PositionCase{7, "RadioButton3", {6}},
                                           PositionCase{8, "RadioButton1"}, PositionCase{9, "RadioButton2"},
                                           PositionCase{10, "CheckBox5"}, PositionCase{11, "CheckBox2"},
                                           PositionCase{12, "ComboBox6"}, PositionCase{13, "ComboBox11"},
                                           PositionCase{14, "ComboBox12"}, PositionCase{15, "ComboBox7"},
                                           PositionCase{16, "ComboBox8"}, PositionCase{17, "ComboBox9"},
                                           PositionCase{18, "ComboBox10"}, PositionCase{19, "CheckBox3"},
                                           PositionCase{20, "CheckBox4"}, PositionCase{21, "CheckBox6"},
                                           PositionCase{22, "CheckBox8"}, PositionCase{23, "CheckBox9"},
                                           PositionCase{24, "CheckBox10"}, PositionCase{25, "Edit1"},
                                           PositionCase{26, "Edit2"}, PositionCase{27, "Edit3"},
                                           PositionCase{28, "Edit4"}, PositionCase{29, "Edit5"}));

TEST_F(OrderCode, LockedControlsCountAsTheyStand)
{
    // In a dial-only order the conversion groups are locked, yet what they hold still counts.
    form.ComboBox6.setItemIndex(2);
    form.CheckBox7.setChecked(true); // "Tacho Ausdimmen" has no place in the code
    // The box is locked, yet its index 2 appears at position 12. Unselected boxes give -1 and
    // empty edits give empty values, hence the trailing ",,,,,". CheckBox7 changes nothing.
    ASSERT_FALSE(form.ComboBox6.isUsable());
    EXPECT_EQ(build(), kHeaderLine + "-1,-1,-1,-1,-1,0,1,0,0,0,1,0,2,-1,0,-1,0,0,0,0,0,0,0,0,0,,,,,");
}

TEST_F(OrderCode, ReplacedListGivesMinusOneWhileTheOldTextStaysVisible)
{
    form.ComboBox1.userPick(0);
    form.ComboBox2.userPick(1); // "220 km/h"
    form.ComboBox1.userPick(1); // the 20 km/h list replaces it and also has "220 km/h"
    // Only the text survives the list change; position 1 is built from the item index, which is
    // now -1.
    ASSERT_EQ(form.ComboBox2.text(), "220 km/h");

    const std::vector<std::string> values = valuesOf(build());
    ASSERT_EQ(values.size(), 30u);
    // Position 0 is ComboBox1's new index, 1.
    EXPECT_EQ(values[0], "1");
    EXPECT_EQ(values[1], "-1");
}

TEST_F(OrderCode, BuildingAgainGivesTheSameText)
{
    form.ComboBox3.userPick(4);
    form.Edit5.userEdit("Grünstadt");
    const std::string first = build();
    EXPECT_EQ(form.Memo8.text(), blankBuffer());
    const std::string second = build();
    // Building twice from the same window gives the same code. Memo8 is blank in between, so
    // nothing carries from one build to the next.
    EXPECT_EQ(second, first);
    EXPECT_EQ(form.Memo8.text(), blankBuffer());
    EXPECT_EQ(p.messages.shown, (std::vector<std::string>{kCopied, kCopied}));
}

TEST_F(OrderCode, EachBuildReadsTheWindowAfresh)
{
    // The first build must leave nothing cached: the second build has to show the new Edit1 text
    // at position 25.
    build();
    form.Edit1.userEdit("Anna");
    EXPECT_EQ(valuesOf(build()).at(25), "Anna");
}

TEST_F(OrderCode, FailedCopyIsReportedAndTheBufferStillReset)
{
    // The clipboard refuses the copy. The old content must survive, only the failure message is
    // shown, and Memo8 is still reset.
    p.clipboard.works = false;
    p.clipboard.content = "something the customer copied before";
    build();
    EXPECT_EQ(p.messages.shown, std::vector<std::string>{kNotCopied});
    EXPECT_EQ(p.clipboard.content, "something the customer copied before");
    EXPECT_EQ(form.Memo8.text(), blankBuffer());

    // Once the clipboard works again, the next click delivers the whole code.
    p.clipboard.works = true;
    EXPECT_EQ(build(), kHeaderLine + kUntouched);
    EXPECT_EQ(p.messages.shown, (std::vector<std::string>{kNotCopied, kCopied}));
}

TEST_F(OrderCode, CodeIsOnTheClipboardBeforeTheConfirmationAndPassesLeaveTheBufferAlone)
{
    std::string onClipboardWhileOpen;
    std::string bufferBeforeTicks;
    std::string bufferAfterTicks;
    // Runs while the confirmation is open. It records the clipboard and Memo8 at that moment, lets
    // five ticker passes run, then reads Memo8 again.
    p.messages.whileOpen = [&](std::string_view) {
        onClipboardWhileOpen = p.clipboard.content;
        bufferBeforeTicks = form.Memo8.text();
        p.ticker.tick(5);
        bufferAfterTicks = form.Memo8.text();
    };
    form.RadioButton3.userClick();
    // This selection gives the passes dial boxes to force, so a pass that wrote into the memo
    // would show.
    form.RadioButton2.userClick(); // the passes have dial boxes to force

    build();
    EXPECT_EQ(valuesOf(onClipboardWhileOpen).size(), 30u);
    // While the confirmation is open, Memo8 still holds exactly the copied code; it is reset only
    // after the message closes, as the last check shows.
    EXPECT_EQ(bufferBeforeTicks, onClipboardWhileOpen);
    EXPECT_EQ(bufferAfterTicks, bufferBeforeTicks);
    EXPECT_EQ(form.Memo8.text(), blankBuffer());
}

// The address fields: whatever the customer types or pastes, the code keeps its 30 positions.
struct AddressCase {
    // Name of the Edit to paste into, looked up with findControl.
    std::string_view edit;
    std::string_view pasted;
    // Text the field must hold after filtering, which must also be the code's value at that
    // field's position.
    std::string_view kept;
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.edit << " <- \"" << c.pasted << "\"";
}

struct OrderCodeAddress : OrderCode, ::testing::WithParamInterface<AddressCase> {};

TEST_P(OrderCodeAddress, PastedTextKeepsThirtyValues)
{
    const AddressCase& c = GetParam();
    // The pointer dynamic_cast gives null for a name that is not an Edit.
    auto& edit = *dynamic_cast<form::Edit*>(form.findControl(c.edit));
    edit.userEdit(c.pasted);
    EXPECT_EQ(edit.text(), c.kept);

    const std::vector<std::string> values = valuesOf(build());
    ASSERT_EQ(values.size(), 30u);
    // Address positions start at 25; the scan walks on until the table names this edit, and at()
    // throws past the end of the table.
    std::size_t position = 25;
    while (order::kPositions.at(position).control != c.edit)
        ++position;
    EXPECT_EQ(values[position], c.kept);
}

// Commas are dropped and each line break becomes one space: "\r\n", "\n" and "\r" each give a
// single space, so "Köln\r\n\r\n" keeps two. In "Hauptstr. 5, Hinterhaus" the comma goes and the
// one space stays.
INSTANTIATE_TEST_SUITE_P(
    CommasAndLineBreaks, OrderCodeAddress,
    ::testing::Values(AddressCase{"Edit3", "Hauptstr. 5, Hinterhaus", "Hauptstr. 5 Hinterhaus"},
                      AddressCase{"Edit1", "Anna,Lena", "AnnaLena"},
                      AddressCase{"Edit2", ",,,Müller,,", "Müller"}, AddressCase{"Edit4", "12,345", "12345"},
                      AddressCase{"Edit5", "Köln, Innenstadt", "Köln Innenstadt"},
                      AddressCase{"Edit3", "Straße 5\r\nHinterhaus", "Straße 5 Hinterhaus"},
                      AddressCase{"Edit3", "Straße 5\nHinterhaus", "Straße 5 Hinterhaus"},
                      AddressCase{"Edit3", "Straße 5\rHinterhaus", "Straße 5 Hinterhaus"},
                      AddressCase{"Edit5", "Köln\r\n\r\n", "Köln  "},
                      AddressCase{"Edit2", "Weiß,\r\nJr.", "Weiß Jr."}));

TEST_F(OrderCode, TypedCommaIsNotTaken)
{
    form.Edit3.userEdit("Hauptstr. 5");
    // userReplace returns where the caret ends. 11 means the comma was refused and the caret
    // stayed; 12 means the space went in.
    EXPECT_EQ(form.Edit3.userReplace(11, 0, ","), 11u);
    EXPECT_EQ(form.Edit3.userReplace(11, 0, " "), 12u);
    EXPECT_EQ(form.Edit3.text(), "Hauptstr. 5 ");
}

TEST_F(OrderCode, PostcodeHoldsFiveCharactersNotFiveBytes)
{
    struct Case {
        std::string_view pasted;
        std::string_view kept;
    };
    // Length counts characters, not bytes: six Ö (two bytes each in UTF-8) keep five. Commas go
    // before counting, so "1,2,3,4,5,6" keeps "12345". "ß\r\n123456" becomes ß, one space and
    // "123".
    for (const Case& c : {Case{"12345678", "12345"}, Case{"ÖÖÖÖÖÖ", "ÖÖÖÖÖ"}, Case{"1,2,3,4,5,6", "12345"},
                          Case{"ß\r\n123456", "ß 123"}}) {
        // setText clears the field between cases without going through the user's filter.
        form.Edit4.setText("");
        form.Edit4.userEdit(c.pasted);
        EXPECT_EQ(form.Edit4.text(), c.kept) << c.pasted;
    }

    // A full field takes no more; replacing part of it still works.
    form.Edit4.setText("");
    form.Edit4.userEdit("12345");
    form.Edit4.userReplace(5, 0, "6");
    EXPECT_EQ(form.Edit4.text(), "12345");
    // Removing "12" leaves "345" with room for two characters, so only "98" of "9876" goes in:
    // "98345".
    form.Edit4.userReplace(0, 2, "9876");
    EXPECT_EQ(form.Edit4.text(), "98345");
    // Position 28 is Edit4, so the field's text is what the code carries.
    EXPECT_EQ(valuesOf(build()).at(28), "98345");
}

} // namespace
