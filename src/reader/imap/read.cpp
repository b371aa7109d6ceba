#include "reader/imap/read.h"

#include "reader/codes/messageinfo.h"
#include "reader/imap/folder.h"
#include "reader/mime/linkeddecoder.h"
#include "reader/text/printable.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace reader {

namespace {

// Sizes are asked for this many messages at a time, which keeps each command short.
constexpr std::size_t kBatch = 500;

class FolderReading {
public:
    FolderReading(ImapFolder& folder, const ImapAddress& address, const ImapReadOptions& options,
                  ReaderRun& reading, const ImapProgress& progress)
        : m_folder(folder), m_address(address), m_options(options), m_reading(reading), m_progress(progress)
    {
    }

    // Whether the connection can still be used, for a log-out.
    bool usable() const { return !m_broken.broken(); }

    void read(const std::vector<std::uint32_t>& uids)
    {
        for (std::size_t start = 0; start < uids.size(); start += kBatch) {
            const std::span<const std::uint32_t> batch(uids.data() + start,
                                                       std::min(kBatch, uids.size() - start));
            std::map<std::uint32_t, std::uint64_t> sizes;
            const ImapReply reply = m_folder.sizes(batch, sizes);
            if (reply.broken()) {
                m_broken = reply;
                brokeOff(reply, uids, start);
                return;
            }
            if (!reply.ok()) {
                m_reading.cannotRead("Der Server nennt die Größe der Nachrichten in „" + m_address.shown() +
                                     "“ nicht („" + reply.text + "“); nicht gelesen: UID " + uidList(batch) +
                                     ".");
                continue;
            }
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (!readOne(batch[i], sizes)) {
                    brokeOff(m_broken, uids, start + i + (m_brokenAfter ? 1 : 0));
                    return;
                }
                if (m_progress)
                    m_progress(start + i + 1, uids.size());
            }
        }
    }

private:
    MessageOrigin origin(std::uint32_t uid) const
    {
        MessageOrigin origin;
        origin.input = m_address.shown();
        origin.uid = uid;
        return origin;
    }

    // Deleted or moved by another mail program while this one read the folder.
    bool gone(std::uint32_t uid)
    {
        m_reading.note(describe(origin(uid)) +
                       " ist nicht mehr im Ordner (inzwischen gelöscht oder verschoben); "
                       "nicht gelesen.");
        return true;
    }

    // False when the connection can no longer be used; m_broken then says why.
    bool readOne(std::uint32_t uid, const std::map<std::uint32_t, std::uint64_t>& sizes)
    {
        const auto size = sizes.find(uid);
        if (size == sizes.end())
            return gone(uid);
        if (size->second > m_options.largest)
            return tooLarge(uid, size->second);
        ImapFolder::Fetched fetched;
        ImapReply reply = m_folder.fetch(uid, static_cast<std::size_t>(m_options.largest), fetched);
        if (reply.broken()) {
            m_broken = std::move(reply);
            return false;
        }
        if (fetched.tooLarge)
            return tooLarge(uid, std::nullopt);
        if (reply.ok() && !fetched.found)
            return gone(uid);
        if (!reply.ok()) {
            m_reading.cannotRead(describe(origin(uid)) + " gibt der Server nicht heraus" +
                                 (reply.text.empty() ? std::string() : " („" + reply.text + "“)") + ".");
            return true;
        }
        RawMessage message;
        message.origin = origin(uid);
        message.bytes = std::move(fetched.bytes);
        // A message that could not be read whole stays unread, for a later look.
        if (m_reading.read(std::move(message)) && m_options.markSeen) {
            reply = m_folder.markSeen(uid);
            if (reply.broken()) {
                m_broken = std::move(reply);
                m_brokenAfter = true;
                return false;
            }
            if (!reply.ok())
                m_reading.note(describe(origin(uid)) + " lässt sich nicht als gelesen markieren („" +
                               reply.text + "“).");
        }
        return true;
    }

    // Named with its sender and subject, which the shop needs to find it; its bytes stay on the server.
    // `size` is unknown when the server sent more than it had announced.
    bool tooLarge(std::uint32_t uid, std::optional<std::uint64_t> size)
    {
        MessageInfo info;
        info.origin = origin(uid);
        ImapFolder::Fetched header;
        const ImapReply reply = m_folder.headerFields(uid, header);
        if (reply.broken()) {
            m_broken = reply;
            return false;
        }
        if (header.found) {
            if (!m_decoder)
                m_decoder = makeMimeDecoder();
            info.headers = m_decoder->decode(std::move(header.bytes)).headers;
        }
        m_reading.note(describe(info) + ": " +
                       (size ? megabytes(*size) + " groß" : "größer als angekündigt") +
                       ", zu groß für eine Bestellmail (höchstens " + megabytes(m_options.largest) +
                       "); nicht gelesen, sie bleibt unverändert auf dem Server.");
        return true;
    }

    void brokeOff(const ImapReply& reply, const std::vector<std::uint32_t>& uids, std::size_t firstUnread)
    {
        const std::vector<std::uint32_t> unread(uids.begin() + static_cast<std::ptrdiff_t>(firstUnread),
                                                uids.end());
        std::string text = "Die Verbindung zu „" + m_address.shown() + "“ brach ab: " + reply.text;
        if (!unread.empty())
            text += " Nicht gelesen: " + std::to_string(unread.size()) +
                    (unread.size() == 1 ? " Nachricht" : " Nachrichten") + " (UID " + uidList(unread) + ").";
        m_reading.cannotRead(text);
    }

    ImapFolder& m_folder;
    const ImapAddress& m_address;
    const ImapReadOptions& m_options;
    ReaderRun& m_reading;
    const ImapProgress& m_progress;
    std::unique_ptr<MimeDecoder> m_decoder;
    ImapReply m_broken{ImapReply::Status::Ok, {}};
    bool m_brokenAfter = false; // the message itself was read before the connection broke
};

std::string searched(const ImapSearch& search)
{
    std::string text;
    if (search.unseen)
        text += " ungelesene";
    text += " Nachricht";
    if (search.since)
        text += " seit dem " + germanDate(*search.since);
    return text;
}

} // namespace

std::string uidList(std::span<const std::uint32_t> uids)
{
    constexpr std::size_t kShown = 20;
    std::string text;
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < uids.size();) {
        std::size_t last = i;
        while (last + 1 < uids.size() && uids[last + 1] == uids[last] + 1)
            ++last;
        if (ranges == kShown) {
            text += " und " + std::to_string(uids.size() - i) + " weitere";
            break;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(uids[i]);
        if (last > i)
            text.append("–").append(std::to_string(uids[last]));
        ++ranges;
        i = last + 1;
    }
    return text;
}

std::string megabytes(std::uint64_t bytes)
{
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text.append(",").append(std::to_string(tenths % 10));
    return text + " MB";
}

int readImapFolder(ImapTransport& transport, const ImapAddress& address, const ImapReadOptions& options,
                   Format format, Write out, Write err, const ImapProgress& progress)
{
    ImapFolder folder(transport);
    const auto fail = [&](const std::string& text) {
        err("bestellcode: " + printable(text) + "\n");
        return kExitNoCode;
    };
    ImapReply reply = folder.open(address.folder, !options.markSeen);
    if (reply.broken())
        return fail("Die Verbindung zu „" + address.shown() + "“ brach ab: " + reply.text);
    if (!reply.ok())
        return fail(
            "Den Ordner „" + address.folder + "“ gibt es auf dem Server nicht, oder er lässt sich nicht " +
            (options.markSeen ? "zum Schreiben " : "") + "öffnen (der Server sagt: „" + reply.text + "“).");
    std::vector<std::uint32_t> uids;
    reply = folder.search(options.search, uids);
    if (reply.broken())
        return fail("Die Verbindung zu „" + address.shown() + "“ brach ab: " + reply.text);
    if (!reply.ok())
        return fail("Der Server durchsucht den Ordner „" + address.folder + "“ nicht (er sagt: „" +
                    reply.text + "“).");

    ReaderRun reading(format, std::move(out), std::move(err));
    if (uids.empty())
        reading.note("In „" + address.shown() + "“ ist keine" + searched(options.search) + ".");
    FolderReading folderReading(folder, address, options, reading, progress);
    folderReading.read(uids);
    if (folderReading.usable())
        folder.logout();
    return reading.finish();
}

} // namespace reader
