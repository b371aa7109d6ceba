#pragma once

// The test mails of tests/reader/mails, made by Python's e-mail package, and the order each
// one carries.

#include "reader/mime/linkeddecoder.h"
#include "reader/run/mailreader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mailfixtures {

inline const std::string kDir = TACHO_MAILS_DIR;

// A full conversion with everything in it, and the customer's address.
inline const std::vector<std::string> kOrder = {
    "0",     "2",      "2", "-1", "1", "1", "0", "1", "0", "1", "1", "1",      "2",    "0",
    "3",     "0",      "4", "0",  "0", "0", "1", "1", "0", "0", "1", "Jürgen", "Weiß", "Hauptstraße 7",
    "80331", "München"};

// The untouched window's values.
inline const std::vector<std::string> kUntouched = {"-1", "-1", "-1", "-1", "-1", "0",  "1", "0", "0", "0",
                                                    "1",  "0",  "-1", "-1", "0",  "-1", "0", "0", "0", "0",
                                                    "0",  "0",  "0",  "0",  "0",  "",   "",  "",  "",  ""};

// The values joined as the window joins them, without the header line.
inline std::string valueLineOf(const std::vector<std::string>& values)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i > 0 ? "," : "") + values[i];
    return line;
}

inline std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline reader::ReadMessage readMail(std::string bytes,
                                    std::unique_ptr<reader::MimeDecoder> decoder = reader::makeMimeDecoder())
{
    reader::MailReader mails(std::move(decoder));
    reader::RawMessage message;
    message.origin.input = "mail.eml";
    message.bytes = std::move(bytes);
    return mails.read(std::move(message));
}

} // namespace mailfixtures
