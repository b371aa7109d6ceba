// The "Was ist das?" links: the address each one hands to the browser, the message when the
// desktop refuses, and the links that are dead while their group is locked.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "shopsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The links must open under the base address that the build provides through this macro, with each
// row's path appended.
const std::string kBase = TACHO_INFO_BASE_URL;
const std::string kRefused = "Internetseite konnte nicht geöffnet werden!";

// One link: the label clicked, the path expected after the base address, and whether the label
// sits in a group locked in the dial-only order.
struct LinkCase {
    std::string_view label;
    std::string_view path;
    bool inLockedGroup; // GroupBox2 or GroupBox4, locked in a dial-only order
};

// gtest prints a parameter with this function, so failure output shows only the label name.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.label;
}

// Seven of the nine links are in locked groups; EveryLinkOfTheWindowIsInTheTable keeps this table
// equal to the window's link labels.
const LinkCase kLinks[] = {
    {"Label6", "/tachoumbauten/wasistdas/mfa/wid1.htm", false},
    {"Label24", "/tachoumbauten/wasistdas/durchleuchtscheibe/wid2.htm", false},
    {"Label11", "/tachoumbauten/wasistdas/normal/wid3.htm", true},
    {"Label12", "/tachoumbauten/wasistdas/durchl/wid4.htm", true},
    {"Label9", "/tachoumbauten/wasistdas/invert/wid5.htm", true},
    {"Label30", "/tachoumbauten/wasistdas/zeiger/wid6.htm", true},
    {"Label31", "/tachoumbauten/wasistdas/spitzen/wid7.htm", true},
    {"Label32", "/tachoumbauten/wasistdas/anders/wid8.htm", true},
    {"Label33", "/tachoumbauten/wasistdas/rotezeiger/wid9.htm", true},
};

// Every control's whole state as one text, so a before/after comparison shows any change.
std::string snapshot(const TForm1& form)
{
    // Walks the described controls in order, looks each up by name, and appends the properties
    // that fit its kind; the dynamic_cast chain picks the first matching kind.
    std::ostringstream out;
    for (const form::ControlDescription& d : form::controls()) {
        const form::Control* c = form.findControl(d.name);
        out << c->name() << " e" << c->enabled() << " v" << c->visible();
        if (const auto* x = dynamic_cast<const form::CheckBox*>(c))
            out << " c" << x->checked();
        else if (const auto* r = dynamic_cast<const form::RadioButton*>(c))
            out << " c" << r->checked();
        else if (const auto* cb = dynamic_cast<const form::ComboBox*>(c)) {
            out << " i" << cb->itemIndex() << " t[" << cb->text() << "] s" << cb->selectionStart() << "+"
                << cb->selectionLength() << " items";
            for (const std::string& item : cb->items())
                out << "[" << item << "]";
        } else if (const auto* e = dynamic_cast<const form::Edit*>(c))
            out << " t[" << e->text() << "]";
        else if (const auto* m = dynamic_cast<const form::Memo*>(c))
            out << " t[" << m->text() << "]";
        else if (const auto* l = dynamic_cast<const form::Label*>(c))
            out << " [" << l->caption() << "]";
        else if (const auto* g = dynamic_cast<const form::GroupBox*>(c))
            out << " [" << g->caption() << "]";
        else if (const auto* b = dynamic_cast<const form::Button*>(c))
            out << " [" << b->caption() << "]";
        else if (const auto* t = dynamic_cast<const form::TabSheet*>(c))
            out << " [" << t->caption() << "] tab" << t->tabVisible();
        else if (const auto* pc = dynamic_cast<const form::PageControl*>(c))
            out << " active " << (pc->activePage() ? pc->activePage()->name() : "none");
        out << "\n";
    }
    // The price is part of the snapshot, so a change that only moved the price is also caught.
    out << "price " << form.price() << "\n";
    return out.str();
}

// Records the name of each control on every property change, so even a change that is later undone
// leaves an entry.
struct ChangeCounter : form::ChangeListener {
    std::vector<std::string> changed;
    void propertyChanged(const form::Control& control, form::Property) override
    {
        changed.push_back(control.name());
    }
};

// Activates the form and advances the ticker once before each test, so the window starts in its
// activated default state.
struct InfoLinks : ::testing::Test {
    FakePlatform p;
    TForm1 form{p.platform};

    InfoLinks()
    {
        form.FormActivate(nullptr);
        p.ticker.tick();
    }

    // Assumes the name belongs to a Label; each row's label is one.
    form::Label& label(std::string_view name) { return *dynamic_cast<form::Label*>(form.findControl(name)); }
};

struct InfoLink : InfoLinks, ::testing::WithParamInterface<LinkCase> {};

TEST_P(InfoLink, OpensItsPageOnTheShopsServer)
{
    form.RadioButton3.userClick(); // unlocks every group
    label(GetParam().label).userClick();
    EXPECT_EQ(p.browser.opened, std::vector<std::string>{kBase + std::string(GetParam().path)});
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST_P(InfoLink, RefusedOpenShowsTheMessageAndChangesNothing)
{
    form.RadioButton3.userClick();
    // Non-default state set first (conversion order, scale index 1, an edited field with non-ASCII
    // text) so the snapshot comparison covers more than defaults.
    form.ComboBox1.userPick(1);
    form.Edit3.userEdit("Straße 5");
    p.ticker.tick();
    p.browser.works = false;
    const std::string before = snapshot(form);
    ChangeCounter counter;
    form.setListener(&counter);

    label(GetParam().label).userClick();

    form.setListener(nullptr);
    // The refused call is still recorded as one attempt, so the click did reach the browser.
    EXPECT_EQ(p.browser.opened.size(), 1u);
    EXPECT_EQ(p.messages.shown, std::vector<std::string>{kRefused});
    EXPECT_EQ(snapshot(form), before);
    // gtest streams the message only on failure, so front() is read only when the vector holds an
    // entry.
    EXPECT_TRUE(counter.changed.empty()) << counter.changed.front();
}

TEST_P(InfoLink, InADialOnlyOrderOnlyTheLinksOutsideTheLockedGroupsWork)
{
    const LinkCase& c = GetParam();
    // The test starts in the dial-only order that the fixture gives.
    ASSERT_TRUE(form.RadioButton4.checked());
    label(c.label).userClick();
    // Counts are cumulative over the three clicks: a locked link gives 0, 1, 1 and a free one
    // gives 1, 2, 3.
    EXPECT_EQ(p.browser.opened.size(), c.inLockedGroup ? 0u : 1u);

    form.RadioButton3.userClick();
    label(c.label).userClick();
    EXPECT_EQ(p.browser.opened.size(), c.inLockedGroup ? 1u : 2u);

    // Back to dial-only: locked again.
    form.RadioButton4.userClick();
    label(c.label).userClick();
    EXPECT_EQ(p.browser.opened.size(), c.inLockedGroup ? 1u : 3u);
    EXPECT_TRUE(p.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AllNine, InfoLink, ::testing::ValuesIn(kLinks));

TEST_F(InfoLinks, EveryLinkOfTheWindowIsInTheTable)
{
    std::vector<std::string> withHandler;
    // Collects every label that has an event handler and no link part as a page link.
    for (const form::ControlDescription& d : form::controls()) {
        // The order mailbox is a link of its own kind, to a new e-mail rather than a page.
        if (d.kind == form::Kind::Label && !d.event.empty() && d.linkPart.empty())
            withHandler.emplace_back(d.name);
    }
    std::vector<std::string> inTable;
    for (const LinkCase& c : kLinks)
        inTable.emplace_back(c.label);
    // Sorting both lists makes the comparison ignore table order while a duplicate or missing
    // entry still fails.
    std::sort(withHandler.begin(), withHandler.end());
    std::sort(inTable.begin(), inTable.end());
    EXPECT_EQ(withHandler, inTable);
}

} // namespace
