#include "reader/imap/address.h"

#include "form/utf8.h"
#include "reader/imap/passwordsources.h"
#include "reader/text/ascii.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace reader {

namespace {

constexpr std::string_view kExample = "imaps://bestellung@mail.example.de/INBOX";

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A "%" not followed by two hex digits, which curl keeps as it stands.
bool hasBrokenEscape(std::string_view text)
{
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1))
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
            return true;
    return false;
}

// Valid UTF-8 without control characters: what may be shown and sent.
bool isCleanText(std::string_view text)
{
    if (!utf8::isValid(text))
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Step step = utf8::next(text, i);
        if (isControl(step.character))
            return false;
        i += step.size;
    }
    return true;
}

bool isHostName(std::string_view host)
{
    const auto isHostCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    return !host.empty() && utf8::isValid(host) && std::all_of(host.begin(), host.end(), isHostCharacter);
}

std::string refused(std::string_view why)
{
    return "Die IMAP-Adresse wird nicht angenommen: " + std::string(why) +
           " Beispiel: " + std::string(kExample) + ".";
}

const std::string kHostRefused =
    refused("nach „//“ muss der Name des Servers stehen (Buchstaben, Ziffern, „-“ und „.“).");
const std::string kPortRefused = refused("der Port nach „:“ muss eine Zahl von 1 bis 65535 sein.");
const std::string kUserRefused =
    refused("der Benutzername vor „@“ ist leer oder enthält Steuerzeichen, „;“ oder eine ungültige %-Folge.");
const std::string kIpv6Open = refused("die IPv6-Adresse in „[…]“ ist nicht geschlossen.");
const std::string kIpv6Only = refused("in „[…]“ darf nur eine IPv6-Adresse stehen.");
const std::string kFolderRefused =
    refused("der Ordnername enthält Steuerzeichen (auch als %0D, %0A …) oder eine ungültige %-Folge.");

// Only what would end the user or start an escape is escaped: the address stays readable.
std::string shownUser(std::string_view user)
{
    return utf8::percentEncoded(
        user, [](char c) { return std::string_view("@:/%;").find(c) != std::string_view::npos; });
}

using UrlPart = std::optional<std::string>;

// One part of a URL that curl has read; nullopt where the URL has none, or where decoding it
// would give a control character.
UrlPart urlPart(CURLU* url, CURLUPart which, unsigned flags = 0)
{
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK)
        return std::nullopt;
    std::string part(text);
    curl_free(text);
    return part;
}

// IMAP's modified UTF-7 (RFC 3501, 5.1.3): printable ASCII as it is, "&" as "&-", everything
// else as UTF-16 in base64 with "," for "/", between "&" and "-". Nullopt for invalid UTF-8.
// Written here because only glibc's iconv has it ("UTF-7-IMAP"), Windows' has not.
std::optional<std::string> modifiedUtf7(std::string_view utf8Text)
{
    if (!utf8::isValid(utf8Text))
        return std::nullopt;
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+,";
    std::string out;
    std::uint32_t bits = 0;
    int pending = 0; // bits in `bits` not yet written
    bool inBase64 = false;
    const auto unit = [&](std::uint32_t value) {
        bits = (bits << 16) | value;
        pending += 16;
        while (pending >= 6) {
            pending -= 6;
            out += kDigits[(bits >> pending) & 0x3F];
        }
        bits &= (1u << pending) - 1;
    };
    const auto close = [&] {
        if (pending > 0)
            out += kDigits[(bits << (6 - pending)) & 0x3F];
        out += '-';
        bits = 0;
        pending = 0;
        inBase64 = false;
    };
    for (const char32_t c : utf8::decode(utf8Text)) {
        if (c >= 0x20 && c <= 0x7E) {
            if (inBase64)
                close();
            out += c == U'&' ? std::string("&-") : std::string(1, static_cast<char>(c));
            continue;
        }
        if (!inBase64) {
            out += '&';
            inBase64 = true;
        }
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    if (inBase64)
        close();
    return out;
}

} // namespace

std::string ImapAddress::shown() const
{
    std::string text = implicitTls ? "imaps://" : "imap://";
    if (!user.empty())
        text += shownUser(user) + "@";
    text += host;
    if (portGiven)
        text.append(":").append(std::to_string(port));
    return text.append("/").append(folder);
}

std::string ImapAddress::connectUrl(bool withUser) const
{
    std::string url = implicitTls ? "imaps://" : "imap://";
    if (withUser && !user.empty())
        url += utf8::percentEncoded(user, [](char c) { return !utf8::isUnreservedInUrl(c); }) + "@";
    return url.append(host).append(":").append(std::to_string(port)).append("/");
}

ParsedImapAddress parseImapAddress(std::string_view url)
{
    ParsedImapAddress result;
    const auto refuse = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };
    ImapAddress address;
    // curl also reads "imaps:/host" and takes the folder of "imaps:///INBOX" for the server: the
    // scheme is checked as the shop must write it.
    std::size_t schemeSize = 0;
    if (startsWithIgnoringCase(url, "imaps://")) {
        schemeSize = 8;
    } else if (startsWithIgnoringCase(url, "imap://")) {
        address.implicitTls = false;
        address.port = 143;
        schemeSize = 7;
    } else {
        return refuse(refused("sie muss mit „imaps://“ oder „imap://“ beginnen."));
    }
    const std::string_view rest = url.substr(schemeSize);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));

    // The password check comes first, on the address as typed, so that no message ever repeats one.
    const std::size_t at = authority.rfind('@');
    const std::string_view userInfo =
        at == std::string_view::npos ? std::string_view() : authority.substr(0, at);
    if (userInfo.find(':') != std::string_view::npos)
        return refuse(
            "In der IMAP-Adresse steht ein Passwort. Es gehört nicht auf die Befehlszeile, wo andere "
            "Benutzer des Rechners und der Verlauf der Shell es sehen; bestellcode nimmt es aus " +
            std::string(kNetrcFileName) + ", aus TACHO_IMAP_PASSWORD oder fragt " +
            std::string(kAtTheConsole) + " danach.");

    // Where curl is lenient, the address is not: it would decode a host name's %-escapes, drop
    // an empty port and keep a broken %-escape as it stands.
    const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (hostPort.empty() || (!hostPort.starts_with('[') && hostPort.find('%') != std::string_view::npos))
        return refuse(kHostRefused);
    if (hostPort.ends_with(':'))
        return refuse(kPortRefused);
    if (hasBrokenEscape(userInfo))
        return refuse(kUserRefused);
    if (url.find('\0') != std::string_view::npos)
        return refuse(kFolderRefused);

    // A login that is a mail address may keep its "@" plain: curl ends the user at the first "@",
    // the shop at the last.
    std::string typed(url.substr(0, schemeSize));
    for (const char c : userInfo) {
        if (c == '@')
            typed += "%40";
        else
            typed += c;
    }
    typed.append(rest.substr(userInfo.size()));

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed)
        return refuse(refused("für ihr Lesen fehlt der Speicher."));
    // Spaces stand in folder names ("Gesendete Objekte"); "a/../b" is a folder name, not a way to "b".
    switch (curl_url_set(parsed.get(), CURLUPART_URL, typed.c_str(),
                         CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS)) {
    case CURLUE_OK:
        break;
    case CURLUE_BAD_PORT_NUMBER:
        return refuse(kPortRefused);
    case CURLUE_BAD_IPV6:
        return refuse(hostPort.find(']') == std::string_view::npos ? kIpv6Open : kIpv6Only);
    case CURLUE_BAD_HOSTNAME:
    case CURLUE_NO_HOST:
        return refuse(kHostRefused);
    case CURLUE_BAD_LOGIN:
    case CURLUE_BAD_USER:
        return refuse(kUserRefused);
    default:
        return refuse(kFolderRefused);
    }

    if (at != std::string_view::npos) {
        const UrlPart user = urlPart(parsed.get(), CURLUPART_USER, CURLU_URLDECODE);
        if (!user || user->empty() || !isCleanText(*user) || user->find(';') != std::string::npos ||
            urlPart(parsed.get(), CURLUPART_OPTIONS))
            return refuse(kUserRefused);
        address.user = *user;
    }

    if (urlPart(parsed.get(), CURLUPART_ZONEID))
        return refuse(kIpv6Only);
    const UrlPart host = urlPart(parsed.get(), CURLUPART_HOST);
    if (!host || (!host->starts_with('[') && !isHostName(*host)))
        return refuse(kHostRefused);
    address.host = *host;

    if (const UrlPart port = urlPart(parsed.get(), CURLUPART_PORT)) {
        const std::optional<std::uint16_t> value = numberOf<std::uint16_t>(*port);
        if (!value || *value == 0)
            return refuse(kPortRefused);
        address.port = *value;
        address.portGiven = true;
    }

    if (urlPart(parsed.get(), CURLUPART_FRAGMENT))
        return refuse(refused("„#“ gehört nicht in die Adresse."));
    if (urlPart(parsed.get(), CURLUPART_QUERY))
        return refuse(refused("eine Suche in der Adresse („?…“) gibt es hier nicht; --since und --unseen "
                              "grenzen die Nachrichten ein."));
    const std::string path = urlPart(parsed.get(), CURLUPART_PATH).value_or("/");
    if (path.find(';') != std::string::npos)
        return refuse(
            refused("Zusätze wie „;UID=…“ gehören nicht in die Adresse: bestellcode liest den ganzen "
                    "Ordner, --since und --unseen grenzen ihn ein (ein „;“ im Ordnernamen als %3B)."));
    if (hasBrokenEscape(path))
        return refuse(kFolderRefused);
    // The slashes that end the path end no folder name; a %2F there belongs to it.
    std::size_t trailing = 0;
    while (trailing + 1 < path.size() && path[path.size() - 1 - trailing] == '/')
        ++trailing;
    if (path.size() > 1 + trailing) {
        std::optional<std::string> folder = urlPart(parsed.get(), CURLUPART_PATH, CURLU_URLDECODE);
        if (!folder || !isCleanText(*folder))
            return refuse(kFolderRefused);
        folder->erase(folder->size() - trailing).erase(0, 1);
        if (folder->find_first_of("\"\\*%") != std::string::npos)
            return refuse(
                refused("Anführungszeichen, „\\“, „*“ und „%“ werden in Ordnernamen nicht angenommen."));
        if (folder->size() > 1000)
            return refuse(refused("der Ordnername ist länger als 1000 Bytes."));
        if (!modifiedUtf7(*folder))
            return refuse(
                "Der Ordnername „" + *folder +
                "“ lässt sich nicht in der Schreibweise von IMAP senden: er ist kein gültiges UTF-8.");
        address.folder = std::move(*folder);
    }
    result.address = std::move(address);
    return result;
}

std::string imapFolderName(std::string_view utf8Text)
{
    return modifiedUtf7(utf8Text).value_or(std::string());
}

std::string imapQuoted(std::string_view atomText)
{
    return std::string("\"").append(atomText).append("\"");
}

} // namespace reader
