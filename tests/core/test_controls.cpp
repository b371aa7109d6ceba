// The other control kinds: group boxes that lock their contents for the user, edits, memos,
// labels, page tabs, case folding, and the rule that a write of the value already held is silent.

#include "changecounter.h"
#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/utf8.h"
#include "form/windowdescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using form::Property;

namespace {

// A disabled group box makes everything inside it unusable for the user, at any depth, without
// touching the inner controls' own flags; code keeps reading and writing them.
TEST(GroupBoxLock, UserActionsAtAnyDepthAreIgnoredCodeStillWorks)
{
    form::GroupBox outer("GroupBox2");
    form::GroupBox inner("GroupBox3");
    inner.setParent(&outer);
    form::CheckBox box("CheckBox2");
    form::RadioButton radio("RadioButton1");
    form::ComboBox combo("ComboBox6");
    form::Label link("Label11");
    form::Button button("Button1");
    form::Edit edit("Edit1");
    // All six controls sit in `inner`, which sits in `outer`, so the lock reaches them two levels
    // down.
    for (form::Control* c : std::vector<form::Control*>{&box, &radio, &combo, &link, &button, &edit})
        c->setParent(&inner);
    combo.setItems({"Blau", "Weiß"});
    combo.setItemIndex(1);
    int handlers = 0;
    // One handler shared by every control, so `handlers` is the total number of runs across all of
    // them.
    const auto count = [&](form::Control*) { ++handlers; };
    box.OnClick = count;
    radio.OnClick = count;
    combo.OnChange = count;
    link.OnClick = count;
    button.OnClick = count;

    outer.setEnabled(false);
    box.userClick();
    radio.userClick();
    combo.userPick(0);
    combo.userType(U'B');
    combo.userBackspace();
    link.userClick();
    button.userClick();
    edit.userReplace(0, 0, "Max");
    edit.userEdit("Moritz");

    EXPECT_EQ(handlers, 0);
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(radio.checked());
    EXPECT_EQ(combo.itemIndex(), 1);
    EXPECT_EQ(combo.text(), "Weiß");
    EXPECT_EQ(edit.text(), "");
    // Every control keeps its own enabled flag true, including `inner`, yet none is usable while
    // `outer` is disabled.
    for (form::Control* c :
         std::vector<form::Control*>{&inner, &box, &radio, &combo, &link, &button, &edit}) {
        EXPECT_TRUE(c->enabled()) << c->name();
        EXPECT_FALSE(c->isUsable()) << c->name();
    }

    // Code writes reach the locked controls, and the check box still raises on a real change.
    box.setChecked(true);
    radio.setChecked(true);
    combo.setItemIndex(0);
    edit.setText("Max");
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(radio.checked());
    EXPECT_EQ(combo.text(), "Blau");
    EXPECT_EQ(edit.text(), "Max");
    // 2 comes from the check box and the radio button; the combo box's code write raises no change
    // and the edit has no handler.
    EXPECT_EQ(handlers, 2);

    // Unlocked again, each control is as usable as its own flag says.
    box.setEnabled(false);
    outer.setEnabled(true);
    // Its own flag keeps it unusable even though the group lock is gone.
    EXPECT_FALSE(box.isUsable());
    EXPECT_TRUE(combo.isUsable());
    // Ignored, so the box stays ticked from the code write; the label click that follows is the
    // third run.
    box.userClick();
    EXPECT_TRUE(box.checked());
    link.userClick();
    EXPECT_EQ(handlers, 3);
}

struct EditCase {
    const char* name;
    // 0 means no limit, as NoLimitByDefault shows.
    std::size_t maxLength;
    bool rejectsCommas;
    std::string initial;
    std::size_t start;
    // The number of characters after `start` that the inserted text replaces.
    std::size_t removed;
    std::string inserted;
    std::string expectedText;
    // The value userReplace returns: the caret position just after the text that was actually
    // inserted.
    std::size_t expectedCaret;
};

class EditInput : public testing::TestWithParam<EditCase> {};

// An edit designed with these input rules.
form::ControlDescription designedEdit(std::size_t maxLength, bool rejectsCommas)
{
    return {
        .kind = form::Kind::Edit, .maxLength = static_cast<int>(maxLength), .rejectsCommas = rejectsCommas};
}

TEST_P(EditInput, AdmitsWhatTheRulesAllow)
{
    const EditCase& c = GetParam();
    form::Edit edit("Edit3");
    edit.load(designedEdit(c.maxLength, c.rejectsCommas));
    edit.setText(c.initial);
    // Checked first, because setText obeys the same rules and could already alter the starting
    // text.
    ASSERT_EQ(edit.text(), c.initial);
    EXPECT_EQ(edit.userReplace(c.start, c.removed, c.inserted), c.expectedCaret);
    EXPECT_EQ(edit.text(), c.expectedText);
}

// ReplacingSelectionAtLimit: removing 2 characters at 1 from "12345" leaves "145", room for 2 of
// "abc", giving "1ab45" with the caret at 3. Commas are dropped before the limit is applied, so
// "1,2,3,4,5,6" keeps "12345". The limit counts characters, so "Öl" plus "ßäü" fits. A start of 9
// on "Ulm" appends at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditInput,
    testing::Values(
        EditCase{"WoerthIsFiveCharacters", 5, true, "", 0, 0, "Wörth", "Wörth", 5},
        EditCase{"SixthCharacterRefused", 5, true, "Wörth", 5, 0, "x", "Wörth", 5},
        EditCase{"PasteCutAtLimit", 5, true, "12", 2, 0, "345678", "12345", 5},
        EditCase{"PasteCutAtLimitInCharacters", 5, true, "Öl", 2, 0, "ßäüö", "Ölßäü", 5},
        EditCase{"ReplacingSelectionAtLimit", 5, true, "12345", 1, 2, "abc", "1ab45", 3},
        EditCase{"NoLimitByDefault", 0, true, "", 0, 0, std::string(300, 'a'), std::string(300, 'a'), 300},
        EditCase{"CommaDroppedRestKept", 0, true, "", 0, 0, "Hauptstr. 5, Hinterhaus",
                 "Hauptstr. 5 Hinterhaus", 22},
        EditCase{"OnlyCommasInsertNothing", 0, true, "Ulm", 1, 0, ",,", "Ulm", 1},
        EditCase{"CommaKeptWhereAllowed", 0, false, "", 0, 0, "a,b", "a,b", 3},
        EditCase{"CommasDoNotCountAgainstLimit", 5, true, "", 0, 0, "1,2,3,4,5,6", "12345", 5},
        EditCase{"LineBreaksBecomeSpaces", 0, true, "", 0, 0, "Haupt\r\nstr.\nX\rY", "Haupt str. X Y", 14},
        EditCase{"OtherLineBreaksBecomeSpaces", 0, true, "", 0, 0, "a\vb\fc\u0085d\u2028e\u2029f",
                 "a b c d e f", 11},
        EditCase{"NulDropped", 0, true, "", 0, 0, std::string("a\0b", 3), "ab", 2},
        EditCase{"InsertInTheMiddle", 0, true, "Wrth", 1, 0, "ö", "Wörth", 2},
        EditCase{"StartPastEndAppends", 0, true, "Ulm", 9, 4, "a", "Ulma", 4}),
    [](const testing::TestParamInfo<EditCase>& row) { return std::string(row.param.name); });

// widgetText is the whole text the widget reports after an edit. The edit finds the inserted part
// by comparing it with `before`.
struct EditDiffCase {
    const char* name;
    std::string before;
    std::string widgetText;
    std::string expectedText;
    std::size_t expectedCaret;
};

class EditWidgetText : public testing::TestWithParam<EditDiffCase> {};

TEST_P(EditWidgetText, RulesApplyToTheInsertedPartOnly)
{
    const EditDiffCase& c = GetParam();
    form::Edit edit("Edit4");
    edit.load(designedEdit(5, true));
    edit.setText(c.before);
    EXPECT_EQ(edit.userEdit(c.widgetText), c.expectedCaret);
    EXPECT_EQ(edit.text(), c.expectedText);
}

// TypedComma: the comma inserted in "12,3" is dropped, leaving "123" with the caret at 2, where
// the comma would have gone. PastedOverAll: "Wörther" is cut at 5 characters. A deletion has
// nothing to filter.
INSTANTIATE_TEST_SUITE_P(Cases, EditWidgetText,
                         testing::Values(EditDiffCase{"TypedCharacter", "123", "1234", "1234", 4},
                                         EditDiffCase{"TypedComma", "123", "12,3", "123", 2},
                                         EditDiffCase{"Deletion", "Wörth", "Wrth", "Wrth", 1},
                                         EditDiffCase{"SixthCharacter", "12345", "123456", "12345", 5},
                                         EditDiffCase{"PastedOverAll", "12345", "Wörther", "Wörth", 5},
                                         EditDiffCase{"Unchanged", "Ulm", "Ulm", "Ulm", 3}),
                         [](const testing::TestParamInfo<EditDiffCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(Edit, CodeWriteObeysTheSameRules)
{
    form::Edit edit("Edit4");
    edit.load(designedEdit(5, true));
    // The commas are dropped, then the rest is cut to 5, leaving "12345". In the next write, the
    // line break would become a space as a sixth character, but the limit cuts it off.
    edit.setText("1,2345678");
    EXPECT_EQ(edit.text(), "12345");
    edit.setText("Wörth\r\n");
    EXPECT_EQ(edit.text(), "Wörth");
}

TEST(Edit, AddressEditsOfTheWindow)
{
    FakePlatform p;
    TForm1 form(p.platform);
    // Every address edit of the window starts empty and rejects commas; only Edit4 has a limit, of
    // 5.
    for (form::Edit* e : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5}) {
        EXPECT_EQ(e->text(), "") << e->name();
        EXPECT_TRUE(e->rejectsCommas()) << e->name();
        EXPECT_EQ(e->maxLength(), e == &form.Edit4 ? 5u : 0u) << e->name();
    }
    form.Edit3.userReplace(0, 0, "Hauptstr. 5, Hinterhaus");
    EXPECT_EQ(form.Edit3.text(), "Hauptstr. 5 Hinterhaus");
    form.Edit4.userReplace(0, 0, "123456");
    EXPECT_EQ(form.Edit4.text(), "12345");
    form.Edit5.userReplace(0, 0, "Wörth am Rhein");
    EXPECT_EQ(form.Edit5.text(), "Wörth am Rhein");
}

class Memo29 : public testing::Test {
protected:
    // Twenty-nine breaks make thirty empty lines. The listener is attached after the fill, so the
    // fill is not counted.
    Memo29()
    {
        std::string blank;
        for (int i = 0; i < 29; ++i)
            blank += "\r\n";
        memo.setText(blank);
        memo.setListener(&counter);
    }
    form::Memo memo{"Memo8"};
    ChangeCounter counter;
};

TEST_F(Memo29, TwentyNineLineBreaksAreThirtyLines)
{
    EXPECT_EQ(memo.lineCount(), 30u);
    for (std::size_t i = 0; i < 30; ++i)
        EXPECT_EQ(memo.line(i), "") << i;
}

TEST_F(Memo29, SetLineReplacesOnlyThatLine)
{
    // 0 and 29 are the first and last lines. The text joins lines with "\r\n", with no break after
    // the last line.
    memo.setLine(0, "-1");
    memo.setLine(29, "Ulm");
    memo.setLine(5, "Weiß");
    EXPECT_EQ(memo.lineCount(), 30u);
    EXPECT_EQ(memo.line(0), "-1");
    EXPECT_EQ(memo.line(5), "Weiß");
    EXPECT_EQ(memo.line(29), "Ulm");
    EXPECT_EQ(memo.text().substr(0, 4), "-1\r\n");
    EXPECT_EQ(memo.text().substr(memo.text().size() - 5), "\r\nUlm");

    memo.setLine(5, "Grün");
    EXPECT_EQ(memo.line(5), "Grün");
    EXPECT_EQ(memo.line(6), "");
}

TEST_F(Memo29, MissingLineIsLeftAlone)
{
    // Valid lines run from 0 to 29, so both writes at 30 are ignored and notify nothing.
    memo.setLine(30, "x");
    memo.insertLine(30, "x");
    EXPECT_EQ(memo.lineCount(), 30u);
    EXPECT_TRUE(counter.changes.empty());
    EXPECT_EQ(memo.line(30), "");
}

TEST_F(Memo29, InsertLinePutsTextAndBreakBefore)
{
    // A text with no break is one line. insertLine(i) puts the new text and a break in front of
    // line i.
    memo.setText("a,b");
    memo.insertLine(0, "Bestellcode bitte per Mail Verschicken:");
    EXPECT_EQ(memo.text(), "Bestellcode bitte per Mail Verschicken:\r\na,b");
    EXPECT_EQ(memo.lineCount(), 2u);
    memo.insertLine(1, "x");
    EXPECT_EQ(memo.text(), "Bestellcode bitte per Mail Verschicken:\r\nx\r\na,b");
}

TEST_F(Memo29, WritingTheSameLineOrTextIsSilent)
{
    // An empty line written as empty, and the text written onto itself, are both unchanged values.
    memo.setLine(3, "");
    memo.setText(memo.text());
    EXPECT_TRUE(counter.changes.empty());
    memo.setText("");
    // Even an empty text counts as one line.
    EXPECT_EQ(memo.lineCount(), 1u);
    EXPECT_EQ(counter.count("Memo8", Property::Text), 1);
}

TEST(Label, CaptionVisibleAndClick)
{
    form::Label label("Label6");
    ChangeCounter counter;
    label.setListener(&counter);
    int clicks = 0;
    label.OnClick = [&](form::Control*) { ++clicks; };
    // Each value is written twice; only the first write is a change, so each property is notified
    // once.
    label.setCaption(" Was ist das?");
    label.setCaption(" Was ist das?");
    label.setVisible(false);
    label.setVisible(false);
    EXPECT_EQ(label.caption(), " Was ist das?");
    EXPECT_FALSE(label.visible());
    EXPECT_EQ(counter.count("Label6", Property::Caption), 1);
    EXPECT_EQ(counter.count("Label6", Property::Visible), 1);
    label.userClick();
    EXPECT_EQ(clicks, 1);
}

// Three pages A, B, C; `hidden` are hidden first (while A is active), then `hide` from `active`.
struct TabCase {
    const char* name;
    std::vector<int> hiddenFirst;
    int active;
    int hide;
    int expectedActive; // -1 for none
};

class TabHiding : public testing::TestWithParam<TabCase> {};

// hiddenFirst may hide A itself, which moves the active page on before the chosen page is
// activated.
TEST_P(TabHiding, ActivePageMovesToTheTabTakingItsPlace)
{
    const TabCase& c = GetParam();
    form::PageControl control("PageControl1");
    form::TabSheet a("A"), b("B"), d("C");
    std::vector<form::TabSheet*> pages{&a, &b, &d};
    for (auto* page : pages)
        page->setParent(&control);
    control.setActivePage(&a);
    for (int i : c.hiddenFirst)
        pages[static_cast<std::size_t>(i)]->setTabVisible(false);
    control.setActivePage(pages[static_cast<std::size_t>(c.active)]);

    pages[static_cast<std::size_t>(c.hide)]->setTabVisible(false);

    EXPECT_FALSE(pages[static_cast<std::size_t>(c.hide)]->tabVisible());
    form::TabSheet* expected =
        c.expectedActive < 0 ? nullptr : pages[static_cast<std::size_t>(c.expectedActive)];
    EXPECT_EQ(control.activePage(), expected);
}

// SkipsAlreadyHiddenTabs: with B hidden and C active, hiding C finds no shown tab after it, so the
// active page goes back past B to A. LastShownTabLeavesNone: with A and B hidden, hiding C leaves
// no active page.
INSTANTIATE_TEST_SUITE_P(Cases, TabHiding,
                         testing::Values(TabCase{"LastActiveGoesToNewLast", {}, 2, 2, 1},
                                         TabCase{"MiddleActiveGoesToNext", {}, 1, 1, 2},
                                         TabCase{"FirstActiveGoesToNext", {}, 0, 0, 1},
                                         TabCase{"InactiveTabLeavesActivePage", {}, 0, 2, 0},
                                         TabCase{"SkipsAlreadyHiddenTabs", {1}, 2, 2, 0},
                                         TabCase{"NextShownTabTakesThePlace", {1}, 0, 0, 2},
                                         TabCase{"LastShownTabLeavesNone", {0, 1}, 2, 2, -1}),
                         [](const testing::TestParamInfo<TabCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(TabHiding, ActivationHidesTheDataTabOnceAndMakesTheOrderPageActive)
{
    FakePlatform p;
    TForm1 form(p.platform);
    // Before activation, TabSheet4 is active and its tab is shown.
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet4);
    EXPECT_TRUE(form.TabSheet4.tabVisible());

    form.FormActivate(&form.PageControl1);
    EXPECT_FALSE(form.TabSheet4.tabVisible());
    EXPECT_TRUE(form.TabSheet1.tabVisible());
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet1);

    ChangeCounter counter;
    form.setListener(&counter);
    // A second activation finds TabSheet4 already hidden and TabSheet1 active, so it notifies
    // nothing.
    form.FormActivate(&form.PageControl1);
    EXPECT_TRUE(counter.changes.empty());
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet1);
}

TEST(TabHiding, UserCannotTurnToAPageWhoseTabIsHidden)
{
    FakePlatform p;
    TForm1 form(p.platform);
    form.FormActivate(&form.PageControl1);
    // The user cannot select a page whose tab is hidden; the active page stays. Once the tab is
    // shown, the same selection works.
    form.PageControl1.userSelectPage(&form.TabSheet4);
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet1);
    form.TabSheet4.setTabVisible(true);
    form.PageControl1.userSelectPage(&form.TabSheet4);
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet4);
}

struct FoldCase {
    const char* name;
    std::u32string text;
    std::u32string prefix;
    bool expected;
};

class CaseFolding : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseFolding, ComparesCharactersWithoutRegardToCase)
{
    const FoldCase& c = GetParam();
    EXPECT_EQ(utf8::startsWithIgnoringCase(c.text, c.prefix), c.expected);
}

// Matching is letter by letter: an umlaut matches only its own upper or lower case, never its base
// letter. Signs have no case. An empty prefix matches, and a prefix longer than the text does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFolding,
    testing::Values(
        FoldCase{"Ascii", U"Motometer", U"MOTO", true}, FoldCase{"UmlautA", U"Äpfel", U"ä", true},
        FoldCase{"UmlautO", U"ölig", U"Ö", true}, FoldCase{"UmlautU", U"Grün", U"GRÜ", true},
        FoldCase{"SharpS", U"Weiß", U"weiß", true}, FoldCase{"UmlautIsNotBase", U"Äpfel", U"A", false},
        FoldCase{"BaseIsNotUmlaut", U"Apfel", U"ä", false}, FoldCase{"YDiaeresis", U"ÿ", U"Ÿ", true},
        FoldCase{"YDiaeresisIsNotZAcute", U"Ź", U"Ÿ", false}, FoldCase{"LStroke", U"łódź", U"ŁÓDŹ", true},
        FoldCase{"ZCaron", U"žena", U"Ž", true}, FoldCase{"SignsAreNotLetters", U"÷", U"×", false},
        FoldCase{"PrefixLongerThanText", U"Rot", U"Rote", false}, FoldCase{"EmptyPrefix", U"", U"", true}),
    [](const testing::TestParamInfo<FoldCase>& row) { return std::string(row.param.name); });

TEST(Utf8, LengthCountsCharacters)
{
    EXPECT_EQ(utf8::length("Wörth"), 5u);
    EXPECT_EQ(utf8::length("Straße + Hausnummer:"), 20u);
    // The euro sign takes several bytes but counts as one character, so " €" has length 2. The
    // last check confirms that decode followed by encode gives back the same text.
    EXPECT_EQ(utf8::length(" €"), 2u);
    EXPECT_EQ(utf8::encode(utf8::decode("Grün Weiß €")), "Grün Weiß €");
}

// Writing the value a property already holds: no notification, no handler, nothing shown.
struct SameValueCase {
    const char* name;
    std::function<void(TForm1&)> write;
};

class SameValueWrite : public testing::TestWithParam<SameValueCase> {};

TEST_P(SameValueWrite, ChangesNothing)
{
    FakePlatform p;
    // The window is built on the fake platform, which supplies the ticker and records the messages
    // shown.
    TForm1 form(p.platform);
    p.ticker.tick(); // the first pass settles what it forces
    ChangeCounter counter;
    form.setListener(&counter);

    GetParam().write(form);

    EXPECT_TRUE(counter.changes.empty()) << counter.changes.front().first;
    EXPECT_TRUE(p.messages.shown.empty());
}

// Each row writes a value the settled window holds. For example, ComboBox7's list is filled again
// from Memo4's text, and the timer handler runs again after the first pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameValueWrite,
    testing::Values(
        SameValueCase{"CheckedTrue", [](TForm1& f) { f.CheckBox5.setChecked(true); }},
        SameValueCase{"CheckedFalseWithHandler", [](TForm1& f) { f.CheckBox3.setChecked(false); }},
        SameValueCase{"CheckedFalseOfDisabled", [](TForm1& f) { f.CheckBox7.setChecked(false); }},
        SameValueCase{"Enabled", [](TForm1& f) { f.CheckBox6.setEnabled(true); }},
        SameValueCase{"Disabled", [](TForm1& f) { f.ComboBox9.setEnabled(false); }},
        SameValueCase{"GroupDisabled", [](TForm1& f) { f.GroupBox2.setEnabled(false); }},
        SameValueCase{"RadioChecked", [](TForm1& f) { f.RadioButton4.setChecked(true); }},
        SameValueCase{"RadioUnchecked", [](TForm1& f) { f.RadioButton1.setChecked(false); }},
        SameValueCase{"ItemIndex", [](TForm1& f) { f.ComboBox8.setItemIndex(0); }},
        SameValueCase{"ItemIndexNone", [](TForm1& f) { f.ComboBox7.setItemIndex(-1); }},
        SameValueCase{"ItemListFromDataList",
                      [](TForm1& f) { f.ComboBox7.setItemsFromText(f.Memo4.text()); }},
        SameValueCase{"EmptyItemList", [](TForm1& f) { f.ComboBox2.setItemsFromText(""); }},
        SameValueCase{"LabelVisible", [](TForm1& f) { f.Label13.setVisible(false); }},
        SameValueCase{"Caption", [](TForm1& f) { f.Label19.setCaption("12 €"); }},
        SameValueCase{"EditText", [](TForm1& f) { f.Edit1.setText(""); }},
        SameValueCase{"MemoText", [](TForm1& f) { f.Memo8.setText(f.Memo9.text()); }},
        SameValueCase{"TabVisible", [](TForm1& f) { f.TabSheet1.setTabVisible(true); }},
        SameValueCase{"ActivePage", [](TForm1& f) { f.PageControl1.setActivePage(&f.TabSheet4); }},
        SameValueCase{"SteadyPricePass", [](TForm1& f) { f.Timer1Timer(&f.Timer1); }}),
    [](const testing::TestParamInfo<SameValueCase>& row) { return std::string(row.param.name); });

} // namespace
