// What a listener hears: a control once per change, only once the control is whole again, the
// window's price and warning once a pass is over, every listener of the window in the order
// they were added. And what it can rely on: each control has the kind its description gives.

#include "changecounter.h"
#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using form::Properties;
using form::Property;
using form::WindowValue;

// Writes down every change together with the state the listener found at that moment.
struct Witness : form::ChangeListener {
    explicit Witness(const TForm1& model) : form(model) {}

    void controlChanged(const form::Control& control, Properties changed) override
    {
        std::string seen = control.name();
        if (const auto* box = form.find<form::ComboBox>(control.name()))
            seen += " " + std::to_string(box->itemIndex()) + " \"" + box->text() + "\"";
        if (control.kind() == form::Kind::RadioButton) {
            for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
                seen += form.find<form::RadioButton>(name)->checked() ? " 1" : " 0";
        }
        controls.push_back(seen);
        properties.push_back(changed);
    }
    void windowChanged(WindowValue value) override
    {
        window.push_back(value == WindowValue::Price
                             ? "price " + form.Label19.caption()
                             : std::string(form.warningShown() ? "warning shown" : "warning gone"));
    }
    void clear()
    {
        controls.clear();
        properties.clear();
        window.clear();
    }

    const TForm1& form;
    std::vector<std::string> controls;
    std::vector<Properties> properties;
    std::vector<std::string> window;
};

class Notifications : public testing::Test {
protected:
    Notifications() { form.addListener(witness); }
    void pass() { p.ticker.tick(); }

    FakePlatform p;
    TForm1 form{p.platform};
    Witness witness{form};
};

TEST(Kinds, EveryControlHasTheKindOfItsDescription)
{
    FakePlatform p;
    TForm1 form(p.platform);
    for (const form::ControlDescription& d : form::controls()) {
        ASSERT_NE(form.findControl(d.name), nullptr) << d.name;
        EXPECT_EQ(form.findControl(d.name)->kind(), d.kind) << d.name;
    }
    // A control is found as its own kind only.
    EXPECT_NE(form.find<form::ComboBox>("ComboBox3"), nullptr);
    EXPECT_EQ(form.find<form::CheckBox>("ComboBox3"), nullptr);
    EXPECT_EQ(form.find<form::RadioButton>("CheckBox1"), nullptr);
    EXPECT_EQ(form.find<form::Label>("Label34"), nullptr);
}

TEST_F(Notifications, ComboBoxIndexAndTextAreAnnouncedTogether)
{
    form.ComboBox6.setItemIndex(2);
    EXPECT_EQ(witness.controls, (std::vector<std::string>{"ComboBox6 2 \"Rot\""}));
    EXPECT_EQ(witness.properties.front(), Property::ItemIndex | Property::Text | Property::Selection);

    witness.clear();
    form.ComboBox6.setItemIndex(2);
    EXPECT_TRUE(witness.controls.empty());

    form.ComboBox6.setItemIndex(-1);
    EXPECT_EQ(witness.controls, (std::vector<std::string>{"ComboBox6 -1 \"\""}));
}

TEST_F(Notifications, APickIsOneChangeOfTheBoxBeforeItsHandlerRuns)
{
    form.ComboBox3.userPick(2); // "6000 U/Min": ComboBox3Change sets the end of the red zone
    ASSERT_GE(witness.controls.size(), 2u);
    EXPECT_EQ(witness.controls[0], "ComboBox3 2 \"6000 U/Min\"");
    EXPECT_EQ(witness.properties[0], Property::ItemIndex | Property::Text | Property::Selection);
    // The handler replaces the single item, then selects it: two changes, each whole.
    EXPECT_EQ(witness.controls[1], "ComboBox4 -1 \"\"");
    EXPECT_EQ(witness.controls[2], "ComboBox4 0 \"7000 U/Min\"");
}

// Opening an order again first puts the customer's controls back as designed, over whatever they
// hold: each control that changes is heard of once, in its whole state, and no handler runs.
TEST_F(Notifications, LoadingTheDesignedStateAnnouncesEachChangedControlOnceAndWhole)
{
    form.ComboBox1.userPick(0); // loads the end speeds into ComboBox2
    form.ComboBox2.userPick(1);
    form.ComboBox2.userType(U'7');
    form.CheckBox3.setChecked(true);
    form.Edit1.setText("Jürgen");
    pass();
    int clicks = 0;
    countRuns(form.CheckBox3.OnClick, clicks);
    int changes = 0;
    countRuns(form.ComboBox2.OnChange, changes);
    const auto loadDesigned = [this] {
        for (const char* name : {"ComboBox2", "CheckBox3", "Edit1"}) {
            const auto d = std::find_if(form::controls().begin(), form::controls().end(),
                                        [name](const form::ControlDescription& c) { return c.name == name; });
            form.findControl(name)->load(*d);
        }
    };
    witness.clear();
    loadDesigned();

    EXPECT_EQ(witness.controls, (std::vector<std::string>{"ComboBox2 -1 \"\"", "CheckBox3", "Edit1"}));
    ASSERT_EQ(witness.properties.size(), 3u);
    // The typed text and the list it came from go in one change.
    EXPECT_TRUE(witness.properties[0].contains(Property::Items));
    EXPECT_TRUE(witness.properties[0].contains(Property::Text));
    EXPECT_TRUE(form.ComboBox2.items().empty());
    EXPECT_EQ(witness.properties[1], Properties(Property::Checked));
    EXPECT_FALSE(form.CheckBox3.checked());
    EXPECT_EQ(witness.properties[2], Properties(Property::Text));
    EXPECT_EQ(form.Edit1.text(), "");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);

    witness.clear();
    loadDesigned();
    EXPECT_TRUE(witness.controls.empty()) << "the designed state again changes nothing";
}

TEST_F(Notifications, RadioSiblingsGoOutBeforeTheNewButtonIsAnnounced)
{
    form.RadioButton3.userClick();
    // Buttons 1 to 4; the listener never sees both order kinds checked, nor neither.
    ASSERT_GE(witness.controls.size(), 2u);
    EXPECT_EQ(witness.controls[0], "RadioButton4 0 0 1 0");
    EXPECT_EQ(witness.controls[1], "RadioButton3 0 0 1 0");
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(witness.properties[i], Properties(Property::Checked));
}

TEST_F(Notifications, ThePriceIsAnnouncedOnceThePassShowsIt)
{
    pass();
    EXPECT_EQ(witness.window, (std::vector<std::string>{"price 12 €"}));
    witness.clear();
    pass();
    EXPECT_TRUE(witness.window.empty()) << "a steady pass announces nothing";

    form.CheckBox10.userClick(); // "Durchleuchtfähig": 6 € more
    pass();
    EXPECT_EQ(witness.window, (std::vector<std::string>{"price 18 €"}));
}

TEST_F(Notifications, APassAnnouncesEachControlItChangesOnce)
{
    form.RadioButton3.userClick();
    form.RadioButton2.userClick(); // transillumination: the pass ticks and locks the dial boxes
    witness.clear();
    pass();
    const auto count = [&](const std::string& name) {
        return std::count_if(witness.controls.begin(), witness.controls.end(), [&](const std::string& seen) {
            return seen.rfind(name + " ", 0) == 0 || seen == name;
        });
    };
    EXPECT_EQ(count("CheckBox5"), 1);
    EXPECT_EQ(count("CheckBox10"), 1);
    EXPECT_EQ(count("ComboBox11"), 1);
    const auto dials = std::find(witness.controls.begin(), witness.controls.end(), "CheckBox5");
    ASSERT_NE(dials, witness.controls.end());
    EXPECT_EQ(witness.properties[static_cast<std::size_t>(dials - witness.controls.begin())],
              Property::Checked | Property::Enabled);
    // The price comes after the controls, once the label shows it.
    EXPECT_EQ(witness.window, (std::vector<std::string>{"price 72 €"}));
}

TEST_F(Notifications, NewTicksOfTheSamePriceAreAnnouncedToo)
{
    // Inverted displays and reverse running cost 15 € each: the sum stays, what it is made of not.
    form.RadioButton3.userClick();
    form.ComboBox1.userPick(0);
    form.CheckBox2.userClick();
    pass();
    pass();
    const int price = form.price();
    witness.clear();
    form.CheckBox2.userClick();
    form.CheckBox6.userClick();
    pass();
    EXPECT_EQ(form.price(), price);
    EXPECT_EQ(witness.window.size(), 1u);
}

TEST_F(Notifications, TheWarningIsAnnouncedWhenBothLinesAgree)
{
    form.RadioButton3.userClick();
    form.CheckBox2.userClick(); // inverted displays
    form.ComboBox7.userPick(0);
    form.ComboBox8.userPick(4);
    witness.clear();
    pass();
    EXPECT_EQ(witness.window.back(), "warning shown");
    form.ComboBox8.userPick(0);
    witness.clear();
    pass();
    EXPECT_EQ(witness.window, (std::vector<std::string>{"warning gone"}));
}

TEST_F(Notifications, EveryListenerHearsEveryChangeInTheOrderAdded)
{
    std::vector<std::string> order;
    struct Named : form::ChangeListener {
        Named(std::vector<std::string>& log, std::string label) : order(log), name(std::move(label)) {}
        void controlChanged(const form::Control&, Properties) override { order.push_back(name); }
        std::vector<std::string>& order;
        std::string name;
    } first(order, "first"), second(order, "second");
    form.removeListener(witness);
    form.addListener(first);
    form.addListener(second);
    form.CheckBox1.setChecked(true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    form.removeListener(first);
    form.CheckBox1.setChecked(false);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second"}));
}

// Combo boxes and edits take pasted line breaks the same way; only the edits drop commas.
struct PasteCase {
    const char* name;
    const char* pasted;
    const char* comboText;
    const char* editText;
};

class PastedText : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedText, OneLineInEveryField)
{
    const PasteCase& c = GetParam();
    FakePlatform p;
    TForm1 form(p.platform);
    form.ComboBox5.userPaste(c.pasted);
    EXPECT_EQ(form.ComboBox5.text(), c.comboText);
    form.Edit3.userReplace(0, 0, c.pasted);
    EXPECT_EQ(form.Edit3.text(), c.editText);
}

INSTANTIATE_TEST_SUITE_P(
    Paste, PastedText,
    testing::Values(PasteCase{"CrLfIsOneSpace", "a\r\nb", "a b", "a b"},
                    PasteCase{"MailLineBreaks", "a\vb\fc\u0085d\u2028e\u2029f", "a b c d e f", "a b c d e f"},
                    PasteCase{"CommasStayInComboBoxes", "Motometer, alt", "Motometer, alt", "Motometer alt"}),
    [](const testing::TestParamInfo<PasteCase>& row) { return std::string(row.param.name); });

} // namespace
