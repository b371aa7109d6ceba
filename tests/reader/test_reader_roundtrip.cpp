// Orders made in the window and read back by the shop's reader: random customers drive the
// window model, copy the order code, and the reader must give back every choice, the derived
// red-zone end and the cost the window showed, and find nothing to complain about.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "order/ordercode.h"
#include "reader/codes/checkedorder.h"
#include "readertesting.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Reproducible on every platform: no std:: distributions, whose results the library decides.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t below(std::uint32_t bound)
    {
        m_state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return bound == 0 ? 0 : static_cast<std::uint32_t>((z ^ (z >> 31)) % bound);
    }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& from) { return from[below(N)]; }

private:
    std::uint64_t m_state;
};

constexpr std::array kCheckBoxes = {"CheckBox1"sv, "CheckBox2"sv, "CheckBox3"sv, "CheckBox4"sv,
                                    "CheckBox5"sv, "CheckBox6"sv, "CheckBox7"sv, "CheckBox8"sv,
                                    "CheckBox9"sv, "CheckBox10"sv};
constexpr std::array kRadioButtons = {"RadioButton1"sv, "RadioButton2"sv, "RadioButton3"sv, "RadioButton4"sv};
constexpr std::array kComboBoxes = {"ComboBox1"sv, "ComboBox2"sv,  "ComboBox3"sv,  "ComboBox4"sv,
                                    "ComboBox5"sv, "ComboBox6"sv,  "ComboBox7"sv,  "ComboBox8"sv,
                                    "ComboBox9"sv, "ComboBox10"sv, "ComboBox11"sv, "ComboBox12"sv};
constexpr std::array kEdits = {"Edit1"sv, "Edit2"sv, "Edit3"sv, "Edit4"sv, "Edit5"sv};
// Keys that start items of the lists, and some that start none.
constexpr std::array kKeys = {U'0', U'2', U'4', U'5', U'6', U'9', U'v', U'T', U'M', U'u', U'B',
                              U'w', U'R', U'g', U'S', U'N', U'1', U'3', U'k', U'x', U'ü', U' '};
// What customers type into the address, the awkward parts included.
constexpr std::array kFragments = {
    "Max"sv, "Müller"sv,      "Hauptstraße 5"sv, "12345"sv, "123456"sv, ","sv, " "sv,    "ä"sv,
    "\t"sv,  "\"zitiert\""sv, "a\\b"sv,          "x,y"sv,   "€"sv,      "😀"sv, "\r\n"sv, "Öhringen"sv};

// A customer who clicks, picks, types and waits at random.
class Customer {
public:
    Customer(TForm1& form, FakePlatform& platform, std::uint64_t seed)
        : m_form(form), m_p(platform), m_dice(seed)
    {
        // The timer keeps running while a message box is open.
        m_p.messages.whileOpen = [this](std::string_view) { m_p.ticker.tick(); };
    }

    void act()
    {
        switch (m_dice.below(9)) {
        case 0:
        case 1:
            control<form::CheckBox>(m_dice.pick(kCheckBoxes)).userClick();
            break;
        case 2:
            control<form::RadioButton>(m_dice.pick(kRadioButtons)).userClick();
            break;
        case 3:
        case 4: {
            auto& box = control<form::ComboBox>(m_dice.pick(kComboBoxes));
            box.userPick(static_cast<int>(m_dice.below(static_cast<std::uint32_t>(box.items().size()) + 1)));
            break;
        }
        case 5: {
            auto& box = control<form::ComboBox>(m_dice.pick(kComboBoxes));
            switch (m_dice.below(5)) {
            case 0:
            case 1:
                box.userType(m_dice.pick(kKeys));
                break;
            case 2:
                box.userBackspace();
                break;
            case 3:
                box.userSelect(m_dice.below(4), m_dice.below(6));
                break;
            case 4:
                box.userPaste(m_dice.pick(kFragments));
                break;
            }
            break;
        }
        case 6: {
            auto& edit = control<form::Edit>(m_dice.pick(kEdits));
            const std::uint32_t length = static_cast<std::uint32_t>(edit.text().size());
            const std::size_t start = m_dice.below(length + 1);
            edit.userReplace(start, m_dice.below(3), m_dice.pick(kFragments));
            break;
        }
        default:
            m_p.ticker.tick(static_cast<int>(m_dice.below(3)) + 1);
            break;
        }
    }

private:
    template <class Kind> Kind& control(std::string_view name)
    {
        return *dynamic_cast<Kind*>(m_form.findControl(name));
    }

    TForm1& m_form;
    FakePlatform& m_p;
    Dice m_dice;
};

// Which states the customers got the window into, so a weak generator shows up as a failure.
struct Reached {
    bool transilluminationAt20 = false;
    bool invertedWithDigitColour = false;
    bool redZoneEnd = false;
    bool endSpeedWithoutStart = false;
    bool golf4AndLeds = false;
    bool umlautInAddress = false;
};

// The order as the window holds it after the periodic pass has settled, read back from the code.
void expectReadBack(const TForm1& form, const reader::CheckedOrder& order, Reached& reached)
{
    ASSERT_TRUE(order.valid()) << order.errors.front().message << "\n" << order.valueLine;
    for (const reader::Problem& warning : order.warnings)
        ADD_FAILURE() << "warning for a code from the window: " << warning.message << "\n" << order.valueLine;
    ASSERT_EQ(order.options.size(), order::kPositions.size());

    for (const reader::Option& option : order.options) {
        SCOPED_TRACE("position " + std::to_string(option.position) + " " + std::string(option.control));
        const form::Control* control = form.findControl(option.control);
        if (const auto* box = dynamic_cast<const form::ComboBox*>(control)) {
            EXPECT_EQ(option.index, box->itemIndex());
            // The red-zone end box keeps an older item when its start is cleared; the code cannot tell.
            const bool knowable = option.control != "ComboBox4" || form.ComboBox3.itemIndex() >= 0;
            if (box->itemIndex() >= 0 && knowable) {
                EXPECT_EQ(option.text, box->items()[static_cast<std::size_t>(box->itemIndex())]);
            }
        } else if (const auto* check = dynamic_cast<const form::CheckBox*>(control)) {
            EXPECT_EQ(option.checked, check->checked());
        } else if (const auto* radio = dynamic_cast<const form::RadioButton*>(control)) {
            EXPECT_EQ(option.checked, radio->checked());
        } else {
            EXPECT_EQ(option.text, dynamic_cast<const form::Edit*>(control)->text());
        }
    }
    if (form.ComboBox3.itemIndex() >= 0)
        EXPECT_EQ(order.redZoneEnd, form.ComboBox4.items().front());
    else
        EXPECT_EQ(order.redZoneEnd, "");
    EXPECT_EQ(order.orderKind(), form.RadioButton3.checked() ? "Tachoumbau" : "Nur Tachoscheiben-bestellung");
    EXPECT_EQ(order.price, form.price());
    EXPECT_EQ(order.priceCaption, form.Label19.caption());

    reached.transilluminationAt20 |= form.RadioButton2.checked() && form.ComboBox1.itemIndex() == 1;
    reached.invertedWithDigitColour |= form.CheckBox2.checked() && form.ComboBox8.itemIndex() > 0;
    reached.redZoneEnd |= form.ComboBox3.itemIndex() >= 0 && form.ComboBox4.itemIndex() == 0;
    reached.endSpeedWithoutStart |= form.ComboBox1.itemIndex() == -1 && form.ComboBox2.itemIndex() >= 0;
    reached.golf4AndLeds |= form.CheckBox3.checked() && form.CheckBox4.checked();
    for (const form::Edit* edit : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5})
        reached.umlautInAddress |= edit->text().find("ü") != std::string::npos;
}

TEST(ReaderRoundTrip, RandomOrdersReadBackAsTheWindowShowedThem)
{
    Reached reached;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FakePlatform p;
        TForm1 form(p.platform);
        Customer customer(form, p, seed);
        for (int round = 0; round < 8; ++round) {
            for (int action = 0; action < 12; ++action)
                customer.act();
            // The customer looks at the price before copying: the pass has settled by then.
            p.ticker.tick(2);
            form.Button1.userClick();
            const std::vector<reader::CheckedOrder> orders = readertesting::readOrders(p.clipboard.content);
            ASSERT_EQ(orders.size(), 1u) << p.clipboard.content;
            expectReadBack(form, orders.front(), reached);
            if (testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_TRUE(reached.transilluminationAt20);
    EXPECT_TRUE(reached.invertedWithDigitColour);
    EXPECT_TRUE(reached.redZoneEnd);
    EXPECT_TRUE(reached.endSpeedWithoutStart);
    EXPECT_TRUE(reached.golf4AndLeds);
    EXPECT_TRUE(reached.umlautInAddress);
}

// A reply quotes the customer's mail and the mail program wraps the long line: same order.
TEST(ReaderRoundTrip, QuotedAndWrappedCodeReadsAsTheCopiedOne)
{
    FakePlatform p;
    TForm1 form(p.platform);
    form.RadioButton3.userClick();
    form.ComboBox1.userPick(1);
    form.RadioButton2.userClick();
    form.CheckBox2.userClick();
    form.ComboBox8.userPick(4);
    form.Edit1.userReplace(0, 0, "Jürgen");
    form.Edit3.userReplace(0, 0, "Am Großen Wannsee 12");
    form.Edit5.userReplace(0, 0, "Berlin");
    p.ticker.tick(2);
    form.Button1.userClick();

    const std::string code = p.clipboard.content;
    const std::size_t lineBreak = code.find("\r\n");
    const std::string values = code.substr(lineBreak + 2);
    // Wrapped inside a value, then at a space of the street, as format=flowed leaves it.
    const std::size_t space = values.find("Großen ") + 7;
    const std::string mail = "Am Montag schrieb Jürgen:\r\n> Hallo,\r\n>\r\n> " + code.substr(0, lineBreak) +
                             "\r\n> " + values.substr(0, 17) + "\r\n> " + values.substr(17, space - 17) +
                             "\r\n> " + values.substr(space) + "\r\n>\r\n> Gruß\r\n";

    const auto orders = readertesting::readOrders(mail);
    ASSERT_EQ(orders.size(), 1u);
    Reached reached;
    expectReadBack(form, orders.front(), reached);
    EXPECT_EQ(orders.front().price, 105);
}

} // namespace
