// The IMAP side of the reader without a network: the address as the shop types it, the commands
// sent and the server's answers read, a folder read through a scripted server, and the small
// texts. The real server is in tests/reader/check_imap.py.

#include "order/ordercode.h"
#include "reader/cli/commandline.h"
#include "reader/imap/address.h"
#include "reader/imap/folder.h"
#include "reader/imap/progressline.h"
#include "reader/imap/read.h"

#ifdef TACHO_HAS_CURL
#include "reader/imap/credentials.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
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
                    "imaps://J%C3%BCrgen%20W@mail.example.de:993/"}));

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
        RefusedCase{"imaps://mail.example.de/INBOX#x", "„#“"}));

TEST(ImapFolderName, IsWrittenInModifiedUtf7)
{
    EXPECT_EQ(reader::imapFolderName("INBOX"), "INBOX");
    EXPECT_EQ(reader::imapFolderName("Aufträge"), "Auftr&AOQ-ge");
    EXPECT_EQ(reader::imapFolderName("Grüße & Bestellungen"), "Gr&APwA3w-e &- Bestellungen");
    // The example of RFC 3501, 5.1.3.
    EXPECT_EQ(reader::imapFolderName("~peter/mail/台北/日本語"), "~peter/mail/&U,BTFw-/&ZeVnLIqe-");
    EXPECT_EQ(reader::imapFolderName("Post 📦"), "Post &2D3c5g-");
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

std::string fetchAnswer(int sequence, int uid, const std::string& bytes, int tag)
{
    return "* " + std::to_string(sequence) + " FETCH (UID " + std::to_string(uid) + " BODY[] {" +
           std::to_string(bytes.size()) + "}\r\n" + bytes + ")\r\nt" + std::to_string(tag) + " OK\r\n";
}

struct FolderRun {
    std::string out;
    std::string err;
    int status = 0;
};

FolderRun readFolder(ScriptedServer& server, const reader::ImapReadOptions& options)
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
                          fetchAnswer(1, 4, orderMail(4), 4) + "* 2 FETCH (UID 9 BODY[] {" +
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
              "t4 UID FETCH 4 (UID BODY.PEEK[])\r\nt5 UID FETCH 9 (UID BODY.PEEK[])\r\n");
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
    // UID 4 is gone before its size is asked for, UID 5 before it is fetched.
    ScriptedServer server(
        "t1 OK\r\n* SEARCH 4 5 6\r\nt2 OK\r\n"
        "* 2 FETCH (UID 5 RFC822.SIZE 300)\r\n* 3 FETCH (UID 6 RFC822.SIZE 300)\r\nt3 OK\r\n"
        "t4 OK\r\n" +
        fetchAnswer(1, 6, orderMail(6), 5) + "t6 OK\r\n");
    const FolderRun run = readFolder(server, {});
    EXPECT_EQ(run.status, reader::kExitValid) << run.err;
    for (const char* uid : {"UID 4", "UID 5"})
        EXPECT_NE(
            run.err.find(std::string("„imaps://laden@mail.example.de/INBOX“, ") + uid +
                         " ist nicht mehr im Ordner (inzwischen gelöscht oder verschoben); nicht gelesen."),
            std::string::npos)
            << run.err;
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

#ifdef TACHO_HAS_CURL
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
}
#endif

} // namespace
