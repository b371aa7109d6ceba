/*
 * Implements MimeDecoder on GMime. decode passes text without a header block through unchanged; a
 * mail is copied into a GMime memory stream and parsed with a callback that gathers German
 * warnings, the sender's headers are taken, and the part tree is walked with an explicit stack.
 * Each leaf that is Outlook TNEF, text/plain or text/html is transfer-decoded (Base64 checked
 * first), joined where flowed, converted to UTF-8 and, for HTML, turned into text; the readable
 * parts are joined with a blank line between them. GMime and the HTML reading are readied once per
 * process, in the first constructor.
 */
#include "reader/mime/gmimedecoder.h"

#include "form/utf8.h"
#include "reader/mime/charsets.h"
#include "reader/mime/decoder.h"
#include "reader/mime/flowed.h"
#include "reader/mime/headerblock.h"
#include "reader/mime/htmltext.h"
#include "reader/mime/tnef.h"
#include "reader/text/ascii.h"
#include "reader/text/encoding.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <mutex>
#include <optional>

namespace reader {

namespace {

// Deleter for GObjects; it skips null, so an Owned can hold the result of a call that failed.
struct Unref {
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
// Ties a GMime object's reference to the scope of the unique_ptr.
template <typename T> using Owned = std::unique_ptr<T, Unref>;

struct GFree {
    // For strings GMime hands over that the caller must free with g_free.
    void operator()(void* memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<char, GFree>;

// A text GMime gives, trimmed, in UTF-8.
std::string cleaned(const char* text)
{
    // A null text from GMime becomes an empty string.
    return asUtf8(trimmed(text ? text : ""));
}

// A text from the mail inside a message: printable and not endless.
std::string shown(const char* item)
{
    // Passed through utf8::shortened with 100 and an ellipsis, so a long header name cannot swell
    // a warning.
    return utf8::shortened(cleaned(item), 100, "…");
}

class Warnings {
public:
    // The same text is kept once: a warning raised for several parts, such as an empty part, shows
    // a single time.
    void add(std::string text)
    {
        if (std::find(m_list.begin(), m_list.end(), text) == m_list.end())
            m_list.push_back(std::move(text));
    }
    // Moves the list out; call once, after parsing and reading are done.
    std::vector<std::string> take() { return std::move(m_list); }
    // Set by the callback on a truncated message and copied into DecodedMessage::cutOff.
    bool cutOff = false;

private:
    std::vector<std::string> m_list;
};

// The parser's findings that change what is read. Those about header fields the reader does not
// use (repeated fields, raw 8-bit text, badly encoded words) are left out.
void onParserWarning(gint64, GMimeParserWarning code, const gchar* item, gpointer data)
{
    // `data` is the Warnings handed to the parser options in decode.
    Warnings& warnings = *static_cast<Warnings*>(data);
    // The item, when GMime gives one, is quoted in German quotation marks after a space.
    const std::string what = item ? " „" + shown(item) + "“" : std::string();
    switch (code) {
    case GMIME_WARN_TRUNCATED_MESSAGE:
        warnings.cutOff = true;
        warnings.add(
            "Die Nachricht ist unvollständig: ein mehrteiliger Abschnitt wird nicht mit seiner Grenze "
            "(boundary) abgeschlossen, oder die Nachricht bricht mitten in einem Teil ab. Bitte prüfen, ob "
            "die Angaben vollständig sind.");
        break;
    case GMIME_CRIT_NESTING_OVERFLOW:
        warnings.add(
            "Die Nachricht ist zu tief verschachtelt (mehrteilige Abschnitte in über tausend Ebenen); was "
            "darunter liegt, wurde nicht gelesen.");
        break;
    case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
        warnings.add(
            "Ein mehrteiliger Abschnitt hat keine Grenze (boundary); seine Teile wurden nicht gelesen.");
        break;
    case GMIME_WARN_MALFORMED_MULTIPART:
        warnings.add("Ein mehrteiliger Abschnitt enthält keine Teile.");
        break;
    case GMIME_WARN_MALFORMED_MESSAGE:
        warnings.add("Die Nachricht ist fehlerhaft aufgebaut.");
        break;
    case GMIME_CRIT_INVALID_HEADER_NAME:
        warnings.add("Die Kopfzeile" + what + " ist ungültig; ein Teil der Nachricht kann fehlen.");
        break;
    case GMIME_CRIT_CONFLICTING_HEADER:
    case GMIME_CRIT_CONFLICTING_PARAMETER:
        warnings.add("Die Angabe" + what +
                     " steht mehrfach mit verschiedenen Werten in der Nachricht; andere Programme lesen sie "
                     "womöglich anders.");
        break;
    case GMIME_WARN_INVALID_CONTENT_TYPE:
        warnings.add("Der Content-Type" + what + " ist ungültig; der Teil wurde nicht als Text gelesen.");
        break;
    case GMIME_WARN_PART_WITHOUT_CONTENT:
    case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
        warnings.add("Ein Teil der Nachricht ist leer oder ohne Kopfzeilen.");
        break;
    // Other parser findings add nothing.
    default:
        break;
    }
}

// Printable ASCII other than space is quoted as itself; anything else by its hex value: a line
// feed gives "Byte 0x0A".
std::string byteName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 127)
        return "„" + std::string(1, c) + "“";
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return std::string("Byte ") + code;
}

// Why `text` is no valid Base64, or "" when it is. GMime's decoder skips what does not belong,
// which would read a damaged part as other text.
std::string base64Problem(std::string_view text)
{
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '+' || c == '/';
        if (digit && padding == 0) {
            ++digits;
        } else if (c == '=') {
            ++padding;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        } else if (digit) {
            return "nach dem Füllzeichen „=“ folgen weitere Zeichen";
        } else {
            return "das Zeichen " + byteName(c) + " an Stelle " + std::to_string(i + 1) +
                   " gehört nicht zu Base64";
        }
    }
    if (padding > 2 || (digits + padding) % 4 != 0)
        return "die Länge geht nicht auf, der Inhalt ist wohl abgeschnitten";
    return {};
}

// `bytes` of charset `label` as UTF-8.
std::string toUtf8(std::string&& bytes, const char* label, const std::string& part, Warnings& warnings)
{
    // UTF-8 passes through as given, Windows-1252 is converted by table, and only other charsets
    // go to iconv.
    switch (charsetOf(label ? label : "")) {
    case Charset::Utf8:
        return std::move(bytes);
    case Charset::Windows1252:
        return windows1252ToUtf8(bytes);
    case Charset::Other:
        break;
    }

    const iconv_t converter = g_mime_iconv_open("UTF-8", label);
    // A charset iconv cannot open: the bytes are returned unchanged with a warning.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        warnings.add(
            part + " hat den unbekannten Zeichensatz „" + shown(label) +
            "“; er wurde als UTF-8 gelesen, wo das nicht passt als Windows-1252. Umlaute in der Adresse "
            "können falsch sein.");
        return std::move(bytes);
    }
    std::string result;
    // Starts at twice the input plus 16 bytes; the loop grows it as needed.
    result.resize(bytes.size() * 2 + 16);
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    bool invalid = false;
    while (inLeft > 0) {
        // Recomputed on each pass, since a resize below can move the buffer.
        char* out = result.data() + written;
        std::size_t outLeft = result.size() - written;
        const std::size_t status = iconv(converter, &in, &inLeft, &out, &outLeft);
        written = static_cast<std::size_t>(out - result.data());
        // Anything but -1 means all input was converted.
        if (status != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            // Output full: the buffer doubles and iconv goes on from where it stopped, its input
            // pointers already advanced.
            result.resize(result.size() * 2);
        } else {
            // A byte the charset does not have: shown as U+FFFD, and the rest read on.
            invalid = true;
            // Any other error skips one input byte and writes U+FFFD (three UTF-8 bytes) in its
            // place, after making room for it and for the remaining input.
            ++in;
            --inLeft;
            result.resize(std::max(result.size(), written + 3 + inLeft * 2 + 16));
            result.replace(written, 3, "\xEF\xBF\xBD");
            written += 3;
        }
    }
    g_mime_iconv_close(converter);
    // Cuts the unused tail of the buffer.
    result.resize(written);
    if (invalid)
        warnings.add(part + " enthält Bytes, die es im Zeichensatz „" + shown(label) +
                     "“ nicht gibt; sie sind als „\xEF\xBF\xBD“ gelesen.");
    return result;
}

std::string readStream(GMimeStream* stream)
{
    std::string bytes;
    // Rewound first, so the whole content is read even if the stream was read before.
    g_mime_stream_reset(stream);
    if (const gint64 length = g_mime_stream_length(stream); length > 0)
        bytes.reserve(static_cast<std::size_t>(length));
    char buffer[65536];
    for (;;) {
        const ssize_t n = g_mime_stream_read(stream, buffer, sizeof buffer);
        // 0 is the end and a negative count an error; both end the read with what arrived so far.
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// A single part not marked as attachment, so a text/plain attachment does not count.
bool isLeafOfType(GMimeObject* object, const char* type, const char* subtype)
{
    return GMIME_IS_PART(object) && !g_mime_part_is_attachment(GMIME_PART(object)) &&
           g_mime_content_type_is_type(g_mime_object_get_content_type(object), type, subtype);
}

// Of the versions of one text, the plain one, which says exactly what the customer pasted; else
// the HTML one; else a nested group of parts that may hold one.
GMimeObject* preferredAlternative(GMimeMultipart* alternatives)
{
    // Looks for plain through all versions first and only then for HTML, so [html, plain] gives
    // the plain part; failing both, the first nested multipart or message is taken.
    const int count = g_mime_multipart_get_count(alternatives);
    for (const auto& [type, subtype] : {std::pair("text", "plain"), std::pair("text", "html")}) {
        for (int i = 0; i < count; ++i) {
            GMimeObject* part = g_mime_multipart_get_part(alternatives, i);
            if (isLeafOfType(part, type, subtype))
                return part;
        }
    }
    for (int i = 0; i < count; ++i) {
        GMimeObject* part = g_mime_multipart_get_part(alternatives, i);
        if (GMIME_IS_MULTIPART(part) || GMIME_IS_MESSAGE_PART(part))
            return part;
    }
    return nullptr;
}

class GMimeDecoder : public MimeDecoder {
public:
    GMimeDecoder()
    {
        // Before the decoders of other threads start: neither library readies itself safely there.
        static std::once_flag once;
        std::call_once(once, [] {
            g_mime_init();
            prepareHtmlReading();
        });
    }

    DecodedMessage decode(std::string&& bytes) override
    {
        // Bytes without a header block are taken as plain pasted text.
        if (!readHeaderBlock(bytes))
            return undecodedText(std::move(bytes));
        DecodedMessage message;
        message.isMail = true;
        // GByteArray sizes are guint, so a larger message cannot be copied into one.
        if (bytes.size() > std::numeric_limits<guint>::max()) {
            message.refusal = "Die Nachricht ist größer als 4 GiB und wurde nicht gelesen.";
            return message;
        }

        GByteArray* array = g_byte_array_sized_new(static_cast<guint>(bytes.size()));
        g_byte_array_append(array, reinterpret_cast<const guint8*>(bytes.data()),
                            static_cast<guint>(bytes.size()));
        // The array holds its own copy, so the input's memory is released here; swapping with an
        // empty string frees its capacity, not just its content.
        std::string().swap(bytes);
        Owned<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(array));
        Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
        // Parsed as one whole message, headers and body.
        g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
        GMimeParserOptions* options = g_mime_parser_options_new();
        Warnings warnings;
        // The callback writes into `warnings`, which lives until the end of decode.
        g_mime_parser_options_set_warning_callback(options, onParserWarning, &warnings);
        // A message GMime cannot build is refused, but the parser's warnings are still returned
        // below.
        Owned<GMimeMessage> mail(g_mime_parser_construct_message(parser.get(), options));
        if (mail) {
            message.headers = headersOf(mail.get());
            if (GMimeObject* body = g_mime_message_get_mime_part(mail.get()))
                readBody(body, message.text, warnings);
        } else {
            message.refusal = "Die Nachricht kann nicht als E-Mail gelesen werden.";
        }
        g_mime_parser_options_free(options);
        message.cutOff = warnings.cutOff;
        message.warnings = warnings.take();
        return message;
    }

private:
    // The whole From list, decoded, becomes `from`; `address` comes from its first entry alone,
    // and only when that entry is a mailbox rather than a group. Date stays as written; subject
    // and message ID are taken from GMime and trimmed.
    static MailHeaders headersOf(GMimeMessage* mail)
    {
        MailHeaders headers;
        if (InternetAddressList* from = g_mime_message_get_from(mail);
            from && internet_address_list_length(from) > 0) {
            // OwnedText frees the string GMime built once it has been copied.
            headers.from = cleaned(OwnedText(internet_address_list_to_string(from, nullptr, FALSE)).get());
            InternetAddress* first = internet_address_list_get_address(from, 0);
            if (INTERNET_ADDRESS_IS_MAILBOX(first))
                headers.address =
                    lowered(cleaned(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first))));
        }
        headers.date = cleaned(g_mime_object_get_header(GMIME_OBJECT(mail), "Date"));
        headers.subject = cleaned(g_mime_message_get_subject(mail));
        headers.messageId = cleaned(g_mime_message_get_message_id(mail));
        return headers;
    }

    // Walks the parts with a list of its own rather than by recursion: a hostile mail nests as
    // deep as GMime lets it.
    static void readBody(GMimeObject* body, std::string& text, Warnings& warnings)
    {
        // Last in, first out: the children of a multipart are pushed in reverse so the first child
        // is read first. Parts A, B, C are pushed as C, B, A and read as A, B, C.
        std::vector<GMimeObject*> pending{body};
        // Counts every single part reached, attachments included, so "Teil 3" in a warning means
        // the third part in reading order.
        std::size_t leaves = 0;
        while (!pending.empty()) {
            GMimeObject* object = pending.back();
            pending.pop_back();
            // Checked before the general multipart case, since an encrypted part is a multipart
            // too; its parts are never read.
            if (GMIME_IS_MULTIPART_ENCRYPTED(object)) {
                warnings.add("Die Nachricht enthält einen verschlüsselten Teil; er wurde nicht gelesen.");
            } else if (GMIME_IS_MULTIPART(object)) {
                GMimeMultipart* multipart = GMIME_MULTIPART(object);
                if (g_mime_content_type_is_type(g_mime_object_get_content_type(object), "multipart",
                                                "alternative")) {
                    // Of the versions, only the one chosen is read; when none fits, nothing of the
                    // group is.
                    if (GMimeObject* chosen = preferredAlternative(multipart))
                        pending.push_back(chosen);
                    continue;
                }
                for (int i = g_mime_multipart_get_count(multipart) - 1; i >= 0; --i)
                    pending.push_back(g_mime_multipart_get_part(multipart, i));
            } else if (GMIME_IS_MESSAGE_PART(object)) {
                // A forwarded mail: its text is read like the mail's own.
                if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
                    if (GMimeObject* innerBody = g_mime_message_get_mime_part(inner))
                        pending.push_back(innerBody);
            } else if (GMIME_IS_PART(object)) {
                ++leaves;
                readPart(GMIME_PART(object), leaves, text, warnings);
            }
        }
    }

    // The content of `part` decoded from its transfer encoding; nothing when it is damaged.
    static std::optional<std::string> decodedContent(GMimePart* part, const std::string& name,
                                                     Warnings& warnings)
    {
        // A part without content adds nothing and raises no warning.
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (!content)
            return std::nullopt;
        // The bytes as they stand in the mail, still transfer-encoded.
        std::string bytes = readStream(g_mime_data_wrapper_get_stream(content));
        const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
        if (encoding == GMIME_CONTENT_ENCODING_BASE64) {
            // Checked before decoding, because GMime's decoder would skip what does not fit and
            // turn a damaged part into other text.
            if (const std::string problem = base64Problem(bytes); !problem.empty()) {
                warnings.add(name + " ist als Base64 kodiert, aber " + problem +
                             "; der Teil wurde nicht gelesen.");
                return std::nullopt;
            }
        }
        // Seven-bit, 8-bit and binary content is used as it stands.
        if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
            encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
            GMimeEncoding decoder;
            g_mime_encoding_init_decode(&decoder, encoding);
            // Sized by GMime's upper bound for the decoded length, decoded in one flush call, then
            // cut to what was written.
            std::string decoded(g_mime_encoding_outlen(&decoder, bytes.size()), '\0');
            decoded.resize(g_mime_encoding_flush(&decoder, bytes.data(), bytes.size(), decoded.data()));
            bytes = std::move(decoded);
        }
        return bytes;
    }

    static void append(std::string& text, std::string_view partText)
    {
        // A blank line between parts, so no code runs from one part into the next; the first part
        // gets none before it.
        if (!text.empty())
            text += "\n\n";
        text += partText;
    }

    // Outlook's winmail.dat, which holds the whole mail of one written in Rich Text.
    static bool isTnef(GMimePart* part)
    {
        GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
        const char* file = g_mime_part_get_filename(part);
        // Known by either content type or by the file name winmail.dat in any letter case.
        return g_mime_content_type_is_type(type, "application", "ms-tnef") ||
               g_mime_content_type_is_type(type, "application", "vnd.ms-tnef") ||
               (file && lowered(file) == "winmail.dat");
    }

    static void readTnef(GMimePart* part, std::size_t number, std::string& text, Warnings& warnings)
    {
        const char* file = g_mime_part_get_filename(part);
        // Names the attachment in warnings, as "winmail.dat" when it has no file name.
        const std::string attachment = "Der Anhang „" + shown(file ? file : "winmail.dat") + "“";
        std::optional<std::string> bytes =
            decodedContent(part, "Teil " + std::to_string(number) + " (application/ms-tnef)", warnings);
        if (!bytes)
            return;
        TnefText tnef = tnefText(*bytes);
        // Damaged TNEF and TNEF with only Rich Text each give their own warning and add no text;
        // otherwise the text is converted from the charset the TNEF names.
        if (tnef.damaged) {
            warnings.add(attachment + " (Outlook) ist beschädigt; der Text darin wurde nicht gelesen.");
        } else if (tnef.bytes.empty()) {
            warnings.add(
                attachment +
                " enthält den Text der Mail nur im Rich-Text-Format von Outlook, das hier nicht gelesen "
                "wird. Bitte den Bestellcode aus der in Outlook geöffneten Mail kopieren und als Text "
                "einfügen, oder den Kunden bitten, die Mail als Nur-Text zu senden.");
        } else {
            append(text, toUtf8(std::move(tnef.bytes), tnef.charset.c_str(), attachment, warnings));
        }
    }

    static void readPart(GMimePart* part, std::size_t number, std::string& text, Warnings& warnings)
    {
        // Tested before the text types, because TNEF arrives as an attachment and isLeafOfType
        // would skip it.
        if (isTnef(part))
            return readTnef(part, number, text, warnings);
        GMimeObject* object = GMIME_OBJECT(part);
        const bool plain = isLeafOfType(object, "text", "plain");
        const bool html = isLeafOfType(object, "text", "html");
        // Text parts marked as attachments are skipped here too, since isLeafOfType excludes them.
        if (!plain && !html)
            return; // attachments, pictures and the like are skipped unread
        const std::string name =
            "Teil " + std::to_string(number) + (plain ? " (text/plain)" : " (text/html)");
        std::optional<std::string> decoded = decodedContent(part, name, warnings);
        if (!decoded)
            return;
        std::string bytes = std::move(*decoded);
        // Joined on the decoded bytes, before the charset: spaces and line ends are ASCII in every
        // charset a mail names, and a soft line break of quoted-printable is gone by now.
        if (plain) {
            const auto parameter = [object](const char* parameterName) -> std::string_view {
                const char* value = g_mime_object_get_content_type_parameter(object, parameterName);
                // A missing parameter reads as empty, which flowedFormat takes as not flowed and
                // not DelSp.
                return value ? value : "";
            };
            if (const FlowedFormat format = flowedFormat(parameter("format"), parameter("delsp"));
                format.flowed)
                bytes = unflowed(bytes, format.delSp);
        }
        // A missing charset parameter reaches toUtf8 as null and is read as UTF-8 there.
        std::string utf8 = toUtf8(
            std::move(bytes), g_mime_object_get_content_type_parameter(object, "charset"), name, warnings);
        // HTML is turned into text after the conversion, so htmlToText always gets UTF-8.
        append(text, html ? htmlToText(utf8) : utf8);
    }
};

} // namespace

// Hands out the GMime decoder behind the MimeDecoder interface.
std::unique_ptr<MimeDecoder> makeGMimeDecoder()
{
    return std::make_unique<GMimeDecoder>();
}

} // namespace reader
