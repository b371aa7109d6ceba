// Orders opened again in the window: a code the window built, read as the shop reads it and
// loaded into a fresh window, builds the same code at the same price; files and texts without
// exactly one valid code leave the window as it was and say why.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "ordertext.h"
#include "randomactions.h"
#include "reader/codes/pricereplay.h"
#include "reader/run/openorder.h"
#include "reader/source/messagesource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ordertext::codeOf;
using ordertext::valuesOf;

using randomactions::Driver;

const std::string kHead = std::string(order::kHeader) + "\r\n";

// What "Bestellcode Kopieren" puts on the clipboard now.
std::string copied(Driver& driver)
{
    driver.form().Button1.userClick();
    return driver.platform().clipboard.content;
}

// Decides 0 every time; the tests here make the actions themselves.
struct Zeros final : randomactions::Choices {
    std::uint32_t below(std::uint32_t) override { return 0; }
};

// A fresh window with every rule of the random session watching it.
struct Fresh {
    Zeros zeros;
    Driver driver{zeros};
    TForm1& form() { return driver.form(); }
};

TEST(ReopenRoundTrip, EveryCodeOfARandomSessionOpensAsTheSameCodeAtTheSamePrice)
{
    constexpr std::uint64_t kSessions = 2500;
    std::uint64_t conversions = 0, transillumination = 0, bothPointers = 0, typedScale = 0, unsettled = 0;
    for (std::uint64_t seed = 1; seed <= kSessions; ++seed) {
        randomactions::SeededChoices choices(seed);
        Driver customer(choices);
        customer.run(40 + seed % 160);
        ASSERT_FALSE(customer.failed()) << customer.failure();
        // A code copied within 100 ms of a change holds states the next pass still forces.
        const std::string lastCopied = customer.platform().clipboard.content;
        for (int i = 0; i < 3; ++i)
            customer.pass();
        const TForm1& made = customer.form();
        conversions += made.RadioButton3.checked();
        transillumination += made.RadioButton2.checked();
        bothPointers += made.CheckBox3.checked() && made.CheckBox4.checked();
        typedScale += made.ComboBox1.itemIndex() < 0 && made.ComboBox2.itemIndex() >= 0;
        const std::string code = copied(customer);
        const int price = made.price();

        const reader::OrderToOpen found = reader::orderInText(code);
        ASSERT_TRUE(found.order) << found.message << "\nseed " << seed << "\n" << code;
        // A code the window holds still on has nothing to remark.
        EXPECT_EQ(found.message, "") << "seed " << seed;

        Fresh fresh;
        EXPECT_EQ(reader::openOrder(fresh.form(), found), "");
        EXPECT_TRUE(fresh.driver.platform().messages.shown.empty()) << "seed " << seed;
        // The loaded window keeps every rule the random session checks, and holds still.
        fresh.driver.pass();
        fresh.driver.pass();
        fresh.driver.checkBetweenActions();
        ASSERT_FALSE(fresh.driver.failed()) << fresh.driver.failure() << "\nseed " << seed << "\n" << code;
        ASSERT_EQ(copied(fresh.driver), code) << "seed " << seed;
        ASSERT_EQ(fresh.form().price(), price) << "seed " << seed << "\n" << code;
        EXPECT_EQ(fresh.form().Label19.caption(), made.Label19.caption());

        // Loaded over whatever the customer did since, the window is the one loaded fresh.
        customer.run(customer.counts().actions + 30);
        ASSERT_FALSE(customer.failed()) << customer.failure();
        reader::openOrder(customer.form(), found);
        customer.pass();
        ASSERT_EQ(customer.snapshot(), fresh.driver.snapshot()) << "seed " << seed;

        // A code copied before the pass caught up opens as the window it was about to become: as
        // the reader's own replay of the pass, without the handlers, makes it.
        if (lastCopied.empty() || lastCopied == code)
            continue;
        const reader::OrderToOpen early = reader::orderInText(lastCopied);
        ASSERT_TRUE(early.order) << early.message << "\nseed " << seed;
        unsettled += !early.order->warnings.empty();
        reader::KnownNumbers known{};
        for (const reader::Option& option : early.order->options) {
            if (option.form != order::ValueForm::Text)
                known[option.position] =
                    option.form == order::ValueForm::Index ? option.index : option.checked;
        }
        const reader::PricePass pass = reader::runPricePass(early.order->values, known);
        Fresh again;
        reader::openOrder(again.form(), early);
        const std::vector<std::string> loaded = valuesOf(again.form());
        for (std::size_t p = 0; p < order::kPositions.size(); ++p) {
            const bool text = order::kPositions[p].form == order::ValueForm::Text;
            EXPECT_EQ(loaded[p], text ? early.order->values[p] : pass.values[p])
                << "seed " << seed << ", position " << p << "\n"
                << lastCopied;
        }
        EXPECT_EQ(again.form().price(), pass.price) << "seed " << seed << "\n" << lastCopied;
    }
    // The sessions reach the states that make loading hard; if they did not, the test would say
    // nothing of them.
    EXPECT_GT(conversions, 0u);
    EXPECT_GT(transillumination, 0u);
    EXPECT_GT(bothPointers, 0u);
    EXPECT_GT(typedScale, 0u);
    EXPECT_GT(unsettled, 0u);
}

using mailfixtures::kUntouched;

std::vector<std::string> with(std::vector<std::string> values, std::size_t position, std::string value)
{
    values.at(position) = std::move(value);
    return values;
}

// A window a customer has been busy in, which a failed load must leave exactly as it is.
struct Busy {
    randomactions::SeededChoices choices{77};
    Driver driver{choices};
    Busy() { driver.run(300); }
};

std::string writtenFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("tacho-reopen-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

struct Refused {
    const char* name;
    std::string bytes;   // written to a file; empty for no file at all
    std::string heading; // how the message starts, FILE standing for the file's name in quotes
    std::string detail;  // the reader's own message, or what the heading goes on with
};

const Refused kRefused[] = {
    {"no_code", "Hallo,\r\nich möchte einen Tacho bestellen.\r\n",
     "In FILE steht kein Bestellcode (die Zeile „Bestellcode bitte per Mail Verschicken:“ fehlt).", ""},
    {"binary", std::string("\0\x01\xff\xfe\x80 PK\x03\x04", 10),
     "In FILE wurde kein Bestellcode gefunden:\n• FILE: ", "Nullbytes"},
    {"header_alone", "Viele Grüße\r\n" + kHead,
     "Der Bestellcode in FILE, Zeile 2, ist ungültig und wird nicht geöffnet:",
     "\n• Nach der Kopfzeile „Bestellcode bitte per Mail Verschicken:“ folgt keine Wertezeile"},
    {"value_missing", codeOf(std::vector<std::string>(kUntouched.begin(), kUntouched.end() - 1)) + "\r\n",
     "Der Bestellcode in FILE, Zeile 1, ist ungültig",
     "\n• Der Bestellcode hat 29 Werte, erwartet: genau 30 durch Kommas getrennte Werte."},
    {"index_past_its_list", codeOf(with(mailfixtures::kOrder, 2, "9")) + "\r\n",
     "Der Bestellcode in FILE, Zeile 1, ist ungültig",
     "\n• Position 2 (Anfang roter Bereich): „9“ gefunden, erwartet: -1 oder 0 bis 4."},
    {"both_order_kinds", codeOf(with(kUntouched, 7, "1")) + "\r\n",
     "Der Bestellcode in FILE, Zeile 1, ist ungültig", "\n• Positionen 6 und 7"},
    {"postcode_too_long", codeOf(with(kUntouched, 28, "123456")) + "\r\n",
     "Der Bestellcode in FILE, Zeile 1, ist ungültig", "erwartet: höchstens 5 Zeichen."},
    {"two_orders", codeOf(kUntouched) + "\r\n\r\n> " + codeOf(mailfixtures::kOrder) + "\r\n",
     "In FILE stehen 2 verschiedene Bestellcodes. Geöffnet wird nur eine Datei oder ein Text mit genau einem "
     "Bestellcode.",
     "\n• Bestellcode in Zeile 1: gültig\n• Bestellcode in Zeile 4: gültig"},
    {"mailbox_of_orders",
     "From a@example.org Tue Jan 14 10:00:00 2025\nSubject: eins\n\n" + codeOf(kUntouched) +
         "\n\nFrom b@example.org Tue Jan 14 11:00:00 2025\nSubject: zwei\n\n" + codeOf(mailfixtures::kOrder) +
         "\n",
     "In FILE stehen 2 verschiedene Bestellcodes.",
     "\n• Bestellcode in Nachricht 1, Zeile 1: gültig\n• Bestellcode in Nachricht 2, Zeile 1: gültig"},
    {"missing", "", "FILE kann nicht gelesen werden.", ""},
};

class ReopenRefused : public testing::TestWithParam<Refused> {};

TEST_P(ReopenRefused, SaysWhyAndLeavesTheWindowAsItWas)
{
    const Refused& row = GetParam();
    const std::string path = row.bytes.empty() ? std::string("/nonexistent/tacho-reopen.eml")
                                               : writtenFile(std::string(row.name) + ".eml", row.bytes);
    Busy busy;
    const std::string before = busy.driver.snapshot();

    const reader::OrderToOpen found = reader::orderInFile(path);
    EXPECT_FALSE(found.order);
    const std::string message = reader::openOrder(busy.driver.form(), found);

    std::string heading = row.heading;
    for (std::size_t at = heading.find("FILE"); at != std::string::npos; at = heading.find("FILE", at))
        heading.replace(at, 4, "„" + path + "“");
    EXPECT_TRUE(message.starts_with(heading)) << message;
    EXPECT_NE(message.find(row.detail, heading.size()), std::string::npos) << message;
    EXPECT_EQ(busy.driver.snapshot(), before);
    EXPECT_TRUE(busy.driver.platform().messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ReopenRefused, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<Refused>& row) {
                             return std::string(row.param.name);
                         });

// The test mails, each carrying mailfixtures::kOrder, open as that order at its price.
TEST(Reopen, SavedMailsOpenAsTheirOrder)
{
    for (const std::string mail :
         {"windows-1252.eml", "qp.eml", "base64-plain.eml", "base64-html.eml", "html-only.eml",
          "alternative.eml", "iso-8859-15.eml", "forwarded.eml", "attachment.eml"}) {
        Busy busy;
        const reader::OrderToOpen found = reader::orderInFile(mailfixtures::kDir + "/" + mail);
        ASSERT_TRUE(found.order) << mail << ": " << found.message;
        EXPECT_EQ(reader::openOrder(busy.driver.form(), found), "") << mail;
        EXPECT_EQ(valuesOf(busy.driver.form()), mailfixtures::kOrder) << mail;
        EXPECT_EQ(busy.driver.form().price(), found.order->price) << mail;
        EXPECT_EQ(busy.driver.form().Label19.caption(), "170 €") << mail;
        busy.driver.checkBetweenActions();
        EXPECT_FALSE(busy.driver.failed()) << busy.driver.failure();
    }
}

TEST(Reopen, TheSameCodeTwiceIsOneOrder)
{
    const std::string code = codeOf(mailfixtures::kOrder);
    Fresh fresh;
    const reader::OrderToOpen found =
        reader::orderInText("Hallo,\r\n" + code + "\r\n\r\nnoch einmal:\r\n> " + code);
    ASSERT_TRUE(found.order) << found.message;
    reader::openOrder(fresh.form(), found);
    EXPECT_EQ(copied(fresh.driver), code);
}

// The same code in two mails is one order when one customer sent both, and two when two did: the
// window opens none of two customers' orders as if it were the only one.
TEST(Reopen, TheSameCodeFromTwoSendersIsTwoOrders)
{
    const auto mailbox = [](const char* first, const char* second) {
        std::string mbox;
        for (const char* sender : {first, second})
            mbox += "From " + std::string(sender) + " Tue Jan 14 10:00:00 2025\nFrom: " + sender +
                    "\nSubject: Bestellung\n\n" + codeOf(mailfixtures::kOrder) + "\n\n";
        return mbox;
    };
    const std::string same = writtenFile("one-sender.mbox", mailbox("a@example.org", "a@example.org"));
    const reader::OrderToOpen once = reader::orderInFile(same);
    ASSERT_TRUE(once.order) << once.message;
    EXPECT_EQ(once.message, "");

    const std::string two = writtenFile("two-senders.mbox", mailbox("a@example.org", "b@example.org"));
    const reader::OrderToOpen twice = reader::orderInFile(two);
    EXPECT_FALSE(twice.order);
    EXPECT_TRUE(twice.message.starts_with("In „" + two + "“ stehen 2 verschiedene Bestellcodes."))
        << twice.message;
}

// A code the window would not hold opens as it is and the window then does what it always does;
// the reader's remarks come with it.
TEST(Reopen, ACodeTheWindowWouldChangeOpensWithTheReadersHints)
{
    // Dial-only, yet "Golf 4 Zeiger" ticked: only a hand can have written that.
    const std::string code = codeOf(with(kUntouched, 19, "1"));
    Fresh fresh;
    const reader::OrderToOpen found = reader::orderInText(code);
    ASSERT_TRUE(found.order);
    const std::string message = reader::openOrder(fresh.form(), found);
    EXPECT_TRUE(
        message.starts_with("Die Bestellung aus dem abgelegten Text ist geöffnet. Hinweise dazu:\n• "))
        << message;
    EXPECT_NE(message.find(found.order->warnings.at(0).message), std::string::npos) << message;
    EXPECT_TRUE(fresh.form().CheckBox3.checked());
    EXPECT_EQ(fresh.form().price(), 12 + 25);
}

// The notices were the customer's when the order was made; the handlers' later steps still run.
TEST(Reopen, LoadingShowsNoNoticeButTheHandlersFinishTheirWork)
{
    std::vector<std::string> values = with(with(with(kUntouched, 6, "0"), 7, "1"), 10, "0");
    values = with(with(with(values, 0, "0"), 4, "1"), 19, "1"); // 0 km/h, TRW, Golf 4 pointers
    values = with(values, 21, "1");                             // and reverse running
    Fresh fresh;
    TForm1& form = fresh.form();
    EXPECT_EQ(reader::openOrder(form, reader::orderInText(codeOf(values))), "");
    EXPECT_TRUE(fresh.driver.platform().messages.shown.empty());
    EXPECT_TRUE(form.ComboBox9.isUsable());
    EXPECT_FALSE(form.CheckBox4.enabled());
    EXPECT_FALSE(form.CheckBox8.enabled());
    EXPECT_FALSE(form.CheckBox9.enabled());
    EXPECT_TRUE(form.CheckBox6.checked() && form.CheckBox6.isUsable());
    EXPECT_EQ(form.price(), 25 + 15);
    EXPECT_EQ(copied(fresh.driver), codeOf(values));

    // Afterwards the notices are the customer's again.
    fresh.driver.platform().messages.shown.clear();
    form.CheckBox6.userClick();
    form.CheckBox6.userClick();
    EXPECT_EQ(fresh.driver.platform().messages.shown,
              std::vector<std::string>{"Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist"});
}

// Each pointer option locks the other; with both ticked at 0 km/h the one ticked last stays free,
// as it would for a customer, and unticking it frees the other.
TEST(Reopen, BothPointerOptionsOpenAsACustomerLeavesThem)
{
    std::vector<std::string> values = with(with(with(kUntouched, 6, "0"), 7, "1"), 10, "0");
    values = with(with(with(values, 0, "0"), 19, "1"), 20, "1");
    Fresh fresh;
    TForm1& form = fresh.form();
    reader::openOrder(form, reader::orderInText(codeOf(values)));
    EXPECT_TRUE(form.CheckBox3.checked() && form.CheckBox4.checked());
    EXPECT_FALSE(form.CheckBox3.isUsable());
    EXPECT_TRUE(form.CheckBox4.isUsable());
    form.CheckBox4.userClick();
    EXPECT_TRUE(form.CheckBox3.isUsable());
    EXPECT_EQ(copied(fresh.driver), codeOf(with(values, 20, "0")));
}

// A mailbox with two different codes opens neither: the second message is base64-encoded and holds
// another order.
TEST(Reopen, AMailboxWithAnEncodedSecondCodeOpensNothing)
{
    const std::string path = writtenFile(
        "unread.mbox", "From a@example.org Tue Jan 14 10:00:00 2025\nSubject: eins\n\n" + codeOf(kUntouched) +
                           "\n\nFrom b@example.org Tue Jan 14 11:00:00 2025\n" +
                           mailfixtures::bytesOf(mailfixtures::kDir + "/base64-plain.eml"));
    Busy busy;
    const std::string before = busy.driver.snapshot();
    const reader::OrderToOpen found = reader::orderInFile(path);
    EXPECT_FALSE(found.order);
    reader::openOrder(busy.driver.form(), found);
    EXPECT_EQ(busy.driver.snapshot(), before);
    EXPECT_NE(found.message.find("2 verschiedene Bestellcodes"), std::string::npos) << found.message;
}

// Messages as a mailbox hands them over, each read whole or not.
class Handed final : public reader::MessageSource {
public:
    explicit Handed(std::vector<reader::RawMessage> messages) : m_messages(std::move(messages)) {}
    bool next(reader::RawMessage& message) override
    {
        if (m_next == m_messages.size())
            return false;
        message = m_messages[m_next++];
        return true;
    }

private:
    std::vector<reader::RawMessage> m_messages;
    std::size_t m_next = 0;
};

reader::RawMessage handed(std::size_t number, std::string bytes, bool readWhole)
{
    reader::RawMessage message;
    message.origin.input = "post.mbox";
    message.origin.number = number;
    message.bytes = std::move(bytes);
    if (!readWhole)
        message.failure = reader::unreadable(message.origin);
    return message;
}

struct PartlyRead {
    const char* name;
    std::vector<reader::RawMessage> messages;
    std::string heading; // empty when the order opens
    std::string detail;
};

void PrintTo(const PartlyRead& row, std::ostream* out)
{
    *out << row.name;
}

const std::string kUnreadHeading = "In „post.mbox“ steht ein Bestellcode (Nachricht ";

const PartlyRead kPartlyRead[] = {
    {"all_read", {handed(1, "Hallo", true), handed(2, codeOf(mailfixtures::kOrder) + "\r\n", true)}, "", ""},
    {"a_later_one_unread",
     {handed(1, codeOf(mailfixtures::kOrder) + "\r\n", true), handed(2, "Hallo", false)},
     kUnreadHeading + "1, Zeile 1), aber nicht alles darin konnte gelesen werden",
     "\n• „post.mbox“, Nachricht 2 kann nicht vollständig gelesen werden."},
    {"an_earlier_one_unread",
     {handed(1, "", false), handed(2, codeOf(mailfixtures::kOrder) + "\r\n", true)},
     kUnreadHeading + "2, Zeile 1), aber nicht alles darin konnte gelesen werden",
     "\n• „post.mbox“, Nachricht 1 kann nicht vollständig gelesen werden."},
    // The code itself is whole; what followed it in the message was lost.
    {"its_own_message_cut",
     {handed(1, codeOf(mailfixtures::kOrder) + "\r\n\r\nViele Grüße\r\n", false)},
     kUnreadHeading + "1, Zeile 1), aber nicht alles darin konnte gelesen werden",
     "\n• „post.mbox“, Nachricht 1 kann nicht vollständig gelesen werden."},
};

class ReopenPartlyRead : public testing::TestWithParam<PartlyRead> {};

// A message left unread might hold another code, so no code is certain to be the order.
TEST_P(ReopenPartlyRead, OpensOnlyWhenEveryMessageWasRead)
{
    const PartlyRead& row = GetParam();
    Handed source(row.messages);
    const reader::OrderToOpen found = reader::orderIn(source, "„post.mbox“");
    Busy busy;
    const std::string before = busy.driver.snapshot();
    const std::string message = reader::openOrder(busy.driver.form(), found);
    if (row.heading.empty()) {
        ASSERT_TRUE(found.order) << found.message;
        EXPECT_EQ(message, "");
        EXPECT_EQ(valuesOf(busy.driver.form()), mailfixtures::kOrder);
        return;
    }
    EXPECT_FALSE(found.order);
    EXPECT_TRUE(message.starts_with(row.heading)) << message;
    EXPECT_NE(message.find(row.detail, row.heading.size()), std::string::npos) << message;
    EXPECT_EQ(busy.driver.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Mailboxes, ReopenPartlyRead, testing::ValuesIn(kPartlyRead),
                         [](const testing::TestParamInfo<PartlyRead>& row) {
                             return std::string(row.param.name);
                         });

// Files are named in UTF-8: a saved mail, a Maildir folder and its message file, each with
// umlauts, a letter beyond Windows-1252 and spaces, open as their order, and a message names
// such a file as it is. The names are made on disk by std::filesystem from char8_t, apart from
// the reader, so a reader that mangled them would not find them.
TEST(Reopen, FilesNamedWithUmlautsAndSpacesOpen)
{
    namespace fs = std::filesystem;
    const auto utf8 = [](const fs::path& path) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    };
    const fs::path folder = fs::temp_directory_path() / u8"tacho Bestellungen für Jürgen Łódź";
    fs::remove_all(folder);
    fs::create_directories(folder / u8"Post von Müller" / "cur");
    fs::create_directories(folder / u8"Post von Müller" / "new");
    const std::string code = codeOf(mailfixtures::kOrder) + "\r\n";
    std::ofstream(folder / u8"Bestellung Müller.eml", std::ios::binary) << code;
    std::ofstream(folder / u8"Post von Müller" / "cur" / u8"1700000000.Müller:2,S", std::ios::binary) << code;

    for (const fs::path& input : {folder / u8"Bestellung Müller.eml", folder / u8"Post von Müller"}) {
        Fresh fresh;
        const reader::OrderToOpen found = reader::orderInFile(utf8(input));
        ASSERT_TRUE(found.order) << utf8(input) << ": " << found.message;
        EXPECT_EQ(reader::openOrder(fresh.form(), found), "");
        EXPECT_EQ(valuesOf(fresh.form()), mailfixtures::kOrder);
    }

    const std::string missing = utf8(folder / u8"Bestellung Öztürk.eml");
    const reader::OrderToOpen refused = reader::orderInFile(missing);
    EXPECT_EQ(refused.message, "„" + missing + "“ kann nicht gelesen werden.");
    fs::remove_all(folder);
}

} // namespace
