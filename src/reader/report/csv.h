#pragma once

// The orders as a list for a spreadsheet: one row per order under a header row; the message's
// fields, then every option in a column named by its caption holding the chosen text, the
// address, the cost, the warnings and errors.
//
// German spreadsheets use the comma as the decimal mark and split CSV files at semicolons, so the
// separator is ";". The file starts with a UTF-8 byte-order mark, without which Excel reads UTF-8
// as the Windows code page. Fields are quoted as RFC 4180 says (a quote doubled, a field with a
// separator, quote or line break in quotes) and rows end in CR LF. A field that starts like a
// formula (=, +, -, @, tab or CR) gets a "'" in front, so a customer's text cannot run as one.

#include "reader/codes/checkedorder.h"

#include <string>
#include <string_view>

namespace reader {

inline constexpr std::string_view kCsvSeparator = ";";
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The byte-order mark and the header row.
std::string csvStart();
std::string csvRow(const CheckedOrder& order, std::size_t number);

// `text` as one field, appended to `out`.
void appendCsvField(std::string& out, std::string_view text);

} // namespace reader
