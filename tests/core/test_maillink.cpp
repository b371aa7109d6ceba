// The shop's address in the hint beside "Bestellcode Kopieren": the code copied as by the button,
// then one new e-mail to the order mailbox with the code as its body, RFC 6068-encoded.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "links/mailto.h"
#include "ordertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The code a form produces before any input; the first test expects exactly this on the clipboard.
const std::string kCode = ordertext::untouchedCode();

// Each test gets a fresh fake platform and a form built on it, and the fixture ticks the fake
// ticker once before the test body runs.
struct MailLink : ::testing::Test {
    FakePlatform p;
    TForm1 form{p.platform};

    MailLink() { p.ticker.tick(); }

    // Memo9's text is the reference that the tests compare Memo8 against after a click.
    std::string blank() const { return form.Memo9.text(); }
};

TEST_F(MailLink, CopiesTheCodeAndOpensOneNewMailWithIt)
{
    form.Label23.userClick();
    EXPECT_EQ(p.clipboard.content, kCode);
    // The mailbox is encoded with "@" left literal. The body is a line of text, then %0D%0A (CR
    // LF), then the code with every comma as %2C.
    EXPECT_EQ(p.browser.opened,
              std::vector<std::string>{"mailto:" + links::percentEncoded(links::orderMailbox(), "@") +
                                       "?subject=Bestellung%20Tachoumbau&body="
                                       "Bestellcode%20bitte%20per%20Mail%20Verschicken%3A%0D%0A"
                                       "-1%2C-1%2C-1%2C-1%2C-1%2C0%2C1%2C0%2C0%2C0%2C1%2C0%2C-1%2C-1%2C0%2C"
                                       "-1%2C0%2C0%2C0%2C0%2C0%2C0%2C0%2C0%2C0%2C%2C%2C%2C%2C"});
    // The mail program opening is the confirmation; a box would stand in front of it.
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_EQ(form.Memo8.text(), blank());
}

TEST_F(MailLink, EachClickBuildsTheCodeAfreshLikeTheButton)
{
    // Inserting text at position 0 of the empty Edit1 changes the code, so a stale copy of kCode
    // would show. The inserted name must reach the link as UTF-8 escapes between encoded commas,
    // such as ü as %C3%BC.
    form.Edit1.userReplace(0, 0, "Jürgen");
    form.Label23.userClick();
    // Button1's clipboard content is the reference; the label's second click must produce the same
    // content and the same link as its first.
    form.Button1.userClick();
    const std::string byButton = p.clipboard.content;
    form.Label23.userClick();
    EXPECT_EQ(p.clipboard.content, byButton);
    ASSERT_EQ(p.browser.opened.size(), 2u);
    EXPECT_EQ(p.browser.opened[0], p.browser.opened[1]);
    EXPECT_NE(p.browser.opened[0].find("%2CJ%C3%BCrgen%2C"), std::string::npos) << p.browser.opened[0];
}

// One failure case: which fake services refuse, and the exact list of messages expected; an empty
// list means no box is shown.
struct Refusal {
    const char* name;
    bool clipboardWorks;
    bool browserWorks;
    std::vector<std::string> shown;
};

class MailLinkRefused : public MailLink, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MailLinkRefused, SaysWhatHappenedToTheCode)
{
    p.clipboard.works = GetParam().clipboardWorks;
    p.browser.works = GetParam().browserWorks;
    form.Label23.userClick();
    EXPECT_EQ(p.messages.shown, GetParam().shown);
    // The mail link is tried exactly once, whether or not the browser accepts it.
    EXPECT_EQ(p.browser.opened.size(), 1u);
    EXPECT_EQ(form.Memo8.text(), blank());
}

// The lambda names each case after its name field, so failures read as
// Services/MailLinkRefused/NoMailProgram.
INSTANTIATE_TEST_SUITE_P(
    Services, MailLinkRefused,
    ::testing::Values(
        Refusal{
            "NoMailProgram",
            true,
            false,
            {"Das E-Mail-Programm konnte nicht geöffnet werden. Der Bestellcode liegt in der Zwischenablage; "
             "bitte in eine E-Mail an " +
             std::string(links::orderMailbox()) + " einfügen und abschicken."}},
        Refusal{"NeitherWorks",
                false,
                false,
                {"Das E-Mail-Programm konnte nicht geöffnet werden, und der Bestellcode konnte nicht in die "
                 "Zwischenablage kopiert werden. Bitte erneut versuchen."}},
        // The new mail holds the code; the clipboard was only its second home.
        Refusal{"OnlyTheClipboardFails", false, true, {}}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

// The literal field lists characters kept as they are besides the unreserved ones.
struct Encoded {
    const char* name;
    std::string text;
    std::string literal;
    std::string encoded;
};

class PercentEncoding : public ::testing::TestWithParam<Encoded> {};

TEST_P(PercentEncoding, KeepsOnlyWhatStandsForItself)
{
    // Every other byte becomes %XX in uppercase hex, so "a.b+c%d@x-y.de" with "@" literal gives
    // "a.b%2Bc%25d@x-y.de".
    EXPECT_EQ(links::percentEncoded(GetParam().text, GetParam().literal), GetParam().encoded);
}

// The Bytes case builds its string with an explicit length of 3 so the leading NUL is kept rather
// than ending the text.
INSTANTIATE_TEST_SUITE_P(
    Mailto, PercentEncoding,
    ::testing::Values(Encoded{"Unreserved", "AZaz09-._~", "", "AZaz09-._~"},
                      Encoded{"Umlauts", "Weiß ä€", "", "Wei%C3%9F%20%C3%A4%E2%82%AC"},
                      // What would end a value, start a header field or an escape, or read as a space.
                      Encoded{"Delimiters", "&=?#%+ ;/:@!$'()*", "",
                              "%26%3D%3F%23%25%2B%20%3B%2F%3A%40%21%24%27%28%29%2A"},
                      Encoded{"LineBreak", "\r\n", "", "%0D%0A"},
                      Encoded{"Bytes", std::string("\0\x7f\xff", 3), "", "%00%7F%FF"},
                      Encoded{"Mailbox", "a.b+c%d@x-y.de", "@", "a.b%2Bc%25d@x-y.de"}),
    [](const ::testing::TestParamInfo<Encoded>& row) { return std::string(row.param.name); });

} // namespace
