#pragma once

// The order that a file or a dropped text opens in the order window: read exactly as the shop
// reads its mail (one parser, one checker), it must hold exactly one order code, and that code
// must be valid. Nothing else is opened, and what was found instead is said in German.

#include "reader/codes/checkedorder.h"
#include "reader/mime/linkeddecoder.h"
#include "reader/source/messagesource.h"
#include "reader/source/scan.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TForm1;

namespace reader {

struct OrderToOpen {
    std::optional<CheckedOrder> order; // the one valid order, if there is one
    // German: with an order, the hints about it, shown once it is open; without one, why not.
    std::string message;
};

// A saved e-mail, an mbox file or a Maildir folder, a text file, a scanned order sheet where
// `scanner` reads one: whatever bestellcode reads. The order window passes the decoder and the
// scanner it loads (mime/loadeddecoder.h, run/loadedscanner.h).
OrderToOpen orderInFile(const std::string& path, std::unique_ptr<MimeDecoder> decoder = makeMimeDecoder(),
                        const CodeScanner& scanner = {});
// A text dropped on the window.
OrderToOpen orderInText(std::string_view text, std::unique_ptr<MimeDecoder> decoder = makeMimeDecoder());
// The messages of `source`; `where` names it in the messages, in the dative: "„post.eml“",
// "dem abgelegten Text".
OrderToOpen orderIn(MessageSource& source, std::string_view where,
                    std::unique_ptr<MimeDecoder> decoder = makeMimeDecoder());

// Loads the order, if there is one, into `form` and gives the message to show then, if any. The
// window is touched only when there is an order to open.
std::string openOrder(TForm1& form, const OrderToOpen& found);

} // namespace reader
