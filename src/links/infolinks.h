/*
 * Ties each of the nine "Was ist das?" labels to the path of its explanation page, plus a short
 * name of the option it explains. openInfoPage finds an entry by label name through findInfoLink
 * and appends its path to baseAddress(). The entries' order does not matter for lookup; only the
 * label names must be unique and match the window description.
 */
#pragma once

// The nine "Was ist das?" links: which label opens which explanation page of the shop.

#include "form/tform1.h"

#include <array>
#include <string>
#include <string_view>

namespace links {

// One row of the link table; all three fields are views of string literals or of names from
// TForm1::nameOf, so the struct can live in a constexpr array.
struct InfoLink {
    std::string_view label;
    std::string_view path;
    std::string_view explains; // the option the page explains, for screen readers and tooltips
};

// Label33's page serves two options at once, the red pointers and their UV addition, which is why
// its text names both.
inline constexpr std::array<InfoLink, 9> kInfoLinks = {{
    {TForm1::nameOf(&TForm1::Label6), "/tachoumbauten/wasistdas/mfa/wid1.htm", "Mit MFA Anzeige"},
    {TForm1::nameOf(&TForm1::Label24), "/tachoumbauten/wasistdas/durchleuchtscheibe/wid2.htm",
     "Durchleuchtfähig"},
    {TForm1::nameOf(&TForm1::Label11), "/tachoumbauten/wasistdas/normal/wid3.htm", "Normale Beleuchtung"},
    {TForm1::nameOf(&TForm1::Label12), "/tachoumbauten/wasistdas/durchl/wid4.htm", "Durchleuchttechnik"},
    {TForm1::nameOf(&TForm1::Label9), "/tachoumbauten/wasistdas/invert/wid5.htm", "Displays Invertieren"},
    {TForm1::nameOf(&TForm1::Label30), "/tachoumbauten/wasistdas/zeiger/wid6.htm", "Golf 4 Zeiger"},
    {TForm1::nameOf(&TForm1::Label31), "/tachoumbauten/wasistdas/spitzen/wid7.htm", "Zeigerspitzen LED"},
    {TForm1::nameOf(&TForm1::Label32), "/tachoumbauten/wasistdas/anders/wid8.htm",
     "Tacho Andersrum laufen lassen"},
    {TForm1::nameOf(&TForm1::Label33), "/tachoumbauten/wasistdas/rotezeiger/wid9.htm",
     "Rote Zeiger und + UV Beleuchtung"},
}};

// Comes from the shop settings, so one constant changes the host of every info link.
std::string_view baseAddress();
// Returns null for a label that is not in the table, such as Label23, whose click opens a mail
// instead.
const InfoLink* findInfoLink(std::string_view label);

} // namespace links
