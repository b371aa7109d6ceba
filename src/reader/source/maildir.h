#pragma once

// The messages of a Maildir folder: every file in its cur/ and new/ folders, one message each,
// in the order they were delivered. Each file is read when its turn comes.

#include "reader/source/messagesource.h"

#include <filesystem>

namespace reader {

class MaildirSource : public MessageSource {
public:
    // `input` as named on the command line; `folder` must hold cur/ or new/.
    MaildirSource(const std::filesystem::path& folder, std::string input);

    bool next(RawMessage& message) override;

    static bool isMaildir(const std::filesystem::path& folder);

private:
    std::string m_input;
    std::vector<std::filesystem::path> m_files;
    std::size_t m_next = 0;
};

// Maildir names start with the delivery time in seconds ("1700000000.M12P34.host:2,S"), so that
// number orders the messages; names of the same second keep their text order.
bool deliveredBefore(const std::string& a, const std::string& b);

} // namespace reader
