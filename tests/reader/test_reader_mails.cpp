// Mails as mail programs send them, made by an independent encoder (Python's e-mail package):
// each kind reads as the exact order with its sender. Mailboxes of mixed mails give their orders
// in order.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "ordertext.h"
#include "reader/cli/commandline.h"
#include "reader/mime/loadeddecoder.h"
#include "reader/source/maildir.h"
#include "reader/source/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

using mailfixtures::kDir;
using mailfixtures::kOrder;

struct MailKind {
    const char* file;
    const char* subject;
};

// Lets gtest print only the file stem when a case fails.
void PrintTo(const MailKind& kind, std::ostream* out)
{
    *out << kind.file;
}

class MailKinds : public testing::TestWithParam<MailKind> {};

TEST_P(MailKinds, ReadAsTheExactOrderWithItsSender)
{
    const auto read = mailfixtures::readMail(mailfixtures::bytesOf(kDir + "/" + GetParam().file + ".eml"));
    // Stops the case unless exactly one order was found, printing how many warnings the message
    // produced as a hint.
    ASSERT_EQ(read.orders.size(), 1u) << read.result.info->warnings.size();
    const reader::CheckedOrder& order = read.orders.front();
    EXPECT_TRUE(order.valid());
    EXPECT_EQ(order.values, kOrder);
    EXPECT_EQ(order.price, 170);
    EXPECT_EQ(order.priceCaption, "170 €");
    // Positions 25, 26 and 29 hold free text with umlauts and ß. They must come out as UTF-8
    // whatever transfer encoding or charset the file uses.
    EXPECT_EQ(order.options.at(25).text, "Jürgen");
    EXPECT_EQ(order.options.at(26).text, "Weiß");
    EXPECT_EQ(order.options.at(29).text, "München");
    // The streamed message is evaluated only when the expectation fails, so front() is only
    // reached when warnings is non-empty.
    EXPECT_TRUE(order.warnings.empty()) << order.warnings.front().message;
    const reader::MailHeaders& h = order.message->headers;
    // The date stays as written. From is decoded to the display name with the address, and address
    // holds the bare address alone.
    EXPECT_EQ(h.date, "Tue, 14 Jan 2025 10:00:00 +0100");
    EXPECT_EQ(h.messageId, std::string(GetParam().file) + "@example.de");
    EXPECT_EQ(h.from, "Jürgen Weiß <juergen.weiss@example.de>");
    EXPECT_EQ(h.address, "juergen.weiss@example.de");
    // The subject is kept whole; the forwarded mail keeps its "WG: " prefix.
    EXPECT_EQ(h.subject, GetParam().subject);
}

INSTANTIATE_TEST_SUITE_P(Reader, MailKinds,
                         testing::Values(MailKind{"qp", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"base64-plain", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"base64-html", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"html-only", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"alternative", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"windows-1252", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"iso-8859-15", "Bestellung Tachoumbau: 170 €"},
                                         MailKind{"forwarded", "WG: Bestellung Tachoumbau: 170 €"},
                                         MailKind{"attachment", "Bestellung Tachoumbau: 170 €"}),
                         [](const testing::TestParamInfo<MailKind>& row) {
                             // gtest names allow only letters, digits and '_', so "base64-plain"
                             // becomes "base64_plain".
                             std::string name = row.param.file;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every name mail programs give the charsets read without a converter is read.
struct CharsetName {
    const char* label;
    // Selects whether the body is rewritten into single Windows-1252 bytes before the mail is
    // built.
    bool windows1252; // the body is in Windows-1252, else in UTF-8
};

class CharsetNames : public testing::TestWithParam<CharsetName> {};

TEST_P(CharsetNames, AreRead)
{
    std::string code = ordertext::codeOf(kOrder) + "\r\n";
    if (GetParam().windows1252) {
        // Replaces each two-byte UTF-8 "ü" and "ß" with its single Windows-1252 byte, 0xFC or
        // 0xDF. Each search starts again from the front, and stops once no UTF-8 form is left.
        for (const auto& [utf8, byte] : {std::pair("ü", "\xFC"), std::pair("ß", "\xDF")})
            for (std::size_t at; (at = code.find(utf8)) != std::string::npos;)
                code.replace(at, std::string_view(utf8).size(), byte);
    }
    // With 8bit transfer encoding the body bytes are used as they stand, so only the charset label
    // decides how they decode.
    const std::string mail =
        "From: kunde@example.de\r\nSubject: Bestellung\r\nContent-Type: text/plain; charset=" +
        std::string(GetParam().label) + "\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + code;
    const auto read = mailfixtures::readMail(mail);
    // The refusal text is printed only if no single order came out.
    ASSERT_EQ(read.orders.size(), 1u) << read.result.refusal;
    EXPECT_EQ(read.orders.front().values, kOrder);
    EXPECT_TRUE(read.orders.front().warnings.empty()) << read.orders.front().warnings.front().message;
}

INSTANTIATE_TEST_SUITE_P(Reader, CharsetNames,
                         testing::Values(CharsetName{"utf-8", false}, CharsetName{"UTF8", false},
                                         CharsetName{"us-ascii", false}, CharsetName{"ascii", false},
                                         CharsetName{"ANSI_X3.4-1968", false},
                                         CharsetName{"iso-8859-1", true}, CharsetName{"ISO8859-1", true},
                                         CharsetName{"latin1", true}, CharsetName{"l1", true},
                                         CharsetName{"windows-1252", true}, CharsetName{"cp1252", true},
                                         CharsetName{"x-cp1252", true}),
                         [](const testing::TestParamInfo<CharsetName>& row) {
                             std::string name = row.param.label;
                             // Every character that is not a letter or digit becomes '_', so
                             // "ANSI_X3.4-1968" becomes "ANSI_X3_4_1968". The cast keeps isalnum's
                             // argument non-negative for bytes above 0x7F.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

#ifdef TACHO_MAIL_MODULE_FILE
// The order window's decoder, loaded from the mail module when the first mail comes, reads the
// mails as bestellcode's own decoder does.
TEST(ReaderMails, TheMailModuleReadsAsTheLinkedDecoder)
{
    // The candidate list starts with a path that does not exist, yet reading succeeds, so that
    // path does not stop the module named by TACHO_MAIL_MODULE_FILE from being used.
    for (const char* file : {"qp", "base64-html", "alternative", "iso-8859-15", "forwarded", "attachment"}) {
        const std::string bytes = mailfixtures::bytesOf(kDir + "/" + file + ".eml");
        const auto linked = mailfixtures::readMail(bytes);
        const auto read = mailfixtures::readMail(
            bytes, reader::makeLoadedDecoder({"/nonexistent/tachoumbau-mail.so", TACHO_MAIL_MODULE_FILE}));
        ASSERT_EQ(read.orders.size(), 1u) << file << ": " << read.result.refusal;
        // The loaded decoder is compared with the linked one, not with kOrder, for values, sender
        // and subject.
        EXPECT_EQ(read.orders.front().values, linked.orders.front().values) << file;
        EXPECT_EQ(read.result.info->headers.from, linked.result.info->headers.from) << file;
        EXPECT_EQ(read.result.info->headers.subject, linked.result.info->headers.subject) << file;
    }
}

TEST(ReaderMails, WithoutTheMailModuleAMailIsRefusedAndTextStillRead)
{
    // A temporary file whose bytes are not a shared library. The second case then covers a module
    // that is present but cannot be loaded, beside the missing one.
    const std::filesystem::path notAModule = std::filesystem::temp_directory_path() / "tacho-kein-modul.so";
    std::ofstream(notAModule) << "kein ELF";
    const std::string mail = mailfixtures::bytesOf(kDir + "/qp.eml");
    for (const auto& [path, why] :
         {std::pair<std::string, std::string>("/nonexistent/tachoumbau-mail.so",
                                              "„/nonexistent/tachoumbau-mail.so“ fehlt."),
          std::pair<std::string, std::string>(notAModule.string(), "lässt sich nicht laden")}) {
        const auto read = mailfixtures::readMail(mail, reader::makeLoadedDecoder({path}));
        EXPECT_TRUE(read.orders.empty());
        EXPECT_TRUE(read.result.refusal.starts_with("Die Nachricht ist eine E-Mail, aber das Modul, mit dem "
                                                    "Tachoumbau E-Mails liest, ist nicht zu laden: "))
            << read.result.refusal;
        // Each refusal must also name its cause: the quoted missing path, or "lässt sich nicht
        // laden".
        EXPECT_NE(read.result.refusal.find(why), std::string::npos) << read.result.refusal;
        // With the same unusable module, an order pasted as plain text is still read, because text
        // without mail headers does not need the mail decoder.
        const auto text =
            mailfixtures::readMail(ordertext::codeOf(kOrder), reader::makeLoadedDecoder({path}));
        ASSERT_EQ(text.orders.size(), 1u) << text.result.refusal;
        EXPECT_EQ(text.orders.front().values, kOrder);
    }
}
#endif

// Pasted text keeps being read as it stands, whatever its first line looks like.
TEST(ReaderMails, TextWithoutMailHeadersIsReadAsItStands)
{
    // The header line followed by one value line: the smallest text that holds a code.
    const std::string code =
        std::string(order::kHeader) + "\n" + mailfixtures::valueLineOf(mailfixtures::kUntouched);
    // Each first line looks partly like a mail header: a "Name: value" line, German "Von:"/"An:"
    // lines, or "Subject" without a colon. None of them makes the text count as a mail.
    for (const std::string& text :
         {code, "Hallo: hier mein Code\n" + code, "Von: Jürgen\nAn: Tavix\n\n" + code,
          "Subject ohne Doppelpunkt\n\n" + code}) {
        const auto read = mailfixtures::readMail(text);
        EXPECT_FALSE(read.result.info->isMail) << text;
        ASSERT_EQ(read.orders.size(), 1u) << text;
        EXPECT_TRUE(read.orders.front().valid()) << text;
    }
}

// What the mailbox tests keep per order: message number, sender address, validity, and the text at
// position 25 for valid orders, empty otherwise.
struct MailboxOrder {
    std::size_t message;
    std::string address;
    bool valid;
    std::string firstName;
};

// Together with PrintTo below, lets EXPECT_EQ compare vectors of these and print them on failure.
bool operator==(const MailboxOrder& a, const MailboxOrder& b)
{
    return a.message == b.message && a.address == b.address && a.valid == b.valid &&
           a.firstName == b.firstName;
}

void PrintTo(const MailboxOrder& o, std::ostream* out)
{
    *out << o.message << " " << o.address << (o.valid ? " valid " : " invalid ") << o.firstName;
}

// Reads every message of source through one MailReader and collects each order its callback
// receives. refused is added to, never reset, so callers start it at 0.
std::vector<MailboxOrder> ordersIn(reader::MessageSource& source, std::size_t& refused)
{
    reader::MailReader mails;
    std::vector<MailboxOrder> found;
    reader::RawMessage message;
    while (source.next(message)) {
        const reader::MessageResult result =
            mails.read(std::move(message), [&found](reader::CheckedOrder&& o) {
                found.push_back({o.message->origin.number, o.message->headers.address, o.valid(),
                                 o.valid() ? o.options.at(25).text : std::string()});
            });
        // Counts only messages with a non-empty refusal. The advert, message 3, yields no order
        // and must not count, since both mailbox tests expect 0.
        refused += result.refusal.empty() ? 0 : 1;
    }
    return found;
}

// Both mailboxes hold the same seven mails: an order, another customer's, an advert, the first
// order from another address, an invalid code, and the first order twice more.
std::vector<MailboxOrder> expectedMailboxOrders()
{
    // Message 3, the advert, gives no order, so the numbers jump from 2 to 4. Message 5 is
    // invalid, so its first name stays empty. Messages 6 and 7 repeat message 1 and are each still
    // reported here.
    return {{1, "juergen.weiss@example.de", true, "Jürgen"}, {2, "anna@example.org", true, "Anna"},
            {4, "j.weiss@firma.example", true, "Jürgen"},    {5, "max@example.net", false, ""},
            {6, "juergen.weiss@example.de", true, "Jürgen"}, {7, "juergen.weiss@example.de", true, "Jürgen"}};
}

TEST(ReaderMails, MboxGivesEveryMessageInOrder)
{
    const std::string bytes = mailfixtures::bytesOf(kDir + "/mixed.mbox");
    reader::StreamSource mbox(std::make_unique<reader::MemoryStream>(bytes), "mixed.mbox");
    std::size_t refused = 0;
    EXPECT_EQ(ordersIn(mbox, refused), expectedMailboxOrders());
    EXPECT_EQ(refused, 0u);
}

TEST(ReaderMails, MaildirGivesCurAndNewInOrderOfDelivery)
{
    // The same expected list means the Maildir's cur and new messages come out in delivery order
    // and are numbered 1 to 7, as in the mbox.
    reader::MaildirSource maildir(kDir + "/maildir", "maildir");
    std::size_t refused = 0;
    EXPECT_EQ(ordersIn(maildir, refused), expectedMailboxOrders());
    EXPECT_EQ(refused, 0u);
}

TEST(ReaderMails, AnOrderSentAgainIsReportedOnceWithANoteNamingTheRepeat)
{
    for (const char* mailbox : {"/mixed.mbox", "/maildir"}) {
        std::string out;
        std::string err;
        const int status = reader::runInputs(
            {kDir + mailbox}, reader::Format::Text, [&out](std::string_view t) { out += t; },
            [&err](std::string_view t) { err += t; });
        EXPECT_EQ(status, reader::kExitInvalid);
        // Messages 1, 2, 4 and 5 get headings. Message 4 repeats message 1's values from another
        // address, so only same sender plus same values counts as a repeat. The trailing space
        // keeps "Bestellcode 1 " from matching a longer number.
        for (const char* heading : {"Bestellcode 1 ", "Bestellcode 2 ", "Bestellcode 3 ", "Bestellcode 4 "})
            EXPECT_NE(out.find(heading), std::string::npos) << heading;
        EXPECT_EQ(out.find("Bestellcode 5 "), std::string::npos);
        std::size_t notes = 0;
        // Searching on from at + 1 counts each occurrence of the note once: one for message 6 and
        // one for message 7.
        for (std::size_t at = out.find("wie Bestellcode 1; nicht noch einmal aufgeführt.");
             at != std::string::npos;
             at = out.find("wie Bestellcode 1; nicht noch einmal aufgeführt.", at + 1))
            ++notes;
        EXPECT_EQ(notes, 2u) << out;
        // The advert is reported on the error side, named by its sender and subject.
        EXPECT_NE(err.find("(von Werbung <info@example.com>, Betreff „Gewinnspiel“) steht kein Bestellcode"),
                  std::string::npos)
            << err;
    }
    std::string out;
    reader::runInputs(
        {kDir + "/mixed.mbox"}, reader::Format::Text, [&out](std::string_view t) { out += t; },
        [](std::string_view) {});
    EXPECT_NE(out.find("Bestellcode aus „" + kDir +
                       "/mixed.mbox“, Nachricht 6, Zeile 5: derselbe Absender und "
                       "dieselben 30 Werte wie Bestellcode 1; nicht noch einmal aufgeführt."),
              std::string::npos)
        << out;
}

} // namespace
