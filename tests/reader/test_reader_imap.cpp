// The IMAP side of the reader without a network: the address as the shop types it, the commands
// sent and the server's answers read, a folder read through a scripted server, and the small
// texts. The real server is in tests/reader/check_imap.py.

#include "order/ordercode.h"
#include "reader/cli/commandline.h"
#include "reader/imap/address.h"
#include "reader/imap/batches.h"
#include "reader/imap/folder.h"
#include "reader/imap/progressline.h"
#include "reader/imap/read.h"

#include "reader/imap/credentials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Answers from a script, handed over a few bytes at a time; keeps what it was sent.
class ScriptedServer : public reader::ImapTransport {
public:
    explicit ScriptedServer(std::string answers, std::size_t step = 7)
        : m_answers(std::move(answers)), m_step(step)
    {
    }
    bool send(std::string_view bytes) override
    {
        sent += bytes;
        return true;
    }
    std::size_t receive(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, m_step, m_answers.size() - m_at});
        m_answers.copy(buffer, n, m_at);
        m_at += n;
        return n;
    }
    std::string failure() const override { return "Der Server hat die Verbindung geschlossen."; }

    std::string sent;

private:
    std::string m_answers;
    std::size_t m_step;
    std::size_t m_at = 0;
};

struct AddressCase {
    const char* url;
    bool tls;
    const char* user;
    const char* host;
    int port;
    const char* folder;
    const char* shown;
    const char* connect; // with the user, as for ~/.netrc
};

void PrintTo(const AddressCase& row, std::ostream* out)
{
    *out << row.url;
}

class ImapAddressAccepted : public testing::TestWithParam<AddressCase> {};

TEST_P(ImapAddressAccepted, IsReadPartByPart)
{
    const AddressCase& row = GetParam();
    const reader::ParsedImapAddress parsed = reader::parseImapAddress(row.url);
    ASSERT_TRUE(parsed.address) << parsed.error;
    EXPECT_EQ(parsed.address->implicitTls, row.tls);
    EXPECT_EQ(parsed.address->user, row.user);
    EXPECT_EQ(parsed.address->host, row.host);
    EXPECT_EQ(parsed.address->port, row.port);
    EXPECT_EQ(parsed.address->folder, row.folder);
    EXPECT_EQ(parsed.address->shown(), row.shown);
    EXPECT_EQ(parsed.address->connectUrl(true), row.connect);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapAddressAccepted,
    testing::Values(
        AddressCase{"imaps://laden@mail.example.de/INBOX", true, "laden", "mail.example.de", 993, "INBOX",
                    "imaps://laden@mail.example.de/INBOX", "imaps://laden@mail.example.de:993/"},
        AddressCase{"IMAP://laden@mail.example.de:1143", false, "laden", "mail.example.de", 1143, "INBOX",
                    "imap://laden@mail.example.de:1143/INBOX", "imap://laden@mail.example.de:1143/"},
        AddressCase{"imap://mail.example.de/", false, "", "mail.example.de", 143, "INBOX",
                    "imap://mail.example.de/INBOX", "imap://mail.example.de:143/"},
        // A login that is a mail address: "@" written %40 or plain.
        AddressCase{"imaps://bestellung%40tavix.de@imap.tavix.de/Bestellungen/2025/", true,
                    "bestellung@tavix.de", "imap.tavix.de", 993, "Bestellungen/2025",
                    "imaps://bestellung%40tavix.de@imap.tavix.de/Bestellungen/2025",
                    "imaps://bestellung%40tavix.de@imap.tavix.de:993/"},
        AddressCase{"imaps://bestellung@tavix.de@imap.tavix.de/INBOX", true, "bestellung@tavix.de",
                    "imap.tavix.de", 993, "INBOX", "imaps://bestellung%40tavix.de@imap.tavix.de/INBOX",
                    "imaps://bestellung%40tavix.de@imap.tavix.de:993/"},
        AddressCase{"imaps://laden@[::1]:9993/Auftr%C3%A4ge", true, "laden", "[::1]", 9993, "Aufträge",
                    "imaps://laden@[::1]:9993/Aufträge", "imaps://laden@[::1]:9993/"},
        AddressCase{"imaps://laden@127.0.0.1/Gesendete Objekte", true, "laden", "127.0.0.1", 993,
                    "Gesendete Objekte", "imaps://laden@127.0.0.1/Gesendete Objekte",
                    "imaps://laden@127.0.0.1:993/"},
        AddressCase{"imaps://J%C3%BCrgen%20W@mail.example.de/A%3BB", true, "Jürgen W", "mail.example.de", 993,
                    "A;B", "imaps://Jürgen W@mail.example.de/A;B",
                    "imaps://J%C3%BCrgen%20W@mail.example.de:993/"},
        // "a/../" names a folder on the server; it is no way up to another one.
        AddressCase{"imaps://a@b@mail.example.de:0993/Entw%C3%BCrfe/../Alt%2F/", true, "a@b",
                    "mail.example.de", 993, "Entwürfe/../Alt/",
                    "imaps://a%40b@mail.example.de:993/Entwürfe/../Alt/",
                    "imaps://a%40b@mail.example.de:993/"},
        AddressCase{"imap://jürgen@[2001:db8::1]/", false, "jürgen", "[2001:db8::1]", 143, "INBOX",
                    "imap://jürgen@[2001:db8::1]/INBOX", "imap://j%C3%BCrgen@[2001:db8::1]:143/"}));

struct RefusedCase {
    const char* url;
    const char* error;
};

void PrintTo(const RefusedCase& row, std::ostream* out)
{
    *out << row.url;
}

class ImapAddressRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(ImapAddressRefused, SaysWhyAndNeverRepeatsAPassword)
{
    const reader::ParsedImapAddress parsed = reader::parseImapAddress(GetParam().url);
    EXPECT_FALSE(parsed.address);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find("Geheim"), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapAddressRefused,
    testing::Values(
        RefusedCase{"imaps://laden:Geheim1@mail.example.de/INBOX", "In der IMAP-Adresse steht ein Passwort."},
        RefusedCase{"imaps://laden:Geheim1:x@mail.example.de:99999/%0D", "steht ein Passwort"},
        RefusedCase{"imaps://laden:@mail.example.de/", "steht ein Passwort"},
        RefusedCase{"https://mail.example.de/", "sie muss mit „imaps://“ oder „imap://“ beginnen."},
        RefusedCase{"imaps:/mail.example.de", "sie muss mit"}, RefusedCase{"mail.example.de", "sie muss mit"},
        RefusedCase{"imaps\x1A//mail.example.de/", "sie muss mit"},
        RefusedCase{"imaps:///INBOX", "nach „//“ muss der Name des Servers stehen"},
        RefusedCase{"imaps://mail.exa%6Dple.de/", "nach „//“ muss der Name des Servers stehen"},
        RefusedCase{"imaps://mail.example.de:0/", "der Port nach „:“ muss eine Zahl von 1 bis 65535 sein."},
        RefusedCase{"imaps://mail.example.de:65536/", "Port"},
        RefusedCase{"imaps://mail.example.de:+993/", "Port"},
        RefusedCase{"imaps://mail.example.de:/", "Port"}, RefusedCase{"imaps://[::1/", "nicht geschlossen"},
        RefusedCase{"imaps://[mail]/", "nur eine IPv6-Adresse"},
        RefusedCase{"imaps://;AUTH=PLAIN@mail.example.de/", "„;“"},
        RefusedCase{"imaps://%0D%0Ax@mail.example.de/", "Steuerzeichen"},
        // What could end the command and start another one.
        RefusedCase{"imaps://mail.example.de/INBOX%0D%0At2 DELETE INBOX",
                    "Steuerzeichen (auch als %0D, %0A …)"},
        RefusedCase{"imaps://mail.example.de/INBOX\r\nt2 DELETE INBOX", "Steuerzeichen"},
        RefusedCase{"imaps://mail.example.de/INBOX%00", "Steuerzeichen"},
        RefusedCase{"imaps://mail.example.de/IN%22BOX", "Anführungszeichen"},
        RefusedCase{"imaps://mail.example.de/IN\"BOX", "Anführungszeichen"},
        RefusedCase{"imaps://mail.example.de/IN%5CBOX", "Anführungszeichen"},
        RefusedCase{"imaps://mail.example.de/*", "„*“"},
        RefusedCase{"imaps://mail.example.de/IN%ZZ", "ungültige %-Folge"},
        RefusedCase{"imaps://mail.example.de/IN%C3", "Steuerzeichen"},
        RefusedCase{"imaps://mail.example.de/INBOX;UID=5", "Zusätze wie „;UID=…“"},
        RefusedCase{"imaps://mail.example.de/INBOX?NEW", "eine Suche in der Adresse"},
        RefusedCase{"imaps://mail.example.de?NEW", "eine Suche in der Adresse"},
        RefusedCase{"imaps://mail.example.de/INBOX#x", "„#“"},
        RefusedCase{"imaps://laden@[fe80::1%25eth0]/", "nur eine IPv6-Adresse"},
        RefusedCase{"imaps://lad%ZZen@mail.example.de/", "ungültige %-Folge"},
        RefusedCase{"imaps://@mail.example.de/", "der Benutzername vor „@“"},
        RefusedCase{"imaps://laden;AUTH=*@mail.example.de/", "„;“"},
        RefusedCase{"imaps://lad\ren@mail.example.de/", "Steuerzeichen"},
        RefusedCase{"imaps://laden@/INBOX", "Name des Servers"},
        RefusedCase{"imaps://laden@:993/", "Name des Servers"},
        RefusedCase{"imaps://mail example.de/", "Name des Servers"}, RefusedCase{"imaps://[::1]:/", "Port"}));

TEST(ImapFolderName, IsWrittenInModifiedUtf7)
{
    EXPECT_EQ(reader::imapFolderName("INBOX"), "INBOX");
    EXPECT_EQ(reader::imapFolderName("Aufträge"), "Auftr&AOQ-ge");
    EXPECT_EQ(reader::imapFolderName("Grüße & Bestellungen"), "Gr&APwA3w-e &- Bestellungen");
    // The example of RFC 3501, 5.1.3.
    EXPECT_EQ(reader::imapFolderName("~peter/mail/台北/日本語"), "~peter/mail/&U,BTFw-/&ZeVnLIqe-");
    EXPECT_EQ(reader::imapFolderName("Post 📦"), "Post &2D3c5g-");
}

TEST(ImapFolderName, EndsEachRunAndEscapesEachAmpersand)
{
    const struct {
        std::string utf8;
        std::string imap;
    } cases[] = {
        {"", ""},
        {"&&ä&", "&-&-&AOQ-&-"},
        {"abc&-def", "abc&--def"},
        // Two characters beyond the BMP: their surrogate pairs in one run.
        {"😀😀", "&2D3eANg93gA-"},
        {"\uFFFF", "&,,8-"},
        {"a\x01", "a&AAE-"},
        // Not UTF-8: nothing the server could be sent.
        {"K\xF6ln", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(reader::imapFolderName(row.utf8), row.imap) << row.utf8;
    // Five times longer than what it is made of.
    std::string utf8;
    std::string imap;
    for (int i = 0; i < 1000; ++i) {
        utf8 += "a\x01";
        imap += "a&AAE-";
    }
    EXPECT_EQ(reader::imapFolderName(utf8), imap);
}

TEST(ImapConversation, TakesALiteralByItsCountThoughItHoldsWhatLooksLikeAnswers)
{
    const std::string body =
        "Subject: Bestellung\r\n\r\nt1 OK Fetch completed.\r\n* 1 FETCH (UID 9 BODY[] {3}\r\n"
        ")\r\n+ weiter\r\n";
    for (const std::size_t step : {std::size_t(1), std::size_t(7), std::size_t(1) << 20}) {
        ScriptedServer server("* 1 FETCH (UID 5 BODY[] {" + std::to_string(body.size()) + "}\r\n" + body +
                                  ")\r\nt1 OK Fetch completed.\r\nt2 OK Logout completed.\r\n",
                              step);
        reader::ImapFolder folder(server);
        reader::ImapFolder::Fetched message;
        const reader::ImapReply reply = folder.fetch(5, 1000, message);
        EXPECT_TRUE(reply.ok()) << reply.text;
        EXPECT_TRUE(message.found);
        EXPECT_EQ(message.bytes, body);
        EXPECT_TRUE(folder.logout().ok()) << "step " << step;
        EXPECT_EQ(server.sent, "t1 UID FETCH 5 (UID BODY.PEEK[])\r\nt2 LOGOUT\r\n");
    }
}

struct FetchCase {
    const char* name;
    std::string answers;
    reader::ImapReply::Status status;
    bool found;
    std::string bytes;
    std::string text; // in the reply's text
};

void PrintTo(const FetchCase& row, std::ostream* out)
{
    *out << row.name;
}

class ImapFetch : public testing::TestWithParam<FetchCase> {};

TEST_P(ImapFetch, GivesTheMessageOrSaysWhyNot)
{
    const FetchCase& row = GetParam();
    ScriptedServer server(row.answers);
    reader::ImapFolder folder(server);
    reader::ImapFolder::Fetched message;
    const reader::ImapReply reply = folder.fetch(5, 10, message);
    EXPECT_EQ(reply.status, row.status) << reply.text;
    EXPECT_EQ(message.found, row.found);
    EXPECT_EQ(message.bytes, row.bytes);
    EXPECT_NE(reply.text.find(row.text), std::string::npos) << reply.text;
}

using Status = reader::ImapReply::Status;

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapFetch,
    testing::Values(
        FetchCase{"cut off in the literal", "* 1 FETCH (UID 5 BODY[] {9}\r\nabc", Status::Lost, false, "",
                  "Der Server hat die Verbindung geschlossen."},
        FetchCase{"cut off before the answer", "* 1 FETCH (UID 5 BODY[] {3}\r\nabc)\r\n", Status::Lost, true,
                  "abc", "geschlossen"},
        FetchCase{"the server says goodbye", "* BYE Dovecot wird beendet\r\n", Status::Lost, false, "",
                  "Der Server hat die Verbindung beendet („Dovecot wird beendet“)."},
        FetchCase{"refused", "t1 NO Message not found\r\n", Status::No, false, "", "Message not found"},
        FetchCase{"not understood", "t1 BAD Error in IMAP command\r\n", Status::Bad, false, "", "Error"},
        FetchCase{"a continuation request", "+ go ahead\r\n", Status::Garbled, false, "", "„+ go ahead“"},
        FetchCase{"a foreign tag", "A01 OK\r\n", Status::Garbled, false, "", "unverständlich"},
        FetchCase{"an endless literal", "* 1 FETCH (UID 5 BODY[] {99999999999999999999}\r\n", Status::Garbled,
                  false, "", "MiB am Stück"},
        FetchCase{"another message", "* 1 FETCH (UID 6 BODY[] {3}\r\nabc)\r\nt1 OK\r\n", Status::Ok, false,
                  "", ""},
        FetchCase{"larger than allowed", "* 1 FETCH (UID 5 BODY[] {11}\r\n01234567890)\r\nt1 OK\r\n",
                  Status::Ok, false, "", ""},
        FetchCase{"as a quoted string", "* 1 FETCH (UID 5 BODY[] \"a\\\"b\")\r\nt1 OK\r\n", Status::Ok, true,
                  "a\"b", ""},
        FetchCase{"empty", "* 1 FETCH (UID 5 BODY[] NIL)\r\nt1 OK\r\n", Status::Ok, true, "", ""},
        FetchCase{"the UID after the body", "* 1 FETCH (BODY[] {3}\r\nabc UID 5)\r\nt1 OK done\r\n",
                  Status::Ok, true, "abc", "done"},
        FetchCase{"other news on the way",
                  "* 4 EXISTS\r\n* OK [ALERT] siehe {5}\r\n* 2 FETCH (FLAGS (\\Seen))\r\n"
                  "* 1 FETCH (UID 5 FLAGS (\\Seen) BODY[] {3}\r\nabc)\r\n* 3 RECENT\r\nt1 OK\r\n",
                  Status::Ok, true, "abc", ""}));

TEST(ImapFetch, GoesOnAfterAMessageLargerThanAnnounced)
{
    ScriptedServer server("* 1 FETCH (UID 5 BODY[] {11}\r\n01234567890)\r\nt1 OK\r\n"
                          "* 2 FETCH (UID 6 BODY[] {4}\r\nHalo)\r\nt2 OK\r\n");
    reader::ImapFolder folder(server);
    reader::ImapFolder::Fetched message;
    EXPECT_TRUE(folder.fetch(5, 10, message).ok());
    EXPECT_TRUE(message.tooLarge);
    EXPECT_TRUE(folder.fetch(6, 10, message).ok());
    EXPECT_TRUE(message.found);
    EXPECT_EQ(message.bytes, "Halo");
}

TEST(ImapFolder, OpensSearchesAndAsksForSizesInItsOwnWords)
{
    ScriptedServer server(
        "* 3 EXISTS\r\nt1 OK [READ-ONLY] Examine completed.\r\n"
        "* SEARCH 7 3 5 3\r\nt2 OK\r\n"
        "* 1 FETCH (UID 3 RFC822.SIZE 1200)\r\n* 2 FETCH (RFC822.SIZE 99 UID 5)\r\nt3 OK\r\n"
        "t4 OK\r\nt5 OK [READ-WRITE]\r\nt6 OK\r\n");
    reader::ImapFolder folder(server);
    EXPECT_TRUE(folder.open("Aufträge", true).ok());
    std::vector<std::uint32_t> uids;
    reader::ImapSearch search;
    search.unseen = true;
    search.since = reader::ImapDate{2025, 1, 4};
    EXPECT_TRUE(folder.search(search, uids).ok());
    EXPECT_EQ(uids, (std::vector<std::uint32_t>{3, 5, 7}));
    std::map<std::uint32_t, std::uint64_t> sizes;
    EXPECT_TRUE(folder.sizes(uids, sizes).ok());
    EXPECT_EQ(sizes, (std::map<std::uint32_t, std::uint64_t>{{3, 1200}, {5, 99}}));
    EXPECT_TRUE(folder.markSeen(5).ok());
    EXPECT_TRUE(folder.open("INBOX", false).ok());
    EXPECT_TRUE(folder.logout().ok());
    EXPECT_EQ(server.sent, "t1 EXAMINE \"Auftr&AOQ-ge\"\r\n"
                           "t2 UID SEARCH UNSEEN SINCE 4-Jan-2025\r\n"
                           "t3 UID FETCH 3,5,7 (UID RFC822.SIZE)\r\n"
                           "t4 UID STORE 5 +FLAGS.SILENT (\\Seen)\r\n"
                           "t5 SELECT \"INBOX\"\r\n"
                           "t6 LOGOUT\r\n");
}

TEST(ImapFolder, PassesOverTheAnswerToASearchSentWithAFolderThatDidNotOpen)
{
    ScriptedServer server("t1 NO [NONEXISTENT] Mailbox doesn't exist\r\n"
                          "t2 BAD Error in IMAP command UID SEARCH: No mailbox selected\r\n"
                          "* BYE Logging out\r\nt3 OK Logout completed.\r\n");
    reader::ImapFolder folder(server);
    std::vector<std::uint32_t> uids;
    const reader::ImapFolder::Opened opened = folder.openAndSearch("Fehlt", true, {}, uids);
    EXPECT_EQ(opened.open.status, reader::ImapReply::Status::No);
    EXPECT_TRUE(uids.empty());
    const reader::ImapReply logout = folder.logout();
    EXPECT_TRUE(logout.ok()) << logout.text;
    EXPECT_EQ(logout.text, "Logout completed.");
    EXPECT_EQ(server.sent, "t1 EXAMINE \"Fehlt\"\r\nt2 UID SEARCH ALL\r\nt3 LOGOUT\r\n");
}

TEST(ImapFolder, SearchesWhatIsAskedFor)
{
    reader::ImapSearch search;
    EXPECT_EQ(reader::searchCommand(search), "UID SEARCH ALL");
    search.unseen = true;
    EXPECT_EQ(reader::searchCommand(search), "UID SEARCH UNSEEN");
    search.unseen = false;
    search.since = reader::ImapDate{2024, 12, 31};
    EXPECT_EQ(reader::searchCommand(search), "UID SEARCH SINCE 31-Dec-2024");
    const std::vector<std::uint32_t> uids = {1, 2, 3, 5, 7, 8, 10};
    EXPECT_EQ(reader::uidSet(uids), "1:3,5,7:8,10");
}

// A mail with one valid order, as the server hands it on (CR LF).
std::string orderMail(int n)
{
    return "From: Kunde <kunde" + std::to_string(n) +
           "@example.de>\r\nSubject: Bestellung\r\nMessage-ID: <b" + std::to_string(n) +
           "@example.de>\r\n\r\n" + std::string(order::kHeader) +
           "\r\n"
           "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Anna,Weiß,Hauptstraße 7,80331,München\r\n";
}

std::string fetchResponse(int sequence, int uid, const std::string& bytes)
{
    return "* " + std::to_string(sequence) + " FETCH (UID " + std::to_string(uid) + " BODY[] {" +
           std::to_string(bytes.size()) + "}\r\n" + bytes + ")\r\n";
}

std::string fetchAnswer(int sequence, int uid, const std::string& bytes, int tag)
{
    return fetchResponse(sequence, uid, bytes) + "t" + std::to_string(tag) + " OK\r\n";
}

// The opening, the search and the sizes (300 bytes each) of a folder with `uids`, tagged t1 to t3.
std::string folderWith(const std::vector<int>& uids)
{
    std::string script = "t1 OK\r\n* SEARCH";
    // Appended piece by piece: GCC 12 (MinGW, -O3) warns falsely on " " + std::to_string(...).
    for (const int uid : uids)
        script.append(" ").append(std::to_string(uid));
    script += "\r\nt2 OK\r\n";
    for (std::size_t i = 0; i < uids.size(); ++i)
        script +=
            "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(uids[i]) + " RFC822.SIZE 300)\r\n";
    return script + "t3 OK\r\n";
}

// The UIDs of the orders in CSV output, in their order.
std::vector<std::string> csvUids(const std::string& out)
{
    std::vector<std::string> uids;
    for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) {
        std::size_t field = at + 2;
        for (int i = 0; i < 3 && field != std::string::npos; ++i)
            field = out.find(';', field + 1);
        if (field == std::string::npos)
            break;
        uids.push_back(out.substr(field + 1, out.find(';', field + 1) - field - 1));
    }
    return uids;
}

struct FolderRun {
    std::string out;
    std::string err;
    int status = 0;
};

FolderRun readFolder(reader::ImapTransport& server, const reader::ImapReadOptions& options)
{
    FolderRun run;
    const reader::ParsedImapAddress address = reader::parseImapAddress("imaps://laden@mail.example.de/INBOX");
    run.status = reader::readImapFolder(
        server, *address.address, options, reader::Format::Csv, [&run](std::string_view t) { run.out += t; },
        [&run](std::string_view t) { run.err += t; });
    return run;
}

TEST(ImapRead, ReportsWhatWasReadAndNamesWhatWasNotWhenTheConnectionBreaks)
{
    const std::string second = orderMail(9);
    ScriptedServer server("t1 OK\r\n* SEARCH 4 9 10\r\nt2 OK\r\n"
                          "* 1 FETCH (UID 4 RFC822.SIZE 300)\r\n* 2 FETCH (UID 9 RFC822.SIZE 300)\r\n"
                          "* 3 FETCH (UID 10 RFC822.SIZE 300)\r\nt3 OK\r\n" +
                          fetchResponse(1, 4, orderMail(4)) + "* 2 FETCH (UID 9 BODY[] {" +
                          std::to_string(second.size()) + "}\r\n" + second.substr(0, 100));
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out; // the header and one order
    EXPECT_NE(run.out.find("\r\n1;imaps://laden@mail.example.de/INBOX;;4;Kunde <kunde4@example.de>;"),
              std::string::npos)
        << run.out;
    EXPECT_NE(
        run.err.find("bestellcode: Die Verbindung zu „imaps://laden@mail.example.de/INBOX“ brach ab: Der "
                     "Server hat die Verbindung geschlossen. Nicht gelesen: 2 Nachrichten (UID 9–10)."),
        std::string::npos)
        << run.err;
    EXPECT_EQ(server.sent,
              "t1 EXAMINE \"INBOX\"\r\nt2 UID SEARCH ALL\r\nt3 UID FETCH 4,9:10 (UID RFC822.SIZE)\r\n"
              "t4 UID FETCH 4,9:10 (UID BODY.PEEK[])\r\n");
}

TEST(ImapRead, MarksWhatWasReadOnlyWhenAsked)
{
    ScriptedServer server("t1 OK\r\n* SEARCH 4\r\nt2 OK\r\n* 1 FETCH (UID 4 RFC822.SIZE 300)\r\nt3 OK\r\n" +
                          fetchAnswer(1, 4, orderMail(4), 4) + "t5 OK\r\nt6 OK\r\n");
    reader::ImapReadOptions options;
    options.markSeen = true;
    const FolderRun run = readFolder(server, options);
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(server.sent,
              "t1 SELECT \"INBOX\"\r\nt2 UID SEARCH ALL\r\nt3 UID FETCH 4 (UID RFC822.SIZE)\r\n"
              "t4 UID FETCH 4 (UID BODY.PEEK[])\r\nt5 UID STORE 4 +FLAGS.SILENT (\\Seen)\r\nt6 LOGOUT\r\n");
}

TEST(ImapRead, NamesMessagesThatAnotherMailProgramTookAway)
{
    // UID 4 is gone before its size is asked for, UID 5 before it is fetched: the server leaves it
    // out, or (Dovecot) answers it with NIL.
    for (const std::string& answer : {std::string(), std::string("* 2 FETCH (UID 5 BODY[] NIL)\r\n")}) {
        ScriptedServer server(
            "t1 OK\r\n* SEARCH 4 5 6\r\nt2 OK\r\n"
            "* 2 FETCH (UID 5 RFC822.SIZE 300)\r\n* 3 FETCH (UID 6 RFC822.SIZE 300)\r\nt3 OK\r\n" +
            answer + fetchResponse(3, 6, orderMail(6)) +
            "t4 OK [EXPUNGEISSUED] Some messages were already expunged\r\nt5 OK\r\n");
        const FolderRun run = readFolder(server, {});
        EXPECT_EQ(run.status, reader::kExitValid) << run.err;
        EXPECT_EQ(csvUids(run.out), std::vector<std::string>{"6"}) << run.out;
        for (const char* uid : {"UID 4", "UID 5"})
            EXPECT_NE(run.err.find(
                          std::string("„imaps://laden@mail.example.de/INBOX“, ") + uid +
                          " ist nicht mehr im Ordner (inzwischen gelöscht oder verschoben); nicht gelesen."),
                      std::string::npos)
                << run.err;
        EXPECT_EQ(run.err.find("kein Bestellcode"), std::string::npos) << run.err;
    }
}

TEST(ImapRead, WritesNothingWhenTheFolderCannotBeOpened)
{
    ScriptedServer server("t1 NO Mailbox doesn't exist: Bestellungen\r\n");
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "bestellcode: Den Ordner „INBOX“ gibt es auf dem Server nicht, oder er lässt sich nicht "
              "öffnen (der Server sagt: „Mailbox doesn't exist: Bestellungen“).\n");
}

// A scripted server that keeps, for each time the reader began to wait for an answer, what it had
// sent since it last waited: each entry is one round trip over a real link.
class RoundTripServer : public ScriptedServer {
public:
    using ScriptedServer::ScriptedServer;
    bool send(std::string_view bytes) override
    {
        if (m_waiting || trips.empty())
            trips.emplace_back();
        m_waiting = false;
        trips.back() += bytes;
        return ScriptedServer::send(bytes);
    }
    std::size_t receive(char* buffer, std::size_t size) override
    {
        m_waiting = true;
        return ScriptedServer::receive(buffer, size);
    }

    std::vector<std::string> trips;

private:
    bool m_waiting = false;
};

TEST(ImapRead, SearchesTheFolderInTheRoundTripThatOpensIt)
{
    RoundTripServer server(folderWith({3, 4}) + fetchResponse(1, 3, orderMail(3)) +
                           fetchResponse(2, 4, orderMail(4)) + "t4 OK\r\nt5 OK\r\n");
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"3", "4"})) << run.out;
    EXPECT_EQ(server.trips,
              (std::vector<std::string>{"t1 EXAMINE \"INBOX\"\r\nt2 UID SEARCH ALL\r\n",
                                        "t3 UID FETCH 3:4 (UID RFC822.SIZE)\r\n",
                                        "t4 UID FETCH 3:4 (UID BODY.PEEK[])\r\n", "t5 LOGOUT\r\n"}));
}

struct SearchFaultCase {
    const char* name;
    const char* answers; // after the folder opened
    const char* error;
};

void PrintTo(const SearchFaultCase& row, std::ostream* out)
{
    *out << row.name;
}

class ImapSearchFault : public testing::TestWithParam<SearchFaultCase> {};

// The search went out with the opening; its fault is still its own.
TEST_P(ImapSearchFault, IsReportedAsTheSearchsOwn)
{
    const SearchFaultCase& row = GetParam();
    ScriptedServer server(std::string("* 2 EXISTS\r\nt1 OK [READ-ONLY] Examine completed\r\n") + row.answers);
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("bestellcode: ") + row.error + "\n");
    EXPECT_EQ(server.sent, "t1 EXAMINE \"INBOX\"\r\nt2 UID SEARCH ALL\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapSearchFault,
    testing::Values(
        SearchFaultCase{"refused", "t2 NO [SERVERBUG] Search failed\r\n",
                        "Der Server durchsucht den Ordner „INBOX“ nicht (er sagt: „[SERVERBUG] Search "
                        "failed“)."},
        SearchFaultCase{"cut off", "* SEARCH 3 4",
                        "Die Verbindung zu „imaps://laden@mail.example.de/INBOX“ brach ab: Der Server hat "
                        "die Verbindung geschlossen."},
        SearchFaultCase{"answered out of turn", "t3 OK\r\n",
                        "Die Verbindung zu „imaps://laden@mail.example.de/INBOX“ brach ab: Der Server "
                        "antwortet unverständlich („t3 OK“); die Verbindung wird nicht weiter benutzt."}));

TEST(ImapRead, LeavesAMessageTooLargeForAnOrderOnTheServer)
{
    const std::string header = "From: Foto <foto@example.de>\r\nSubject: Bild\r\n\r\n";
    ScriptedServer server(
        "t1 OK\r\n* SEARCH 4 5\r\nt2 OK\r\n"
        "* 1 FETCH (UID 4 RFC822.SIZE 52400000)\r\n* 2 FETCH (UID 5 RFC822.SIZE 300)\r\nt3 OK\r\n"
        "* 1 FETCH (UID 4 BODY[HEADER.FIELDS (FROM DATE SUBJECT MESSAGE-ID)] {" +
        std::to_string(header.size()) + "}\r\n" + header + ")\r\nt4 OK\r\n" +
        fetchAnswer(2, 5, orderMail(5), 5) + "t6 OK\r\n");
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(run.err,
              "bestellcode: „imaps://laden@mail.example.de/INBOX“, UID 4 (von Foto <foto@example.de>, "
              "Betreff „Bild“): 52,4 MB groß, zu groß für eine Bestellmail (höchstens 25 MB); nicht "
              "gelesen, sie bleibt unverändert auf dem Server.\n");
    EXPECT_EQ(server.sent.find("UID FETCH 4 (UID BODY.PEEK[])"), std::string::npos) << server.sent;
}

TEST(ImapBatches, HoldAsManyMessagesAsTheBudgetTakes)
{
    const std::map<std::uint32_t, std::uint64_t> sizes{{1, 400}, {2, 400}, {3, 300}, {5, 2000}, {6, 100}};
    struct Case {
        std::vector<std::uint32_t> uids;
        reader::BatchBounds bounds;
        std::size_t length;
    };
    for (const Case& row :
         std::vector<Case>{{{1, 2, 3, 5, 6}, {1000, 5000}, 2}, // the budget
                           {{1, 2, 3}, {1100, 5000}, 3},       // exactly full
                           {{5, 6}, {1000, 5000}, 1},          // one larger than the budget goes alone
                           {{1, 4, 6}, {9000, 5000}, 1},       // 4 has no size: gone
                           {{4, 1}, {9000, 5000}, 0},          // gone first
                           {{5, 6}, {9000, 1999}, 0},          // too large first
                           {{1, 5, 6}, {9000, 1999}, 1},       // too large ends a batch
                           {{1, 2, 3, 6}, {9000, 5000, 2}, 2}, // a count
                           {{}, {9000, 5000}, 0}}) {
        EXPECT_EQ(reader::batchLength(row.uids, sizes, row.bounds), row.length) << reader::uidSet(row.uids);
    }
}

TEST(ImapBatches, AskForSizesInCommandsThatStayShort)
{
    std::vector<std::uint32_t> uids;
    for (std::uint32_t uid = 1; uid <= 3000; ++uid)
        if (uid % 7 != 0 && uid % 11 != 3)
            uids.push_back(uid);
    uids.push_back(99'999'999);
    for (const std::size_t longest : {std::size_t(1), std::size_t(9), std::size_t(50), std::size_t(1000)}) {
        const std::size_t length = reader::sizesLength(uids, longest, 100'000);
        ASSERT_GE(length, 1u);
        const std::span<const std::uint32_t> all(uids);
        if (length > 1) {
            EXPECT_LE(reader::uidSet(all.first(length)).size(), longest) << length;
        }
        if (length < uids.size()) {
            EXPECT_GT(reader::uidSet(all.first(length + 1)).size(), longest) << length;
        }
    }
    const std::vector<std::uint32_t> run{5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(reader::sizesLength(run, 5, 100), 10u); // "5:14"
    EXPECT_EQ(reader::sizesLength(run, 100, 4), 4u);
    EXPECT_EQ(reader::sizesLength(uids, 1u << 20, 100'000), uids.size());
}

TEST(ImapRead, FetchesABatchWithOneCommandAndWritesItInUidOrder)
{
    // Dovecot may answer in any order; the orders come out in the order of their UIDs.
    ScriptedServer server(folderWith({3, 4, 5}) + fetchResponse(3, 5, orderMail(5)) +
                          fetchResponse(1, 3, orderMail(3)) + "* 1 FETCH (FLAGS (\\Seen))\r\n" +
                          fetchResponse(1, 3, orderMail(99)) + fetchResponse(2, 4, orderMail(4)) +
                          "t4 OK\r\nt5 OK\r\n");
    std::vector<std::size_t> progress;
    FolderRun run;
    const reader::ParsedImapAddress address = reader::parseImapAddress("imaps://laden@mail.example.de/INBOX");
    run.status = reader::readImapFolder(
        server, *address.address, {}, reader::Format::Csv, [&run](std::string_view t) { run.out += t; },
        [&run](std::string_view t) { run.err += t; },
        [&progress](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 3u);
            progress.push_back(done);
        });
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"3", "4", "5"})) << run.out;
    EXPECT_EQ(run.out.find("kunde99"), std::string::npos) << "a second answer for UID 3 was taken";
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(server.sent,
              "t1 EXAMINE \"INBOX\"\r\nt2 UID SEARCH ALL\r\nt3 UID FETCH 3:5 (UID RFC822.SIZE)\r\n"
              "t4 UID FETCH 3:5 (UID BODY.PEEK[])\r\nt5 LOGOUT\r\n");
}

TEST(ImapRead, SplitsAFolderIntoBatchesByTheirSizes)
{
    ScriptedServer server(folderWith({1, 2, 3}) + fetchResponse(1, 1, orderMail(1)) +
                          fetchAnswer(2, 2, orderMail(2), 4) + fetchAnswer(3, 3, orderMail(3), 5) +
                          "t6 OK\r\n");
    reader::ImapReadOptions options;
    options.batchBytes = 600;
    const FolderRun run = readFolder(server, options);
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"1", "2", "3"})) << run.out;
    EXPECT_NE(server.sent.find("t4 UID FETCH 1:2 (UID BODY.PEEK[])\r\nt5 UID FETCH 3 (UID BODY.PEEK[])\r\n"),
              std::string::npos)
        << server.sent;
}

struct CutCase {
    const char* name;
    std::string answers; // after the opening, the search and the sizes of UIDs 4, 9, 10 and 12
    std::vector<std::string> read;
    const char* unread; // what follows the reason
};

void PrintTo(const CutCase& row, std::ostream* out)
{
    *out << row.name;
}

class ImapCutInABatch : public testing::TestWithParam<CutCase> {};

TEST_P(ImapCutInABatch, NamesExactlyTheMessagesNotRead)
{
    const CutCase& row = GetParam();
    ScriptedServer server(folderWith({4, 9, 10, 12}) + row.answers);
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(csvUids(run.out), row.read) << run.out;
    EXPECT_NE(
        run.err.find(std::string("bestellcode: Die Verbindung zu „imaps://laden@mail.example.de/INBOX“ brach "
                                 "ab: Der Server hat die Verbindung geschlossen.") +
                     row.unread + "\n"),
        std::string::npos)
        << run.err;
}

const std::string kNine = orderMail(9);

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapCutInABatch,
    testing::Values(CutCase{"inside the first literal",
                            "* 1 FETCH (UID 4 BODY[] {300}\r\nFrom: ",
                            {},
                            " Nicht gelesen: 4 Nachrichten (UID 4, 9–10, 12)."},
                    CutCase{"inside a later literal",
                            fetchResponse(1, 4, orderMail(4)) + "* 2 FETCH (UID 9 BODY[] {" +
                                std::to_string(kNine.size()) + "}\r\n" + kNine.substr(0, 50),
                            {"4"},
                            " Nicht gelesen: 3 Nachrichten (UID 9–10, 12)."},
                    CutCase{"right after a response",
                            fetchResponse(1, 4, orderMail(4)) + fetchResponse(2, 9, kNine),
                            {"4", "9"},
                            " Nicht gelesen: 2 Nachrichten (UID 10, 12)."},
                    CutCase{"inside a first line",
                            fetchResponse(1, 4, orderMail(4)) + fetchResponse(2, 9, kNine) + "* 3 FET",
                            {"4", "9"},
                            " Nicht gelesen: 2 Nachrichten (UID 10, 12)."},
                    CutCase{"after answers out of order",
                            fetchResponse(3, 10, orderMail(10)) + fetchResponse(1, 4, orderMail(4)),
                            {"4", "10"},
                            " Nicht gelesen: 2 Nachrichten (UID 9, 12)."},
                    CutCase{"before the tagged answer",
                            fetchResponse(1, 4, orderMail(4)) + fetchResponse(2, 9, kNine) +
                                fetchResponse(3, 10, orderMail(10)) + fetchResponse(4, 12, orderMail(12)),
                            {"4", "9", "10", "12"},
                            ""}));

TEST(ImapRead, FetchesEachAloneWhenTheServerRefusesABatch)
{
    for (const char* refusal : {"t4 NO [SERVERBUG] Internal error\r\n", "t4 BAD Command line too long\r\n"}) {
        ScriptedServer server(folderWith({4, 9, 10}) + fetchResponse(1, 4, orderMail(4)) + refusal +
                              fetchAnswer(2, 9, kNine, 5) + "t6 NO Message not found\r\nt7 OK\r\n");
        const FolderRun run = readFolder(server, {});
        EXPECT_EQ(run.status, reader::kExitNoCode);
        EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"4", "9"})) << run.out;
        EXPECT_NE(run.err.find("„imaps://laden@mail.example.de/INBOX“, UID 10 gibt der Server nicht heraus "
                               "(„Message not found“)."),
                  std::string::npos)
            << run.err;
        EXPECT_NE(
            server.sent.find("t4 UID FETCH 4,9:10 (UID BODY.PEEK[])\r\nt5 UID FETCH 9 (UID BODY.PEEK[])\r\n"
                             "t6 UID FETCH 10 (UID BODY.PEEK[])\r\nt7 LOGOUT\r\n"),
            std::string::npos)
            << server.sent;
    }
}

TEST(ImapRead, WritesWhatCameWhenAMessageFetchedOnItsOwnIsCutOff)
{
    // UID 10 came before the batch was refused; UID 9, asked for again, is cut off.
    ScriptedServer server(folderWith({4, 9, 10}) + fetchResponse(3, 10, orderMail(10)) + "t4 NO busy\r\n" +
                          fetchAnswer(1, 4, orderMail(4), 5));
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"4", "10"})) << run.out;
    EXPECT_NE(run.err.find("geschlossen. Nicht gelesen: 1 Nachricht (UID 9).\n"), std::string::npos)
        << run.err;
}

TEST(ImapRead, MarksEachBatchReadWholeWithOneCommand)
{
    // Two batches; the second is cut off after UID 9, which then stays unread on the server.
    ScriptedServer server(folderWith({4, 5, 9, 10}) + fetchResponse(1, 4, orderMail(4)) +
                          fetchAnswer(2, 5, orderMail(5), 4) + "t5 OK\r\n" + fetchResponse(3, 9, kNine));
    reader::ImapReadOptions options;
    options.markSeen = true;
    options.batchBytes = 600;
    const FolderRun run = readFolder(server, options);
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(csvUids(run.out), (std::vector<std::string>{"4", "5", "9"})) << run.out;
    EXPECT_NE(run.err.find("Nicht gelesen: 1 Nachricht (UID 10)."), std::string::npos) << run.err;
    EXPECT_EQ(server.sent,
              "t1 SELECT \"INBOX\"\r\nt2 UID SEARCH ALL\r\nt3 UID FETCH 4:5,9:10 (UID RFC822.SIZE)\r\n"
              "t4 UID FETCH 4:5 (UID BODY.PEEK[])\r\nt5 UID STORE 4:5 +FLAGS.SILENT (\\Seen)\r\n"
              "t6 UID FETCH 9:10 (UID BODY.PEEK[])\r\n");
}

TEST(ImapRead, MarksOneByOneWhenTheServerRefusesTheBatch)
{
    ScriptedServer server(folderWith({4, 5}) + fetchResponse(1, 4, orderMail(4)) +
                          fetchAnswer(2, 5, orderMail(5), 4) +
                          "t5 NO Permission denied\r\nt6 OK\r\nt7 NO Message is gone\r\nt8 OK\r\n");
    reader::ImapReadOptions options;
    options.markSeen = true;
    const FolderRun run = readFolder(server, options);
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    EXPECT_EQ(run.err,
              "bestellcode: „imaps://laden@mail.example.de/INBOX“, UID 5 lässt sich nicht als gelesen "
              "markieren („Message is gone“).\n");
    EXPECT_NE(server.sent.find("t5 UID STORE 4:5 +FLAGS.SILENT (\\Seen)\r\nt6 UID STORE 4 +FLAGS.SILENT "
                               "(\\Seen)\r\nt7 UID STORE 5 +FLAGS.SILENT (\\Seen)\r\nt8 LOGOUT\r\n"),
              std::string::npos)
        << server.sent;
}

// A server that, once its script is done, repeats `endless` for ever, `step` bytes at a time and
// one second for each.
class EndlessServer : public reader::ImapTransport {
public:
    EndlessServer(std::string script, std::string endless, std::size_t step)
        : m_script(std::move(script)), m_endless(std::move(endless)), m_step(step)
    {
    }
    bool send(std::string_view) override { return true; }
    std::size_t receive(char* buffer, std::size_t size) override
    {
        if (m_at < m_script.size()) {
            const std::size_t n = m_script.copy(buffer, size, m_at);
            m_at += n;
            return n;
        }
        ++seconds;
        const std::size_t n = std::min(size, m_step);
        for (std::size_t i = 0; i < n; ++i, ++m_at)
            buffer[i] = m_endless[(m_at - m_script.size()) % m_endless.size()];
        received += n;
        return n;
    }
    std::string failure() const override { return "geschlossen"; }

    std::size_t received = 0;
    long seconds = 0;

private:
    std::string m_script;
    std::string m_endless;
    std::size_t m_step;
    std::size_t m_at = 0;
};

struct EndlessCase {
    const char* name;
    std::string endless;
    std::size_t step;
    const char* error;
};

void PrintTo(const EndlessCase& row, std::ostream* out)
{
    *out << row.name;
}

class ImapEndlessAnswer : public testing::TestWithParam<EndlessCase> {};

TEST_P(ImapEndlessAnswer, EndsWithTheServerNamedInBoundedTimeAndBytes)
{
    const EndlessCase& row = GetParam();
    EndlessServer server(folderWith({4, 9}) + fetchResponse(1, 4, orderMail(4)), row.endless, row.step);
    reader::ImapReadOptions options;
    options.limits.unkeptBytes = 1 << 20;
    options.limits.clock = [&server] {
        return std::chrono::steady_clock::time_point(std::chrono::seconds(server.seconds));
    };
    const FolderRun run = readFolder(server, options);
    EXPECT_EQ(run.status, reader::kExitNoCode);
    EXPECT_EQ(csvUids(run.out), std::vector<std::string>{"4"}) << run.out;
    EXPECT_NE(
        run.err.find(std::string("Die Verbindung zu „imaps://laden@mail.example.de/INBOX“ brach ab: Der "
                                 "Server „mail.example.de“ ") +
                     row.error +
                     "; die Verbindung wird nicht weiter benutzt. Nicht gelesen: 1 Nachricht "
                     "(UID 9)."),
        std::string::npos)
        << run.err;
    EXPECT_LT(server.received, (std::size_t{1} << 20) + 200'000);
    EXPECT_LT(server.seconds, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ImapEndlessAnswer,
    testing::Values(EndlessCase{"flags for ever", "* 1 FETCH (FLAGS (\\Seen))\r\n", 65536,
                                "sendet auf einen Befehl mehr als 1 MiB neben den erfragten Nachrichten"},
                    EndlessCase{"status news for ever", "* OK Still here\r\n", 65536,
                                "sendet auf einen Befehl mehr als 1 MiB neben den erfragten Nachrichten"},
                    EndlessCase{"a line without end", "x", 65536,
                                "sendet auf einen Befehl mehr als 1 MiB neben den erfragten Nachrichten"},
                    EndlessCase{"a dropped literal without end", "* 7 FETCH (UID 77 BODY[] {900000}\r\n",
                                65536,
                                "sendet auf einen Befehl mehr als 1 MiB neben den erfragten Nachrichten"},
                    EndlessCase{"messages not asked for, their UIDs after them",
                                "* 7 FETCH (BODY[] {1000}\r\n" + std::string(1000, 'x') + " UID 77)\r\n",
                                65536,
                                "sendet auf einen Befehl mehr als 1 MiB neben den erfragten Nachrichten"},
                    EndlessCase{"one byte a second", "* 1 FETCH (FLAGS (\\Seen))\r\n", 1,
                                "hat eine Antwort in 121 s nicht zu Ende geschickt"}));

TEST(ImapTexts, AreGerman)
{
    EXPECT_EQ(reader::progressText(0, 5000, 0), "0 von 5.000 Nachrichten gelesen");
    EXPECT_EQ(reader::progressText(1234, 5000, 4.0), "1.234 von 5.000 Nachrichten gelesen, 309 je Sekunde");
    EXPECT_EQ(reader::progressText(1, 1, 0.5), "1 von 1 Nachricht gelesen, 2 je Sekunde");
    EXPECT_EQ(reader::progressText(1000000, 1000000, 2.0),
              "1.000.000 von 1.000.000 Nachrichten gelesen, 500.000 je Sekunde");
    EXPECT_EQ(reader::uidList(std::vector<std::uint32_t>{3, 4, 5, 8}), "3–5, 8");
    std::vector<std::uint32_t> scattered;
    for (std::uint32_t uid = 1; uid <= 100; uid += 2)
        scattered.push_back(uid);
    EXPECT_EQ(reader::uidList(scattered),
              "1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, "
              "39 und 30 weitere");
    EXPECT_EQ(reader::megabytes(25'000'000), "25 MB");
    EXPECT_EQ(reader::megabytes(70'123'456), "70,1 MB");
}

TEST(ImapTexts, ProgressLineIsRedrawnInPlaceAndCleared)
{
    std::string terminal;
    reader::ProgressLine line([&terminal](std::string_view t) { terminal += t; });
    line.update(1, 10);
    line.clear();
    line.update(10, 10);
    line.finish();
    EXPECT_TRUE(terminal.starts_with("\r1 von 10 Nachrichten gelesen")) << terminal;
    // Cleared with spaces, then drawn anew at the start of the line.
    EXPECT_NE(terminal.find("     \r\r10 von 10 Nachrichten gelesen"), std::string::npos) << terminal;
    EXPECT_TRUE(terminal.ends_with("\n")) << terminal;
}

TEST(ImapTexts, DatesAreReadAsTheShopWritesThem)
{
    for (const auto& [text, shown] :
         std::vector<std::pair<std::string, std::string>>{{"2025-01-14", "14.01.2025"},
                                                          {"14.01.2025", "14.01.2025"},
                                                          {"4.1.2025", "04.01.2025"},
                                                          {"2024-02-29", "29.02.2024"}}) {
        const auto date = reader::parseShopDate(text);
        ASSERT_TRUE(date) << text;
        EXPECT_EQ(reader::germanDate(*date), shown);
    }
    for (const char* text : {"2025-02-29", "2025-13-01", "2025-1-4", "31.04.2025", "14.01.25", "gestern", "",
                             "2025-01-14 ", "+1.01.2025", "1969-12-31"})
        EXPECT_FALSE(reader::parseShopDate(text)) << text;
}

struct CallCase {
    std::vector<std::string_view> arguments;
    std::string error; // in the error; empty for a call that is right
};

TEST(ImapCall, OptionsBelongToImapAndTheAddressIsNeverRepeated)
{
    for (const CallCase& row : std::vector<CallCase>{
             {{"--imap", "imaps://a@b/INBOX", "--unseen", "--since", "2025-01-14", "--mark-seen", "--cacert",
               "ca.pem"},
              ""},
             {{"--csv", "--imap=imaps://a@b/INBOX", "--since=14.01.2025"}, ""},
             {{"--imap"}, "--imap erwartet eine Adresse"},
             {{"--imap="}, "--imap erwartet eine Adresse"},
             {{"--imap", "imaps://a:Geheim@b/", "--imap", "imaps://a:Geheim@c/"},
              "zwei werden nicht angenommen"},
             {{"--imap", "imaps://a@b/", "post.mbox"}, "keine Dateien"},
             {{"--unseen", "post.mbox"}, "gelten nur mit --imap"},
             {{"--cacert", "ca.pem"}, "gelten nur mit --imap"},
             {{"--cacert"}, "--cacert erwartet eine Datei"},
             {{"--imap", "imaps://a@b/", "--since", "14.1."}, "--since erwartet ein Datum wie 2025-01-14"},
             {{"--imap", "imaps://a@b/", "--since"}, "--since erwartet ein Datum"},
             {{"--imaps", "x"}, "unbekannte Option „--imaps“"}}) {
        const reader::Arguments call = reader::parseArguments(row.arguments);
        if (row.error.empty()) {
            EXPECT_EQ(call.error, "") << row.arguments[0];
            EXPECT_EQ(call.imap, "imaps://a@b/INBOX");
        } else {
            EXPECT_NE(call.error.find(row.error), std::string::npos) << call.error;
            EXPECT_EQ(call.error.find("Geheim"), std::string::npos) << call.error;
        }
    }
    const reader::Arguments call =
        reader::parseArguments({"--imap", "imaps://a@b/INBOX", "--unseen", "--since", "2025-01-14",
                                "--mark-seen", "--cacert", "ca.pem"});
    EXPECT_TRUE(call.search.unseen);
    EXPECT_TRUE(call.markSeen);
    EXPECT_EQ(call.caFile, "ca.pem");
    ASSERT_TRUE(call.search.since);
    EXPECT_EQ(reader::germanDate(*call.search.since), "14.01.2025");
    EXPECT_TRUE(call.files.empty());
}

TEST(ImapPassword, NetrcIsAskedOnlyForItsOwnServer)
{
    EXPECT_TRUE(
        reader::netrcNamesHost("machine mail.example.de login laden password x\n", "mail.example.de"));
    EXPECT_TRUE(reader::netrcNamesHost("machine other login a password b\nmachine MAIL.example.de\n",
                                       "mail.example.de"));
    EXPECT_TRUE(reader::netrcNamesHost("machine \"mail.example.de\" login laden", "mail.example.de"));
    EXPECT_TRUE(reader::netrcNamesHost("machine x login y\ndefault login z password w", "mail.example.de"));
    EXPECT_FALSE(reader::netrcNamesHost("machine other.example.de login mail.example.de", "mail.example.de"));
    EXPECT_FALSE(reader::netrcNamesHost("login laden password mail.example.de", "mail.example.de"));
    EXPECT_FALSE(reader::netrcNamesHost("", "mail.example.de"));
}

TEST(ImapPassword, IsHiddenWhereverItStands)
{
    EXPECT_EQ(reader::withoutSecret("Login als laden:Geheim1 mit Geheim1 abgelehnt", "Geheim1"),
              "Login als laden:… mit … abgelehnt");
    EXPECT_EQ(reader::withoutSecret("aaaa", "aa"), "……");
    EXPECT_EQ(reader::withoutSecret("nichts", ""), "nichts");

    std::string shown;
    std::string password = "Geheim1";
    const reader::Write write = reader::hidingSecret([&shown](std::string_view t) { shown += t; }, password);
    write("Server: Geheim1 falsch\n");
    write("UID 4\n");
    password.clear();
    write("Geheim1\n");
    EXPECT_EQ(shown, "Server: … falsch\nUID 4\nGeheim1\n");
}

} // namespace
