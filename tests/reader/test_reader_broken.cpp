// Broken mails among good ones: each gives a German warning naming the message, never a crash or
// a misread value, and the messages around it are still read.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "reader/mime/linkeddecoder.h"
#include "readertesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>

namespace {

using mailfixtures::kOrder;

const std::string kHeader(order::kHeader);
const std::string kCode =
    kHeader + "\n" +
    "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Jürgen,Weiß,Hauptstraße 7,80331,München\n";
const std::string kFromLine = "From juergen@example.de Tue Jan 14 10:00:00 2025\n";

std::string goodMail(const std::string& sender)
{
    return "From: " + sender + "\nSubject: Bestellung\nMessage-ID: <" + sender + ">\n\n" + kCode;
}

std::string brokenMail(const std::string& contentType, const std::string& body)
{
    return "From: kaputt@example.de\nSubject: Kaputt\nMIME-Version: 1.0\nContent-Type: " + contentType +
           "\n\n" + body;
}

std::string base64Of(std::string_view bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (std::size_t j = 0; j < 3; ++j)
            v = v << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            out += j <= n ? digits[(v >> (18 - 6 * j)) & 63] : '=';
        if (i % 57 == 54)
            out += '\n';
    }
    return out + "\n";
}

std::string nested(int depth)
{
    std::string mail = brokenMail("multipart/mixed; boundary=\"b0\"", "");
    for (int i = 1; i < depth; ++i)
        mail += "--b" + std::to_string(i - 1) + "\nContent-Type: multipart/mixed; boundary=\"b" +
                std::to_string(i) + "\"\n\n";
    mail += "--b" + std::to_string(depth - 1) + "\nContent-Type: text/plain\n\n" + kCode;
    for (int i = depth - 1; i >= 0; --i)
        mail += "--b" + std::to_string(i) + "--\n";
    return mail;
}

std::string withAttachment(std::size_t size)
{
    std::string picture(size, '\0');
    std::mt19937 random(7);
    for (char& c : picture)
        c = static_cast<char>(random());
    return brokenMail(
        "multipart/mixed; boundary=\"XX\"",
        "--XX\nContent-Type: text/plain; charset=utf-8\n\n" + kCode +
            "\n--XX\nContent-Type: image/jpeg\nContent-Disposition: attachment; filename=\"tacho.jpg\"\n"
            "Content-Transfer-Encoding: base64\n\n" +
            base64Of(picture) + "--XX--\n");
}

std::string garbage()
{
    std::string bytes(100000, '\0');
    std::mt19937 random(11);
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::string littleEndian(std::uint32_t value, std::size_t bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A winmail.dat: the signature, a key, and attributes of the message (level 1), each with the
// checksum of its data.
std::string tnefStream(const std::vector<std::pair<std::uint32_t, std::string>>& attributes)
{
    std::string stream = littleEndian(0x223E9F78, 4) + littleEndian(1, 2);
    for (const auto& [id, data] : attributes) {
        std::uint32_t checksum = 0;
        for (const char c : data)
            checksum += static_cast<unsigned char>(c);
        stream += '\x01' + littleEndian(id, 4) + littleEndian(static_cast<std::uint32_t>(data.size()), 4) +
                  data + littleEndian(checksum, 2);
    }
    return stream;
}

std::string outlookMail(const std::string& winmail)
{
    return brokenMail("application/ms-tnef; name=\"winmail.dat\"\nContent-Transfer-Encoding: base64",
                      base64Of(winmail));
}

constexpr std::uint32_t kAttBody = 0x0002800C;
constexpr std::uint32_t kAttMsgProps = 0x00069003;

// The text as attBody, but the stream cut off inside it.
std::string cutWinmail()
{
    return outlookMail(tnefStream({{kAttBody, kCode}}).substr(0, 40));
}

// Every attribute whole, but the MAPI properties inside claim far more than they hold.
std::string winmailWithDamagedProperties()
{
    return outlookMail(
        tnefStream({{kAttBody, kCode},
                    {kAttMsgProps, littleEndian(3, 4) + littleEndian(0x1000001F, 4) + littleEndian(1, 4) +
                                       littleEndian(0x7FFFFFF0, 4) + "Bestellcode"}}));
}

// The mail is made when its case runs: every case runs in a process of its own, and the largest
// (75 MiB of attachment) would otherwise be made at the start of each.
struct BrokenCase {
    const char* name;
    std::string (*mail)();
    std::string warning; // what the warning says
    bool orderRead;      // whether its order is read (it must be exact)
};

void PrintTo(const BrokenCase& row, std::ostream* out)
{
    *out << row.name;
}

class BrokenMail : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMail, IsNamedInAWarningAndTheOthersAreRead)
{
    const BrokenCase& row = GetParam();
    const std::string mail = row.mail();
    // As an mbox writer does, every message ends in a line end and an empty line.
    const std::string mbox = kFromLine + goodMail("erster@example.de") + "\n" + kFromLine + mail +
                             (mail.ends_with('\n') ? "\n" : "\n\n") + kFromLine +
                             goodMail("dritter@example.de") + "\n";
    const readertesting::Outcome outcome =
        readertesting::run({{"post.mbox", mbox}}, reader::Format::JsonLines);
    const std::string& warning = row.warning;
    const bool orderRead = row.orderRead;

    // Every order read is the exact order; the broken one either gives it or none.
    const std::string exact =
        "\"valueLine\": \"0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Jürgen,Weiß,Hauptstraße "
        "7,80331,München\"";
    std::size_t lines = 0;
    for (std::size_t at = 0; at < outcome.out.size(); at = outcome.out.find('\n', at) + 1) {
        const std::string line = outcome.out.substr(at, outcome.out.find('\n', at) - at);
        ++lines;
        EXPECT_NE(line.find(exact), std::string::npos) << line;
        EXPECT_NE(line.find("\"valid\": true"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, orderRead ? 3u : 2u) << outcome.out << outcome.err;
    EXPECT_NE(outcome.out.find("\"number\": 1, \"file\": null, \"from\": \"erster@example.de\""),
              std::string::npos);
    EXPECT_NE(outcome.out.find("\"number\": 3, \"file\": null, \"from\": \"dritter@example.de\""),
              std::string::npos);

    // The warning names the message: in the order it gave, or on the error output.
    if (orderRead) {
        EXPECT_NE(outcome.out.find("\"number\": 2,"), std::string::npos);
        if (!warning.empty()) {
            EXPECT_NE(outcome.out.find(warning), std::string::npos) << outcome.out;
        }
    } else {
        EXPECT_NE(outcome.err.find("bestellcode: „post.mbox“, Nachricht 2"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find(warning), std::string::npos) << outcome.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, BrokenMail,
    testing::Values(
        BrokenCase{"MissingClosingBoundary",
                   [] {
                       return brokenMail("multipart/mixed; boundary=\"XX\"",
                                         "--XX\nContent-Type: text/plain\n\n" + kCode);
                   },
                   "nicht mit seiner Grenze (boundary) abgeschlossen", true},
        BrokenCase{
            "InvalidBase64",
            [] {
                return brokenMail("text/plain; charset=utf-8\nContent-Transfer-Encoding: base64",
                                  base64Of(kCode).insert(20, "%%"));
            },
            "Teil 1 (text/plain) ist als Base64 kodiert, aber das Zeichen „%“ an Stelle 21 gehört nicht "
            "zu Base64; der Teil wurde nicht gelesen.",
            false},
        BrokenCase{"TruncatedBase64",
                   [] {
                       return brokenMail("text/plain; charset=utf-8\nContent-Transfer-Encoding: base64",
                                         base64Of(kCode).substr(0, 61));
                   },
                   "die Länge geht nicht auf", false},
        BrokenCase{"UnknownCharset",
                   [] {
                       return brokenMail("text/plain; charset=x-unbekannt\nContent-Transfer-Encoding: 8bit",
                                         kCode);
                   },
                   "Teil 1 (text/plain) hat den unbekannten Zeichensatz „x-unbekannt“", true},
        BrokenCase{"TenThousandNestedMultiparts", [] { return nested(10000); },
                   "Die Nachricht ist zu tief verschachtelt", false},
        BrokenCase{"HundredMegabyteAttachment", [] { return withAttachment(75 << 20); }, "", true},
        BrokenCase{"WinmailDatCutOff", cutWinmail, "Der Anhang „winmail.dat“ (Outlook) ist beschädigt",
                   false},
        BrokenCase{"WinmailDatWithDamagedProperties", winmailWithDamagedProperties,
                   "Der Anhang „winmail.dat“ (Outlook) ist beschädigt", false},
        BrokenCase{"BinaryGarbage", garbage, "Die Eingabe enthält Nullbytes", false}),
    [](const testing::TestParamInfo<BrokenCase>& row) { return std::string(row.param.name); });

// libytnef prints what it finds wrong on standard output, where bestellcode writes its lists.
TEST(ReaderBroken, ADamagedWinmailDatWritesNothingOnStandardOutput)
{
    testing::internal::CaptureStdout();
    const readertesting::Outcome outcome = readertesting::run(
        {{"post.mbox", kFromLine + winmailWithDamagedProperties()}}, reader::Format::JsonLines);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(outcome.out, "");
}

// The same while other threads read the next messages: the orders written to standard output
// meanwhile all arrive there, none sent nowhere with libytnef's complaints.
TEST(ReaderBroken, OrdersWrittenWhileAnotherThreadReadsADamagedWinmailDatAllArrive)
{
    std::string mbox;
    for (int i = 0; i < 200; ++i)
        mbox += kFromLine +
                (i % 2 == 1 ? goodMail("kunde" + std::to_string(i) + "@example.de")
                            : winmailWithDamagedProperties()) +
                "\n";
    testing::internal::CaptureStdout();
    {
        reader::ReaderRun reading(
            reader::Format::JsonLines,
            [](std::string_view text) {
                std::fwrite(text.data(), 1, text.size(), stdout);
                std::fflush(stdout);
            },
            [](std::string_view) {}, reader::makeMimeDecoder, 4);
        reader::StreamSource source(std::make_unique<reader::MemoryStream>(mbox), "post.mbox");
        reading.read(source);
        reading.finish();
    }
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 100);
}

// A mailbox that breaks off inside its last message: the messages before it are read, and a code
// cut off with it is refused, since its last value may be cut short.
TEST(ReaderBroken, MailboxCutOffInAValueIsNamedAndTheCodeRefused)
{
    const std::string whole =
        kFromLine + goodMail("erster@example.de") + "\n" + kFromLine + goodMail("zweiter@example.de");
    for (const std::size_t cut : {std::size_t(1), std::size_t(6), std::size_t(12)}) {
        const readertesting::Outcome outcome =
            readertesting::run({{"post.mbox", whole.substr(0, whole.size() - cut)}}, reader::Format::Text);
        EXPECT_EQ(outcome.status, reader::kExitInvalid);
        EXPECT_NE(outcome.out.find("Bestellcode 1 aus „post.mbox“, Nachricht 1, Zeile 1: gültig"),
                  std::string::npos);
        EXPECT_NE(outcome.out.find("Bestellcode 2 aus „post.mbox“, Nachricht 2, Zeile 1: ungültig"),
                  std::string::npos)
            << outcome.out;
        EXPECT_NE(outcome.out.find("Die Mbox-Datei endet mitten in einer Zeile dieser Nachricht"),
                  std::string::npos);
    }
    // Cut in the town: 30 values that read like a valid code, but are not taken.
    const readertesting::Outcome outcome =
        readertesting::run({{"post.mbox", whole.substr(0, whole.size() - 4)}}, reader::Format::Text);
    EXPECT_NE(outcome.out.find("Die Nachricht bricht mitten in der Wertezeile ab"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find(
                  "Wertezeile: 0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Jürgen,Weiß,Hauptstraße "
                  "7,80331,Münc\n"),
              std::string::npos);
}

} // namespace
