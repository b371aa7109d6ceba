// libFuzzer entry point of the shop's reader: the input bytes are a file handed to bestellcode,
// read whole (mbox splitting, MIME decoding, HTML, charsets, the finder and the checks) into one
// of the four outputs, chosen by the input's length, so that every byte is the mail's. Besides what the
// sanitizers catch, the exit status must be one of the three and no control character of a customer's text
// may reach the shop's terminal.

#include "reader/run/readerrun.h"
#include "reader/source/stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void failed(const char* what, const std::string& output)
{
    std::fprintf(stderr, "fuzz_reader: %s\n%s\n", what, output.substr(0, 2000).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr reader::Format kFormats[] = {reader::Format::Text, reader::Format::Json,
                                           reader::Format::JsonLines, reader::Format::Csv};
    const reader::Format format = kFormats[size % 4];
    std::string out;
    std::string err;
    // Read on this thread alone, so that an input runs the same way each time it is tried.
    reader::ReaderRun reading(
        format, [&out](std::string_view text) { out += text; },
        [&err](std::string_view text) { err += text; }, reader::makeMimeDecoder, 0);
    reader::StreamSource file(
        std::make_unique<reader::MemoryStream>(std::string_view(reinterpret_cast<const char*>(data), size)),
        "fuzz.eml");
    reading.read(file);
    const int status = reading.finish();
    if (status < reader::kExitValid || status > reader::kExitNoCode)
        failed("exit status out of range", err);
    for (const std::string* text : {&err, format == reader::Format::Text ? &out : nullptr}) {
        if (!text)
            continue;
        for (char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\n') || byte == 0x7F)
                failed("a control character reached the terminal", *text);
        }
    }
    return 0;
}
