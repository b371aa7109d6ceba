#include "reader/imap/read.h"

#include "reader/codes/messageinfo.h"
#include "reader/imap/batches.h"
#include "reader/imap/folder.h"
#include "reader/mime/linkeddecoder.h"
#include "reader/text/printable.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace reader {

namespace {

// Sizes are asked for in commands that stay short (servers take lines of 8,000 characters) and for a
// bounded number of messages, each round trip as few as that allows.
constexpr std::size_t kLongestUidSet = 4000;
constexpr std::size_t kSizesBatch = 10'000;
// A batch read whole is marked read with one command; one cut short leaves its messages unread,
// so under --mark-seen a batch is kept short.
constexpr std::size_t kMarkedBatch = 100;

class FolderReading {
public:
    FolderReading(ImapFolder& folder, const ImapAddress& address, const ImapReadOptions& options,
                  ReaderRun& reading, const ImapProgress& progress)
        : m_folder(folder), m_address(address), m_options(options), m_reading(reading), m_progress(progress)
    {
        m_bounds.largest = options.largest;
        m_bounds.bytes = std::min(options.batchBytes, options.largest);
        if (options.markSeen)
            m_bounds.messages = kMarkedBatch;
    }

    // Whether the connection can still be used, for a log-out.
    bool usable() const { return !m_broken.broken(); }

    void read(const std::vector<std::uint32_t>& uids)
    {
        m_uids = uids;
        for (std::size_t start = 0, asked = 0; start < uids.size(); start += asked) {
            const std::span<const std::uint32_t> rest = m_uids.subspan(start);
            asked = sizesLength(rest, kLongestUidSet, kSizesBatch);
            const std::span<const std::uint32_t> chunk = rest.first(asked);
            m_done = start;
            std::map<std::uint32_t, std::uint64_t> sizes;
            const ImapReply reply = m_folder.sizes(chunk, sizes);
            if (reply.broken()) {
                m_broken = reply;
                brokeOff(reply, {}, start);
                return;
            }
            if (!reply.ok()) {
                m_reading.cannotRead("Der Server nennt die Größe der Nachrichten in „" + m_address.shown() +
                                     "“ nicht („" + reply.text + "“); nicht gelesen: UID " + uidList(chunk) +
                                     ".");
                continue;
            }
            for (std::size_t i = 0; i < chunk.size();) {
                const std::size_t length = batchLength(chunk.subspan(i), sizes, m_bounds);
                if (length > 0) {
                    if (!readBatch(chunk.subspan(i, length), start + i + length))
                        return;
                    i += length;
                    continue;
                }
                const auto size = sizes.find(chunk[i]);
                if (size == sizes.end())
                    gone(chunk[i]);
                else if (!tooLarge(chunk[i], size->second)) {
                    brokeOff(m_broken, {}, start + i);
                    return;
                }
                progressed();
                ++i;
            }
        }
    }

private:
    enum class State {
        Pending, // asked for, not come
        Arrived, // its bytes are here
        Gone,
        TooLarge, // more bytes than an order mail has
        Again,    // to be fetched on its own
        Done,     // written or named
    };
    struct Slot {
        State state = State::Pending;
        std::string bytes;
    };

    // One fetch for the messages `batch`, written in their order; `next` is the index in the
    // folder's UIDs after the batch. False when the connection can no longer be used.
    bool readBatch(std::span<const std::uint32_t> batch, std::size_t next)
    {
        std::vector<Slot> slots(batch.size());
        std::vector<std::uint32_t> readWhole;
        std::size_t cursor = 0;
        std::size_t held = 0; // bytes of messages that came while one below them had not
        const auto index = [&](std::uint32_t uid) -> std::optional<std::size_t> {
            const auto at = std::lower_bound(batch.begin(), batch.end(), uid);
            if (at == batch.end() || *at != uid)
                return std::nullopt;
            return static_cast<std::size_t>(at - batch.begin());
        };
        // What can be settled without a command of its own, in order, as soon as it can.
        const auto settle = [&](bool pastGaps) {
            for (; cursor < slots.size(); ++cursor) {
                Slot& slot = slots[cursor];
                if (slot.state == State::Arrived) {
                    held -= std::min(held, slot.bytes.size());
                    write(batch[cursor], std::move(slot.bytes), readWhole);
                } else if (slot.state == State::Gone) {
                    gone(batch[cursor]);
                } else if (!pastGaps) {
                    return;
                } else {
                    continue;
                }
                slot = Slot{State::Done, {}};
                progressed();
            }
        };
        const ImapReply reply = m_folder.fetchMany(
            batch, static_cast<std::size_t>(m_options.largest),
            [&](std::uint32_t uid) {
                const auto at = index(uid);
                return at && slots[*at].state == State::Pending;
            },
            [&](std::uint32_t uid, ImapFolder::Fetched&& message) {
                const std::size_t at = *index(uid);
                Slot& slot = slots[at];
                if (message.tooLarge)
                    slot.state = State::TooLarge;
                else if (message.expunged || !message.found)
                    slot.state = State::Gone;
                else if (at != cursor && held + message.bytes.size() > 2 * m_bounds.bytes)
                    slot.state = State::Again; // memory stays bounded whatever order the server picks
                else {
                    held += message.bytes.size();
                    slot.bytes = std::move(message.bytes);
                    slot.state = State::Arrived;
                }
                settle(false);
            });
        // What came is written, and exactly the rest named.
        const auto broken = [&] {
            settle(true);
            m_reading.settle();
            std::vector<std::uint32_t> unread;
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (slots[i].state != State::Done)
                    unread.push_back(batch[i]);
            brokeOff(m_broken, unread, next);
            return false;
        };
        if (reply.broken()) {
            m_broken = reply;
            return broken();
        }
        for (Slot& slot : slots)
            if (slot.state == State::Pending)
                slot.state = reply.ok() ? State::Gone : State::Again;
        for (; cursor < slots.size(); ++cursor) {
            const std::uint32_t uid = batch[cursor];
            Slot& slot = slots[cursor];
            if (slot.state == State::Arrived)
                write(uid, std::move(slot.bytes), readWhole);
            else if (slot.state == State::Gone)
                gone(uid);
            else if (!(slot.state == State::TooLarge ? tooLarge(uid, std::nullopt)
                                                     : fetchAlone(uid, readWhole))) {
                ++cursor; // this one stays unread
                return broken();
            }
            slot = Slot{State::Done, {}};
            progressed();
        }
        return markSeen(readWhole, next);
    }

    // A message the batch did not bring, fetched on its own, so that its fault is its own.
    bool fetchAlone(std::uint32_t uid, std::vector<std::uint32_t>& readWhole)
    {
        ImapFolder::Fetched fetched;
        ImapReply reply = m_folder.fetch(uid, static_cast<std::size_t>(m_options.largest), fetched);
        if (reply.broken()) {
            m_broken = std::move(reply);
            return false;
        }
        if (fetched.tooLarge)
            return tooLarge(uid, std::nullopt);
        if (reply.ok() && (!fetched.found || fetched.expunged)) {
            gone(uid);
            return true;
        }
        if (!reply.ok()) {
            m_reading.cannotRead(describe(origin(uid)) + " gibt der Server nicht heraus" +
                                 (reply.text.empty() ? std::string() : " („" + reply.text + "“)") + ".");
            return true;
        }
        write(uid, std::move(fetched.bytes), readWhole);
        return true;
    }

    // Read on another thread; `readWhole` learns of it by the batch's end (m_reading.settle()).
    void write(std::uint32_t uid, std::string&& bytes, std::vector<std::uint32_t>& readWhole)
    {
        RawMessage message;
        message.origin = origin(uid);
        message.bytes = std::move(bytes);
        // A message that could not be read whole stays unread, for a later look.
        m_reading.read(std::move(message), [&readWhole, uid](bool whole) {
            if (whole)
                readWhole.push_back(uid);
        });
    }

    // The messages of a batch read whole, marked read together; one by one if the server refuses.
    bool markSeen(const std::vector<std::uint32_t>& readWhole, std::size_t next)
    {
        m_reading.settle();
        if (!m_options.markSeen || readWhole.empty())
            return true;
        ImapReply reply = m_folder.markSeen(readWhole);
        if (!reply.ok() && !reply.broken()) {
            // One by one, so that the shop learns which ones stay unread.
            for (const std::uint32_t uid : readWhole) {
                if (readWhole.size() > 1)
                    reply = m_folder.markSeen(uid);
                if (reply.broken())
                    break;
                if (!reply.ok())
                    m_reading.note(describe(origin(uid)) + " lässt sich nicht als gelesen markieren („" +
                                   reply.text + "“).");
            }
        }
        if (reply.broken()) {
            m_broken = reply;
            brokeOff(reply, {}, next);
            return false;
        }
        return true;
    }

    void progressed()
    {
        ++m_done;
        if (m_progress)
            m_progress(m_done, m_uids.size());
    }

    MessageOrigin origin(std::uint32_t uid) const
    {
        MessageOrigin origin;
        origin.input = m_address.shown();
        origin.uid = uid;
        return origin;
    }

    // Deleted or moved by another mail program while this one read the folder.
    void gone(std::uint32_t uid)
    {
        m_reading.note(describe(origin(uid)) +
                       " ist nicht mehr im Ordner (inzwischen gelöscht oder verschoben); "
                       "nicht gelesen.");
    }

    // Named with its sender and subject, which the shop needs to find it; its bytes stay on the server.
    // `size` is unknown when the server sent more than it had announced. False when the connection
    // can no longer be used; m_broken then says why.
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

    // `unread` of the batch under way, then every message of the folder from `next` on.
    void brokeOff(const ImapReply& reply, std::vector<std::uint32_t> unread, std::size_t next)
    {
        unread.insert(unread.end(), m_uids.begin() + static_cast<std::ptrdiff_t>(next), m_uids.end());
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
    BatchBounds m_bounds;
    std::span<const std::uint32_t> m_uids;
    std::size_t m_done = 0;
    std::unique_ptr<MimeDecoder> m_decoder;
    ImapReply m_broken{ImapReply::Status::Ok, {}};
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
    ImapLimits limits = options.limits;
    limits.server = address.host;
    ImapFolder folder(transport, std::move(limits));
    const auto fail = [&](const std::string& text) {
        err("bestellcode: " + printable(text) + "\n");
        return kExitNoCode;
    };
    std::vector<std::uint32_t> uids;
    ImapFolder::Opened opened = folder.openAndSearch(address.folder, !options.markSeen, options.search, uids);
    ImapReply reply = std::move(opened.open);
    if (reply.broken())
        return fail("Die Verbindung zu „" + address.shown() + "“ brach ab: " + reply.text);
    if (!reply.ok())
        return fail(
            "Den Ordner „" + address.folder + "“ gibt es auf dem Server nicht, oder er lässt sich nicht " +
            (options.markSeen ? "zum Schreiben " : "") + "öffnen (der Server sagt: „" + reply.text + "“).");
    reply = std::move(opened.search);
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
