// The order sheet in words: the code exactly as the clipboard receives it, its lines broken only
// after commas, open choices never shown as chosen, the address cut where it would fill a page,
// and the name the saved file gets.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/utf8.h"
#include "order/ordercode.h"
#include "sheet/sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sheet::Line;
using sheet::Sheet;

// A fixed day keeps the date text and the file names deterministic: "09.03.2026" on the sheet and
// "2026-03-09" in names.
constexpr sheet::Date kDay{2026, 3, 9};

class SheetContent : public testing::Test {
protected:
    Sheet sheetNow()
    {
        // Two passes, so the sheet sees the settled states and price rather than those of the
        // first pass.
        p.ticker.tick(2);
        return sheet::sheetOf(form, kDay);
    }

    std::string copied()
    {
        // Calls the button handler directly with its own button as sender; the fake clipboard then
        // holds what was copied.
        form.Button1Click(&form.Button1);
        return p.clipboard.content;
    }

    // Searches every section and returns the first line with that caption, or nullptr when none
    // has it.
    const Line* line(const Sheet& s, std::string_view caption)
    {
        for (const sheet::Section& section : s.sections) {
            for (const Line& l : section.lines) {
                if (l.caption == caption)
                    return &l;
            }
        }
        return nullptr;
    }

    FakePlatform p;
    TForm1 form{p.platform};
};

TEST_F(SheetContent, CarriesTheCodeTheButtonCopies)
{
    // Both orders run in turn on the same form; the second brings non-ASCII text and a comma into
    // the address.
    const std::function<void(TForm1&)> orders[] = {
        [](TForm1&) {},
        [](TForm1& f) {
            f.RadioButton3.userClick();
            f.ComboBox1.userPick(0);
            f.ComboBox2.userPick(2);
            f.RadioButton2.userClick();
            f.CheckBox4.userClick();
            f.Edit2.setText("Weiß");
            f.Edit3.setText("Straße, Hinterhaus");
        },
    };
    for (const auto& order : orders) {
        order(form);
        const Sheet s = sheetNow();
        // Sheet, clipboard and code builder must give identical text.
        EXPECT_EQ(s.code, copied());
        EXPECT_EQ(s.code, order::codeText(form));
    }
}

TEST_F(SheetContent, MarksOpenChoicesAndSaysWhenThereIsNoAddress)
{
    form.RadioButton3.userClick();
    const Sheet s = sheetNow();
    EXPECT_TRUE(s.anyOpen);
    // Asserted before the dereferences below, which would fail on nullptr.
    ASSERT_NE(line(s, "Anfangsgeschwindigkeit"), nullptr);
    EXPECT_TRUE(line(s, "Anfangsgeschwindigkeit")->open);
    EXPECT_EQ(line(s, "Anfangsgeschwindigkeit")->value, sheet::kOpen);
    EXPECT_TRUE(line(s, "Hauptbeleuchtung")->open);
    EXPECT_TRUE(s.address.empty());
    EXPECT_EQ(s.orderKind, "Tachoumbau");
    EXPECT_EQ(s.date, "09.03.2026");

    form.ComboBox1.userPick(1);
    form.RadioButton1.userClick();
    const Sheet chosen = sheetNow();
    EXPECT_FALSE(line(chosen, "Anfangsgeschwindigkeit")->open);
    EXPECT_EQ(line(chosen, "Anfangsgeschwindigkeit")->value, "20km/h");
    EXPECT_EQ(line(chosen, "Hauptbeleuchtung")->value, "Normale Beleuchtung");
    // The colour of the lighting is asked for once there is lighting.
    ASSERT_NE(line(chosen, "Hauptbeleuchtung, Farbe"), nullptr);
    EXPECT_TRUE(line(chosen, "Hauptbeleuchtung, Farbe")->open);
}

TEST_F(SheetContent, PricesAddUpToTheWindowsPrice)
{
    form.RadioButton3.userClick();
    form.RadioButton2.userClick();
    form.CheckBox3.userClick();
    const Sheet s = sheetNow();
    int sum = 0;
    for (const logic::PriceItem& item : s.prices)
        sum += item.amount;
    EXPECT_EQ(sum, form.price());
    EXPECT_EQ(s.total, std::to_string(form.price()) + " €");
    EXPECT_EQ(line(s, "Golf 4 Zeiger")->value, "ja");
}

// About 700,000 characters of street, far more than a page holds.
TEST_F(SheetContent, CutsAnAddressThatWouldFillThePage)
{
    std::string street;
    for (int i = 0; i < 100000; ++i)
        street += "Straße ";
    form.Edit1.setText("Anna");
    form.Edit3.setText(street);
    const Sheet s = sheetNow();
    ASSERT_EQ(s.address.size(), 2u);
    EXPECT_EQ(s.address[0], "Anna");
    // The printed line is limited to one character above kMostAddressCharacters, counted in UTF-8
    // characters, not bytes.
    EXPECT_EQ(utf8::length(s.address[1]), sheet::kMostAddressCharacters + 1);
    EXPECT_TRUE(s.codeCut);
    // The code lines printed are capped while `code` keeps its full text.
    EXPECT_EQ(s.codeLines.size(), sheet::kMostCodeLines);
    // The code itself keeps every character.
    EXPECT_EQ(s.code, order::codeText(form));
}

struct LinesCase {
    const char* code;
    std::size_t columns;
    std::vector<std::string> lines;
};

// Each case gives the code, the columns per line and the expected lines; the header before "\r\n"
// is always its own line.
TEST(SheetCode, BreaksOnlyAfterCommas)
{
    const LinesCase cases[] = {
        {"Kopf\r\n1,2,3", 10, {"Kopf", "1,2,3"}},
        {"Kopf\r\n10,20,30,40", 6, {"Kopf", "10,20,", "30,40"}},
        {"Kopf\r\n1,,,,", 3, {"Kopf", "1,,", ",,"}},
        // A value longer than a line is the only one broken inside.
        {"Kopf\r\n1,Hauptstraße,2", 5, {"Kopf", "1,", "Haupt", "straß", "e,2"}},
        {"Kopf\r\n", 5, {"Kopf", ""}},
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(sheet::codeLines(c.code, c.columns), c.lines) << c.code;
}

// Spaces become hyphens, path characters are dropped, and an empty surname gives "Bestellung".
TEST(SheetFile, NamedAfterTheSurnameAndTheDay)
{
    EXPECT_EQ(sheet::fileNameOf("Müller-Lüdenscheidt", kDay),
              "Tachoumbau-Müller-Lüdenscheidt-2026-03-09.pdf");
    EXPECT_EQ(sheet::fileNameOf("van der Berg", kDay), "Tachoumbau-van-der-Berg-2026-03-09.pdf");
    EXPECT_EQ(sheet::fileNameOf("../../etc/passwd", kDay), "Tachoumbau-etcpasswd-2026-03-09.pdf");
    EXPECT_EQ(sheet::fileNameOf("", kDay), "Tachoumbau-Bestellung-2026-03-09.pdf");
}

} // namespace
