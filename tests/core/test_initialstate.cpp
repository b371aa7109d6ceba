// The order window as it comes up: every control where it was designed, in its initial
// state, with nothing run while the description was read.

#include "changecounter.h"
#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "shopsettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Items = std::vector<std::string>;

namespace {

class Untouched : public testing::Test {
protected:
    FakePlatform p;
    // Declared after p because members are initialised in declaration order, and the form's
    // constructor receives p.platform.
    TForm1 form{p.platform};
};

TEST_F(Untouched, NothingRanWhileTheDescriptionWasRead)
{
    // Empty fake sinks mean that building the form showed no notice, copied no order code and
    // opened no link.
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_TRUE(p.clipboard.content.empty());
    EXPECT_TRUE(p.browser.opened.empty());
    // A price pass would have rewritten the price and the warning, activation the data tab.
    EXPECT_EQ(form.Label19.caption(), "0 €");
    EXPECT_TRUE(form.Label20.visible());
    EXPECT_FALSE(form.Label13.visible());
    EXPECT_EQ(form.price(), 0);
    // TabSheet4 must stay visible and active, so the data page is what comes up before anything
    // else runs.
    EXPECT_TRUE(form.TabSheet4.tabVisible());
    EXPECT_EQ(form.PageControl1.activePage(), &form.TabSheet4);
    // The ticker is armed with the described interval and has a callback, but it has not ticked:
    // the unchanged price caption above shows that no pass ran.
    EXPECT_EQ(p.ticker.interval, 100);
    EXPECT_TRUE(static_cast<bool>(p.ticker.onTick));
}

// Walks the description in order. Each name must be unique, because set::insert reports false for
// a repeat. Each name must resolve to a member with the same name. Its parent must be the member
// found under the described parent name.
TEST_F(Untouched, EveryDescribedControlIsAMember)
{
    std::set<std::string> names;
    for (const form::ControlDescription& d : form::controls()) {
        // The failure message names the repeated entry, so a copied row in the description is easy
        // to find.
        EXPECT_TRUE(names.insert(std::string(d.name)).second) << "twice: " << d.name;
        form::Control* c = form.findControl(d.name);
        ASSERT_NE(c, nullptr) << d.name;
        EXPECT_EQ(c->name(), d.name);
        const form::Control* parent = form.findControl(d.parent);
        // When d.parent names nothing, findControl returns nullptr (as the last two checks below
        // show), so the control must then have a null parent.
        EXPECT_EQ(c->parent(), parent) << d.name;
    }
    // 12 combo boxes, 10 check boxes, 4 radio buttons, 33 labels, 5 edits, 8 memos, 8 group boxes,
    // the button, the timer, the page control and its two pages.
    EXPECT_EQ(names.size(), 12u + 10 + 4 + 33 + 5 + 8 + 8 + 1 + 1 + 1 + 2);
    // The expected total above adds up to 85. Memo3 and TabSheet2 are gaps in the numbering, so
    // looking them up must return nullptr rather than some other member.
    EXPECT_EQ(form.findControl("Memo3"), nullptr);
    EXPECT_EQ(form.findControl("TabSheet2"), nullptr);
}

// A handler the description names but no layer binds would leave its control dead without a
// word; a control without one must raise nothing.
TEST_F(Untouched, EveryHandlerTheDescriptionNamesIsBound)
{
    for (const form::ControlDescription& d : form::controls()) {
        const form::Event* event = form.findControl(d.name)->event();
        // "event && *event" counts a control that has no Event object as unbound. The test passes
        // only when "bound and callable" matches "the description names a handler" in both
        // directions.
        EXPECT_EQ(event && *event, !d.event.empty()) << d.name << " " << d.event;
    }
}

// Reads the static description through the free form::findControl, not the live form, so no
// fixture is built. It pins the window geometry, the font, the design DPI, the start page, the
// activation handler, and the timer and page-control entries.
TEST(Description, Window)
{
    const form::WindowDescription& w = form::window();
    EXPECT_EQ(w.name, "Form1");
    EXPECT_EQ(w.caption, "Tachoumbau von Tavix");
    EXPECT_EQ(w.left, 193);
    EXPECT_EQ(w.top, 105);
    EXPECT_EQ(w.width, 481);
    EXPECT_EQ(w.height, 732);
    EXPECT_EQ(w.fontFamily, "MS Sans Serif");
    EXPECT_EQ(w.fontPixelHeight, 11);
    EXPECT_EQ(w.designDpi, 96);
    EXPECT_EQ(w.activePage, "TabSheet4");
    EXPECT_EQ(w.activationEvent, "FormActivate");

    const form::ControlDescription* timer = form::findControl("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval, 100);
    EXPECT_EQ(timer->event, "Timer1Timer");
    const form::ControlDescription* pages = form::findControl("PageControl1");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->width, 473);
    EXPECT_EQ(pages->height, 705);
}

// One expected row of the description. In the table below, tabOrder -1 appears on every label and
// memo row, and an empty event means the description names no handler.
struct Placement {
    const char* name;
    const char* parent;
    int left, top, width, height;
    int tabOrder;
    const char* event;
};

// Each Placement row becomes its own test, named after its control by the generator lambda at the
// end of the instantiation. Control names contain only letters and digits, which gtest accepts in
// test names.
class Placed : public testing::TestWithParam<Placement> {};

TEST_P(Placed, WhereItWasDesigned)
{
    // Only description data is compared, so a control that is moved in the description but not in
    // this table fails here by name.
    const Placement& e = GetParam();
    const form::ControlDescription* d = form::findControl(e.name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent, e.parent);
    EXPECT_EQ(d->left, e.left);
    EXPECT_EQ(d->top, e.top);
    EXPECT_EQ(d->width, e.width);
    EXPECT_EQ(d->height, e.height);
    EXPECT_EQ(d->tabOrder, e.tabOrder);
    EXPECT_EQ(d->event, e.event);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designed, Placed, testing::Values(
    Placement{"GroupBox1", "TabSheet1", 0, 0, 465, 129, 0, ""},
    Placement{"GroupBox2", "TabSheet1", 0, 136, 465, 273, 1, ""},
    Placement{"GroupBox4", "TabSheet1", 0, 416, 465, 121, 2, ""},
    Placement{"GroupBox6", "TabSheet1", 0, 616, 465, 57, 3, ""},
    Placement{"GroupBox7", "TabSheet1", 8, 184, 449, 89, 4, ""},
    Placement{"RadioButton4", "TabSheet1", 56, 160, 193, 17, 5, "RadioButton4Click"},
    Placement{"RadioButton3", "TabSheet1", 280, 160, 113, 17, 6, "RadioButton3Click"},
    Placement{"GroupBox8", "TabSheet1", 0, 544, 465, 65, 7, ""},
    Placement{"Label1", "GroupBox1", 8, 24, 118, 13, -1, ""},
    Placement{"Label2", "GroupBox1", 8, 72, 98, 13, -1, ""},
    Placement{"Label3", "GroupBox1", 160, 24, 100, 13, -1, ""},
    Placement{"Label4", "GroupBox1", 160, 72, 91, 13, -1, ""},
    Placement{"Label5", "GroupBox1", 312, 24, 119, 13, -1, ""},
    Placement{"Label6", "GroupBox1", 328, 97, 64, 13, -1, "Label6Click"},
    Placement{"ComboBox1", "GroupBox1", 8, 40, 145, 21, 0, "ComboBox1Change"},
    Placement{"ComboBox2", "GroupBox1", 8, 88, 145, 21, 1, ""},
    Placement{"ComboBox3", "GroupBox1", 160, 40, 145, 21, 2, "ComboBox3Change"},
    Placement{"ComboBox4", "GroupBox1", 160, 88, 145, 21, 3, ""},
    Placement{"CheckBox1", "GroupBox1", 312, 80, 113, 17, 4, ""},
    Placement{"ComboBox5", "GroupBox1", 312, 40, 145, 21, 5, "ComboBox5Change"},
    Placement{"GroupBox3", "GroupBox2", 8, 144, 209, 121, 0, ""},
    Placement{"GroupBox5", "GroupBox2", 224, 144, 233, 121, 1, ""},
    Placement{"Label10", "GroupBox3", 8, 72, 30, 13, -1, ""},
    Placement{"Label11", "GroupBox3", 136, 24, 64, 13, -1, "Label11Click"},
    Placement{"Label12", "GroupBox3", 136, 48, 64, 13, -1, "Label12Click"},
    Placement{"RadioButton2", "GroupBox3", 8, 48, 121, 17, 0, ""},
    Placement{"RadioButton1", "GroupBox3", 8, 24, 129, 17, 1, ""},
    Placement{"ComboBox6", "GroupBox3", 8, 88, 129, 21, 2, ""},
    Placement{"Label7", "GroupBox5", 8, 40, 82, 13, -1, ""},
    Placement{"Label8", "GroupBox5", 120, 40, 84, 13, -1, ""},
    Placement{"Label9", "GroupBox5", 136, 16, 64, 13, -1, "Label9Click"},
    Placement{"Label13", "GroupBox5", 8, 80, 210, 13, -1, ""},
    Placement{"Label20", "GroupBox5", 8, 96, 171, 13, -1, ""},
    Placement{"ComboBox7", "GroupBox5", 8, 56, 105, 21, 0, ""},
    Placement{"ComboBox8", "GroupBox5", 120, 56, 105, 21, 1, ""},
    Placement{"CheckBox2", "GroupBox5", 8, 16, 121, 17, 2, "CheckBox2Click"},
    Placement{"Label14", "GroupBox4", 120, 24, 30, 13, -1, ""},
    Placement{"Label15", "GroupBox4", 120, 72, 30, 13, -1, ""},
    Placement{"Label30", "GroupBox4", 32, 40, 64, 13, -1, "Label30Click"},
    Placement{"Label31", "GroupBox4", 32, 88, 64, 13, -1, "Label31Click"},
    Placement{"Label32", "GroupBox4", 386, 26, 61, 13, -1, "Label32Click"},
    Placement{"Label33", "GroupBox4", 335, 84, 64, 13, -1, "Label33Click"},
    Placement{"CheckBox3", "GroupBox4", 8, 24, 81, 17, 0, "CheckBox3Click"},
    Placement{"ComboBox9", "GroupBox4", 120, 40, 65, 21, 1, ""},
    Placement{"CheckBox4", "GroupBox4", 8, 72, 105, 17, 2, "CheckBox4Click"},
    Placement{"ComboBox10", "GroupBox4", 120, 88, 65, 21, 3, ""},
    Placement{"CheckBox6", "GroupBox4", 208, 24, 177, 17, 4, "CheckBox6Click"},
    Placement{"CheckBox7", "GroupBox4", 208, 48, 129, 17, 5, ""},
    Placement{"CheckBox8", "GroupBox4", 208, 72, 97, 17, 6, ""},
    Placement{"CheckBox9", "GroupBox4", 224, 88, 113, 17, 7, ""},
    Placement{"Label18", "GroupBox6", 8, 24, 86, 13, -1, ""},
    Placement{"Label19", "GroupBox6", 104, 24, 19, 13, -1, ""},
    Placement{"Label21", "GroupBox6", 288, 8, 159, 13, -1, ""},
    Placement{"Label22", "GroupBox6", 288, 24, 132, 13, -1, ""},
    Placement{"Label23", "GroupBox6", 288, 40, 159, 13, -1, "Label23Click"},
    Placement{"Button1", "GroupBox6", 160, 19, 121, 25, 0, "Button1Click"},
    Placement{"Label16", "GroupBox7", 9, 40, 56, 13, -1, ""},
    Placement{"Label17", "GroupBox7", 168, 40, 41, 13, -1, ""},
    Placement{"Label24", "GroupBox7", 263, 21, 64, 13, -1, "Label24Click"},
    Placement{"CheckBox5", "GroupBox7", 10, 19, 145, 17, 0, ""},
    Placement{"ComboBox11", "GroupBox7", 8, 56, 145, 21, 1, ""},
    Placement{"ComboBox12", "GroupBox7", 168, 56, 145, 21, 2, ""},
    Placement{"CheckBox10", "GroupBox7", 160, 19, 105, 17, 3, ""},
    Placement{"Label25", "GroupBox8", 8, 16, 45, 13, -1, ""},
    Placement{"Label26", "GroupBox8", 88, 16, 55, 13, -1, ""},
    Placement{"Label27", "GroupBox8", 168, 16, 108, 13, -1, ""},
    Placement{"Label28", "GroupBox8", 288, 16, 23, 13, -1, ""},
    Placement{"Label29", "GroupBox8", 336, 16, 17, 13, -1, ""},
    Placement{"Edit1", "GroupBox8", 8, 32, 73, 21, 0, ""},
    Placement{"Edit2", "GroupBox8", 88, 32, 73, 21, 1, ""},
    Placement{"Edit3", "GroupBox8", 168, 32, 113, 21, 2, ""},
    Placement{"Edit4", "GroupBox8", 288, 32, 41, 21, 3, ""},
    Placement{"Edit5", "GroupBox8", 336, 32, 121, 21, 4, ""},
    Placement{"Memo1", "TabSheet4", 8, 8, 65, 57, -1, ""},
    Placement{"Memo2", "TabSheet4", 8, 72, 65, 57, -1, ""},
    Placement{"Memo4", "TabSheet4", 8, 232, 57, 89, -1, ""},
    Placement{"Memo5", "TabSheet4", 72, 232, 65, 89, -1, ""},
    Placement{"Memo6", "TabSheet4", 8, 336, 57, 89, -1, ""},
    Placement{"Memo7", "TabSheet4", 72, 336, 65, 89, -1, ""},
    Placement{"Memo8", "TabSheet4", 184, 16, 185, 161, -1, ""},
    Placement{"Memo9", "TabSheet4", 184, 200, 185, 89, -1, ""}),
    [](const testing::TestParamInfo<Placement>& row) { return std::string(row.param.name); });
// clang-format on

TEST(Description, StackingOrderOfTheOrderPage)
{
    // GroupBox7 and the order-kind buttons come after GroupBox2 among the page's children, so
    // they lie on top of it.
    std::vector<std::string> pageChildren;
    // Keeps the children of TabSheet1 in description order. GroupBox2 spans y 136 to 409.
    // GroupBox7 (y 184 to 273) and the radio buttons (y 160 to 177) fall inside it, so the order
    // decides which one is drawn on top.
    for (const form::ControlDescription& d : form::controls()) {
        if (d.parent == "TabSheet1")
            pageChildren.emplace_back(d.name);
    }
    EXPECT_EQ(pageChildren,
              (std::vector<std::string>{"GroupBox1", "GroupBox2", "GroupBox4", "GroupBox6", "GroupBox7",
                                        "RadioButton4", "RadioButton3", "GroupBox8"}));
}

TEST(Description, StylesOfTheLabels)
{
    std::set<std::string> bold, links;
    for (const form::ControlDescription& d : form::controls()) {
        // Bold and link styles are collected separately. A control may carry both flags or
        // neither, and both sets must match exactly.
        if (d.bold)
            bold.emplace(d.name);
        if (d.infoLink)
            links.emplace(d.name);
    }
    EXPECT_EQ(bold, (std::set<std::string>{"RadioButton4", "RadioButton3", "Label18", "Label19"}));
    EXPECT_EQ(links, (std::set<std::string>{"Label6", "Label9", "Label11", "Label12", "Label24", "Label30",
                                            "Label31", "Label32", "Label33"}));
    // Label19 is designed only 19 pixels wide for "0 €", so it must grow with its text when a pass
    // writes a longer price.
    const form::ControlDescription* price = form::findControl("Label19");
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->growsWithText);
}

// The expected caption keeps its leading and trailing spaces, because the comparison is exact. The
// group-box captions, for example, start and end with a space.
struct CaptionCase {
    const char* name;
    std::string caption;
    bool visible;
};

// Derives from Untouched, so the captions are read from a freshly built form rather than from the
// description.
class Captioned : public Untouched, public testing::WithParamInterface<CaptionCase> {};

// Tries each control type that exposes caption() in turn. A control that is none of them and has
// no description entry yields an empty string.
std::string captionOf(const form::Control* c)
{
    if (auto* l = dynamic_cast<const form::Label*>(c))
        return l->caption();
    if (auto* g = dynamic_cast<const form::GroupBox*>(c))
        return g->caption();
    if (auto* b = dynamic_cast<const form::Button*>(c))
        return b->caption();
    if (auto* t = dynamic_cast<const form::TabSheet*>(c))
        return t->caption();
    // Check boxes and radio buttons carry their caption in the description only.
    const form::ControlDescription* d = form::findControl(c->name());
    return d ? std::string(d->caption) : std::string();
}

TEST_P(Captioned, ShowsItsTextsExactly)
{
    const CaptionCase& c = GetParam();
    const form::Control* control = form.findControl(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(captionOf(control), c.caption);
    // Among these rows, only Label13 starts hidden.
    EXPECT_EQ(control->visible(), c.visible);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designed, Captioned, testing::Values(
    CaptionCase{"TabSheet1", "Tachoumbau", true},
    CaptionCase{"TabSheet4", "TabSheet4", true},
    CaptionCase{"GroupBox1", " Original Tachowerte: ", true},
    CaptionCase{"GroupBox2", " Tachoumbau: ", true},
    CaptionCase{"GroupBox3", " Hauptbeleuchtung: ", true},
    CaptionCase{"GroupBox4", " Extras: ", true},
    CaptionCase{"GroupBox5", " Display Beleuchtung: ", true},
    CaptionCase{"GroupBox6", " Kosten: ", true},
    CaptionCase{"GroupBox7", " Tachoscheiben: ", true},
    CaptionCase{"GroupBox8", " Adresse: ", true},
    CaptionCase{"RadioButton1", "Normale Beleuchtung", true},
    CaptionCase{"RadioButton2", "Durchleuchttechnik", true},
    CaptionCase{"RadioButton3", "Tachoumbau", true},
    CaptionCase{"RadioButton4", "Nur Tachoscheiben-bestellung", true},
    CaptionCase{"CheckBox1", "Mit MFA Anzeige", true},
    CaptionCase{"CheckBox2", " Displays Invertieren", true},
    CaptionCase{"CheckBox3", "Golf 4 Zeiger", true},
    CaptionCase{"CheckBox4", "Zeigerspitzen LED", true},
    CaptionCase{"CheckBox5", "Tavix Tachoscheiben", true},
    CaptionCase{"CheckBox6", "Tacho Andersrum laufen lassen", true},
    CaptionCase{"CheckBox7", "Tacho Ausdimmen", true},
    CaptionCase{"CheckBox8", "Rote Zeiger", true},
    CaptionCase{"CheckBox9", "+ UV Beleuchtung", true},
    CaptionCase{"CheckBox10", "Durchleuchtfähig", true},
    CaptionCase{"Button1", "Bestellcode Kopieren", true},
    CaptionCase{"Label1", "Anfangsgeschwindigkeit:", true},
    CaptionCase{"Label2", "Endgeschwindigkeit:", true},
    CaptionCase{"Label3", "Anfang roter Bereich:", true},
    CaptionCase{"Label4", "Ende roter Bereich:", true},
    CaptionCase{"Label5", "Hersteller (Falls bekannt):", true},
    CaptionCase{"Label6", " Was ist das?", true},
    CaptionCase{"Label7", "Hintergrundfarbe:", true},
    CaptionCase{"Label8", "Farbe der Zahlen:", true},
    CaptionCase{"Label9", " Was ist das?", true},
    CaptionCase{"Label10", "Farbe:", true},
    CaptionCase{"Label11", " Was ist das?", true},
    CaptionCase{"Label12", " Was ist das?", true},
    CaptionCase{"Label13", "Diese Kombination ist bei Motometer Tachos", false},
    CaptionCase{"Label14", "Farbe:", true},
    CaptionCase{"Label15", "Farbe:", true},
    CaptionCase{"Label16", "Hauptfarbe:", true},
    CaptionCase{"Label17", "Stellung:", true},
    CaptionCase{"Label18", "Umbaukosten: ", true},
    CaptionCase{"Label19", "0 €", true},
    CaptionCase{"Label20", "ab 0km/h nur in Blau/Weiß möglich!", true},
    CaptionCase{"Label21", "Den kopierten Bestellcode bitte in", true},
    CaptionCase{"Label22", "eine E-Mail einfügen und an", true},
    CaptionCase{"Label23", TACHO_ORDER_MAILBOX " schicken.", true},
    CaptionCase{"Label24", " Was ist das?", true},
    CaptionCase{"Label25", "Vorname:", true},
    CaptionCase{"Label26", "Nachname:", true},
    CaptionCase{"Label27", "Straße + Hausnummer:", true},
    CaptionCase{"Label28", "PLZ:", true},
    CaptionCase{"Label29", "Ort:", true},
    CaptionCase{"Label30", " Was ist das?", true},
    CaptionCase{"Label31", " Was ist das?", true},
    CaptionCase{"Label32", "Was ist das?", true},
    CaptionCase{"Label33", " Was ist das?", true}),
    [](const testing::TestParamInfo<CaptionCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(Untouched, MailboxLineEndsTheSentence)
{
    // Label23 is built from TACHO_ORDER_MAILBOX and a fixed ending. Only the ending and the
    // presence of '@' are checked, so the test holds for any expansion of the macro.
    const std::string& caption = form.Label23.caption();
    const std::string suffix = " schicken.";
    // Guarantees that the subtraction below cannot wrap and that at least one character comes
    // before the ending.
    ASSERT_GT(caption.size(), suffix.size());
    EXPECT_EQ(caption.substr(caption.size() - suffix.size()), suffix);
    EXPECT_NE(caption.find('@'), std::string::npos);
}

// Rows for controls that have no check state must set checked to false, because checkedOf returns
// false for them.
struct FlagCase {
    const char* name;
    bool checked;
    bool enabled;
    bool usable; // the user can operate it: it and every group around it are enabled
};

class Flags : public Untouched, public testing::WithParamInterface<FlagCase> {};

// Any control that is neither a CheckBox nor a RadioButton reports false here.
bool checkedOf(const form::Control* c)
{
    if (auto* b = dynamic_cast<const form::CheckBox*>(c))
        return b->checked();
    if (auto* r = dynamic_cast<const form::RadioButton*>(c))
        return r->checked();
    return false;
}

// enabled is the control's own flag, and isUsable also looks at every enclosing group. For
// example, GroupBox3 is enabled but unusable inside the disabled GroupBox2, and so is Label9 in
// GroupBox5.
TEST_P(Flags, StartAsDesigned)
{
    const FlagCase& c = GetParam();
    const form::Control* control = form.findControl(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(checkedOf(control), c.checked);
    EXPECT_EQ(control->enabled(), c.enabled);
    EXPECT_EQ(control->isUsable(), c.usable);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designed, Flags, testing::Values(
    FlagCase{"GroupBox1", false, true, true},
    FlagCase{"GroupBox2", false, false, false},
    FlagCase{"GroupBox3", false, true, false},
    FlagCase{"GroupBox4", false, false, false},
    FlagCase{"GroupBox5", false, true, false},
    FlagCase{"GroupBox6", false, true, true},
    FlagCase{"GroupBox7", false, true, true},
    FlagCase{"GroupBox8", false, true, true},
    FlagCase{"RadioButton1", false, true, false},
    FlagCase{"RadioButton2", false, true, false},
    FlagCase{"RadioButton3", false, true, true},
    FlagCase{"RadioButton4", true, true, true},
    FlagCase{"CheckBox1", false, true, true},
    FlagCase{"CheckBox2", false, true, false},
    FlagCase{"CheckBox3", false, true, false},
    FlagCase{"CheckBox4", false, true, false},
    FlagCase{"CheckBox5", true, true, true},
    FlagCase{"CheckBox6", false, true, false},
    FlagCase{"CheckBox7", false, false, false},
    FlagCase{"CheckBox8", false, true, false},
    FlagCase{"CheckBox9", false, true, false},
    FlagCase{"CheckBox10", false, true, true},
    FlagCase{"Label6", false, true, true},
    FlagCase{"Label9", false, true, false},
    FlagCase{"Label11", false, true, false},
    FlagCase{"Label12", false, true, false},
    FlagCase{"Label24", false, true, true},
    FlagCase{"Label30", false, true, false},
    FlagCase{"Label31", false, true, false},
    FlagCase{"Label32", false, true, false},
    FlagCase{"Label33", false, true, false},
    FlagCase{"Button1", false, true, true},
    FlagCase{"Edit1", false, true, true},
    FlagCase{"Edit4", false, true, true},
    FlagCase{"Timer1", false, true, true}),
    [](const testing::TestParamInfo<FlagCase>& row) { return std::string(row.param.name); });
// clang-format on

struct ComboCase {
    // itemIndex -1 means no item is selected. text is the edit field, checked on its own:
    // ComboBox4 holds the item " " but shows "" while nothing is selected.
    const char* name;
    Items items;
    int itemIndex;
    std::string text;
    bool enabled;
    bool usable;
};

class Combos : public Untouched, public testing::WithParamInterface<ComboCase> {};

TEST_P(Combos, StartAsDesigned)
{
    const ComboCase& c = GetParam();
    // A null result also fails the test when the control exists but is not a ComboBox.
    const auto* box = dynamic_cast<const form::ComboBox*>(form.findControl(c.name));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->items(), c.items);
    EXPECT_EQ(box->itemIndex(), c.itemIndex);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(box->enabled(), c.enabled);
    EXPECT_EQ(box->isUsable(), c.usable);
}

// Shared by ComboBox9 and ComboBox10. Both start at index 0, showing "Rot", and both are disabled.
const Items kPointerColours = {"Rot", "Blau", "Weiß", "Grün", "Gelb"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designed, Combos, testing::Values(
    ComboCase{"ComboBox1", {"0 km/h", "20km/h"}, -1, "", true, true},
    ComboCase{"ComboBox2", {}, -1, "", true, true},
    ComboCase{"ComboBox3", {"4500 U/Min", "5500 U/Min", "6000 U/Min", "6500 U/Min", "6900 U/Min"}, -1, "", true, true},
    ComboCase{"ComboBox4", {" "}, -1, "", true, true},
    ComboCase{"ComboBox5", {"VDO", "TRW", "Motometer", "Unbekannt"}, -1, "", true, true},
    ComboCase{"ComboBox6", {"Blau", "Weiß", "Rot", "Grün"}, -1, "", true, false},
    ComboCase{"ComboBox7", {"Weiß", "Blau", "Rot", "Grün", "Gelb"}, -1, "", true, false},
    ComboCase{"ComboBox8", {"Schwarz"}, 0, "Schwarz", true, false},
    ComboCase{"ComboBox9", kPointerColours, 0, "Rot", false, false},
    ComboCase{"ComboBox10", kPointerColours, 0, "Rot", false, false},
    ComboCase{"ComboBox11", {"Schwarz", "Weiß"}, -1, "", true, true},
    ComboCase{"ComboBox12", {"Normal", "12Uhr / 12Uhr", "3Uhr / 9Uhr", "9Uhr / 3Uhr", "9Uhr / 9Uhr", "3Uhr / 3Uhr"}, 0,
              "Normal", true, true}),
    [](const testing::TestParamInfo<ComboCase>& row) { return std::string(row.param.name); });
// clang-format on

std::string lines(const Items& items)
{
    // Appends "\r\n" after every item, including the last. Three items therefore give three line
    // breaks and an empty final line.
    std::string text;
    for (const std::string& item : items)
        text += item + "\r\n";
    return text;
}

// lineCount is one more than the number of items, because the trailing break leaves an empty last
// line.
struct MemoCase {
    const char* name;
    std::string text;
    std::size_t lineCount;
};

class DataLists : public Untouched, public testing::WithParamInterface<MemoCase> {};

TEST_P(DataLists, HoldTheirLinesExactly)
{
    const MemoCase& c = GetParam();
    const auto* memo = dynamic_cast<const form::Memo*>(form.findControl(c.name));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(), c.text);
    // For example, Memo1's three items end in a break and count as 4 lines. Memo8's 29 empty items
    // give 29 breaks and 30 lines.
    EXPECT_EQ(memo->lineCount(), c.lineCount);
}

INSTANTIATE_TEST_SUITE_P(
    Designed, DataLists,
    testing::Values(MemoCase{"Memo1", lines({"200 km/h", "220 km/h", "240 km/h"}), 4},
                    MemoCase{"Memo2", lines({"200 km/h", "220 km/h", "260 km/h"}), 4},
                    MemoCase{"Memo4", lines({"Weiß", "Blau", "Rot", "Grün", "Gelb"}), 6},
                    MemoCase{"Memo5", lines({"Schwarz"}), 2}, MemoCase{"Memo6", lines({"Schwarz"}), 2},
                    MemoCase{"Memo7", lines({"Rot", "Grün", "Blau", "Gelb", "Weiß"}), 6},
                    MemoCase{"Memo8", lines(Items(29, "")), 30}, MemoCase{"Memo9", lines(Items(29, "")), 30}),
    [](const testing::TestParamInfo<MemoCase>& row) { return std::string(row.param.name); });

// With a listener set, one user click is reported as exactly one Checked change of CheckBox1.
// After setListener(nullptr), a second click adds nothing, so the count stays at 1.
TEST_F(Untouched, ReportsChangesOnlyOnceAListenerIsSet)
{
    ChangeCounter counter;
    form.setListener(&counter);
    form.CheckBox1.userClick();
    EXPECT_EQ(counter.count("CheckBox1", form::Property::Checked), 1);
    form.setListener(nullptr);
    form.CheckBox1.userClick();
    EXPECT_EQ(counter.count("CheckBox1", form::Property::Checked), 1);
}

} // namespace
