// The stand-in decoder of builds without GMime (the Windows build): it reads pasted text and
// mails that carry their text unencoded, and recognises every MIME encoding it cannot decode.

#include "reader/mime/charsets.h"
#include "reader/mime/decoder.h"
#include "reader/mime/headerblock.h"
#include "reader/text/ascii.h"
#include "reader/text/encoding.h"

#include <algorithm>

namespace reader {

namespace {

// The value of parameter `name` in a lower-case field such as `text/plain; charset="utf-8"`.
std::string parameterOf(std::string_view value, std::string_view name)
{
    for (std::size_t at = value.find(';'); at != std::string_view::npos;) {
        const std::string_view rest = value.substr(at + 1);
        const std::size_t end = rest.find(';');
        const std::string_view parameter = rest.substr(0, end);
        const std::size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && trimmed(parameter.substr(0, equals)) == name) {
            std::string_view v = trimmed(parameter.substr(equals + 1));
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
        at = end == std::string_view::npos ? end : at + 1 + end;
    }
    return {};
}

// Without a MIME library the fields are shown as written, encoded words included.
MailHeaders plainHeaders(const HeaderBlock& block)
{
    MailHeaders headers;
    headers.from = std::string(fieldValue(block, "From").value_or(""));
    headers.date = std::string(fieldValue(block, "Date").value_or(""));
    headers.subject = std::string(fieldValue(block, "Subject").value_or(""));
    std::string_view id = fieldValue(block, "Message-ID").value_or("");
    if (id.starts_with('<') && id.ends_with('>'))
        id = id.substr(1, id.size() - 2);
    headers.messageId = std::string(id);
    std::string_view address = headers.from;
    if (const std::size_t open = address.rfind('<'); open != std::string_view::npos) {
        address.remove_prefix(open + 1);
        address = address.substr(0, std::min(address.find('>'), address.size()));
    }
    headers.address = lowered(address);
    return headers;
}

// What makes the mail unreadable without a MIME library, or "" when its body is plain text.
std::string encodingOf(const HeaderBlock& block)
{
    if (const auto type = fieldValue(block, "Content-Type")) {
        const std::string value = lowered(*type);
        if (trimmed(std::string_view(value).substr(0, std::min(value.find(';'), value.size()))) !=
            "text/plain")
            return "Content-Type: " + std::string(*type);
        if (const std::string charset = parameterOf(value, "charset"); charsetOf(charset) == Charset::Other)
            return "Zeichensatz " + charset;
    }
    if (const auto encoding = fieldValue(block, "Content-Transfer-Encoding")) {
        const std::string value = lowered(*encoding);
        if (value != "7bit" && value != "8bit" && value != "binary")
            return "Content-Transfer-Encoding: " + std::string(*encoding);
    }
    return {};
}

class PlainDecoder : public MimeDecoder {
public:
    DecodedMessage decode(std::string&& bytes) override
    {
        DecodedMessage message;
        const std::optional<HeaderBlock> block = readHeaderBlock(bytes);
        if (!block)
            return undecodedText(std::move(bytes));
        message.isMail = true;
        message.headers = plainHeaders(*block);
        if (const std::string encoding = encodingOf(*block); !encoding.empty()) {
            message.refusal =
                "Die Nachricht ist MIME-kodiert (" + encoding +
                "). Diese Ausgabe von bestellcode ist ohne MIME-Bibliothek gebaut und liest nur "
                "unkodierte Mails; kodierter Text würde als falsche Werte gelesen. Bitte die Mail im "
                "Mailprogramm öffnen und den Bestellcode als Text in bestellcode einfügen.";
            return message;
        }
        message.text = bytes.substr(block->bodyStart);
        // A single-byte charset it knows is converted, as the Windows code page always was.
        if (charsetOf(parameterOf(lowered(fieldValue(*block, "Content-Type").value_or("")), "charset")) ==
            Charset::Windows1252)
            message.text = windows1252ToUtf8(message.text);
        return message;
    }
};

} // namespace

std::unique_ptr<MimeDecoder> makePlainDecoder()
{
    return std::make_unique<PlainDecoder>();
}

} // namespace reader
