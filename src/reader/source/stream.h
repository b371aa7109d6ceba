#pragma once

// The messages of one file or of standard input: an mbox file (it starts with a "From " line)
// gives each of its messages in turn, anything else is one message. The input is read in pieces,
// so only the message being read is held, never the whole mailbox.

#include "reader/source/bytestream.h"
#include "reader/source/messagesource.h"

#include <memory>

namespace reader {

class StreamSource : public MessageSource {
public:
    // `input` as named on the command line, empty for standard input; `sizeHint` the size of a
    // file, if known.
    StreamSource(std::unique_ptr<ByteStream> stream, std::string input, std::size_t sizeHint = 0);

    bool next(RawMessage& message) override;

private:
    enum class Kind { Unknown, Single, Mbox };

    bool fill();
    bool nextInMbox(RawMessage& message);
    std::string_view buffered() const { return std::string_view(m_buffer).substr(m_start); }

    std::unique_ptr<ByteStream> m_stream;
    std::string m_input;
    std::size_t m_sizeHint;
    Kind m_kind = Kind::Unknown;
    std::string m_buffer;
    std::size_t m_start = 0;  // where the unread part of m_buffer begins
    bool m_atEnd = false;     // the stream has nothing more
    bool m_done = false;      // every message has been handed on
    std::size_t m_number = 0; // of the last message handed on
};

} // namespace reader
