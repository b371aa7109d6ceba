#include "reader/imap/address.h"

#include "form/utf8.h"
#include "reader/text/ascii.h"

#include <charconv>

namespace reader {

namespace {

constexpr std::string_view kExample = "imaps://bestellung@mail.example.de/INBOX";

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XY sequences decoded; nullopt for a broken one.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return result;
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

bool isHostCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || u >= 0x80;
}

std::string refused(std::string_view why)
{
    return "Die IMAP-Adresse wird nicht angenommen: " + std::string(why) +
           " Beispiel: " + std::string(kExample) + ".";
}

// Only what would end the user or start an escape is escaped: the address stays readable.
std::string shownUser(std::string_view user)
{
    return utf8::percentEncoded(
        user, [](char c) { return std::string_view("@:/%;").find(c) != std::string_view::npos; });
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
    ImapAddress address;
    std::string_view rest = url;
    if (startsWithIgnoringCase(rest, "imaps://")) {
        rest.remove_prefix(8);
    } else if (startsWithIgnoringCase(rest, "imap://")) {
        address.implicitTls = false;
        address.port = 143;
        rest.remove_prefix(7);
    } else {
        result.error = refused("sie muss mit „imaps://“ oder „imap://“ beginnen.");
        return result;
    }

    const std::size_t authorityEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    // The password check comes first, so that no message ever repeats one.
    std::string_view hostPort = authority;
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userInfo = authority.substr(0, at);
        if (userInfo.find(':') != std::string_view::npos) {
            result.error =
                "In der IMAP-Adresse steht ein Passwort. Es gehört nicht auf die Befehlszeile, wo andere "
                "Benutzer des Rechners und der Verlauf der Shell es sehen; bestellcode nimmt es aus "
                "~/.netrc, aus TACHO_IMAP_PASSWORD oder fragt am Terminal danach.";
            return result;
        }
        const std::optional<std::string> user = percentDecoded(userInfo);
        if (!user || user->empty() || !isCleanText(*user) || user->find(';') != std::string::npos) {
            result.error =
                refused("der Benutzername vor „@“ ist leer oder enthält Steuerzeichen, „;“ oder eine "
                        "ungültige %-Folge.");
            return result;
        }
        address.user = *user;
        hostPort = authority.substr(at + 1);
    }

    std::string_view portText;
    if (hostPort.starts_with('[')) {
        const std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos || close == 1) {
            result.error = refused("die IPv6-Adresse in „[…]“ ist nicht geschlossen.");
            return result;
        }
        for (char c : hostPort.substr(1, close - 1))
            if (hexValue(c) < 0 && c != ':' && c != '.') {
                result.error = refused("in „[…]“ darf nur eine IPv6-Adresse stehen.");
                return result;
            }
        address.host = std::string(hostPort.substr(0, close + 1));
        const std::string_view after = hostPort.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) {
            result.error = refused("nach der IPv6-Adresse darf nur „:Port“ stehen.");
            return result;
        }
        portText = after.empty() ? after : after.substr(1);
        address.portGiven = !after.empty();
    } else {
        const std::size_t colon = hostPort.find(':');
        address.host = std::string(hostPort.substr(0, colon));
        address.portGiven = colon != std::string_view::npos;
        if (address.portGiven)
            portText = hostPort.substr(colon + 1);
        bool clean = !address.host.empty() && utf8::isValid(address.host);
        for (char c : address.host)
            clean = clean && isHostCharacter(c);
        if (!clean) {
            result.error =
                refused("nach „//“ muss der Name des Servers stehen (Buchstaben, Ziffern, „-“ und „.“).");
            return result;
        }
    }
    if (address.portGiven) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() ||
            value == 0 || value > 65535 || portText.front() == '+') {
            result.error = refused("der Port nach „:“ muss eine Zahl von 1 bis 65535 sein.");
            return result;
        }
        address.port = static_cast<std::uint16_t>(value);
    }

    if (path.find('#') != std::string_view::npos) {
        result.error = refused("„#“ gehört nicht in die Adresse.");
        return result;
    }
    if (path.find('?') != std::string_view::npos) {
        result.error =
            refused("eine Suche in der Adresse („?…“) gibt es hier nicht; --since und --unseen grenzen "
                    "die Nachrichten ein.");
        return result;
    }
    if (path.find(';') != std::string_view::npos) {
        result.error =
            refused("Zusätze wie „;UID=…“ gehören nicht in die Adresse: bestellcode liest den ganzen "
                    "Ordner, --since und --unseen grenzen ihn ein (ein „;“ im Ordnernamen als %3B).");
        return result;
    }
    if (!path.empty())
        path.remove_prefix(1);
    while (path.ends_with('/'))
        path.remove_suffix(1);
    if (!path.empty()) {
        const std::optional<std::string> folder = percentDecoded(path);
        if (!folder || !isCleanText(*folder) || folder->empty()) {
            result.error =
                refused("der Ordnername enthält Steuerzeichen (auch als %0D, %0A …) oder eine ungültige "
                        "%-Folge.");
            return result;
        }
        if (folder->find_first_of("\"\\*%") != std::string::npos) {
            result.error =
                refused("Anführungszeichen, „\\“, „*“ und „%“ werden in Ordnernamen nicht angenommen.");
            return result;
        }
        if (folder->size() > 1000) {
            result.error = refused("der Ordnername ist länger als 1000 Bytes.");
            return result;
        }
        address.folder = *folder;
    }
    result.address = std::move(address);
    return result;
}

std::string imapFolderName(std::string_view utf8Text)
{
    static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+,";
    std::string result;
    std::u16string pending;
    const auto flush = [&] {
        if (pending.empty())
            return;
        result += '&';
        unsigned bits = 0;
        int count = 0;
        for (char16_t unit : pending) {
            bits = (bits << 16) | unit;
            count += 16;
            while (count >= 6) {
                count -= 6;
                result += kBase64[(bits >> count) & 63];
            }
        }
        if (count > 0)
            result += kBase64[(bits << (6 - count)) & 63];
        result += '-';
        pending.clear();
    };
    for (std::size_t i = 0; i < utf8Text.size();) {
        const utf8::Step step = utf8::next(utf8Text, i);
        i += step.size;
        const char32_t c = step.character;
        if (c >= 0x20 && c <= 0x7E) {
            flush();
            result += static_cast<char>(c);
            if (c == '&')
                result += '-';
        } else if (c > 0xFFFF) {
            pending += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            pending += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            pending += static_cast<char16_t>(c);
        }
    }
    flush();
    return result;
}

std::string imapQuoted(std::string_view atomText)
{
    return std::string("\"").append(atomText).append("\"");
}

} // namespace reader
