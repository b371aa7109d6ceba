#pragma once

// What the shop needs to know about a position of the order code beyond which control fills it
// (order/ordercode.h): the caption the window shows for it, and the item list its index counts in.
// Both come from the window description; nothing here repeats a caption or an item.

#include "form/tform1.h"
#include "order/ordercode.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace reader {

inline constexpr std::size_t kValueCount = order::kPositions.size();

// The name of the window's control `member`, as the window description and the positions table
// name it: nameOf(&TForm1::ComboBox4) is "ComboBox4". Code names a control by its member, so a
// misspelt one does not compile.
template <class Kind> constexpr std::string_view nameOf(Kind TForm1::*member)
{
#define TACHO_NAME_OF(kind, name)                                                                            \
    if constexpr (std::is_same_v<Kind, form::kind>) {                                                        \
        if (member == &TForm1::name)                                                                         \
            return #name;                                                                                    \
    }
    TACHO_FORM1_CONTROLS(TACHO_NAME_OF)
#undef TACHO_NAME_OF
    return {};
}

// The position a control fills; known when compiling for a control named by its member.
constexpr std::size_t positionOf(std::string_view control)
{
    for (std::size_t p = 0; p < order::kPositions.size(); ++p) {
        if (order::kPositions[p].control == control)
            return p;
    }
    throw std::logic_error("no position for " + std::string(control));
}
template <class Kind> constexpr std::size_t positionOf(Kind TForm1::*control)
{
    return positionOf(nameOf(control));
}

// The fields of the address, in the order of the code.
inline constexpr std::array<form::Edit TForm1::*, 5> kAddress = {
    &TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4, &TForm1::Edit5};

// The caption beside the control as the window shows it, trimmed and without its colon:
// "Anfangsgeschwindigkeit", "Mit MFA Anzeige", "Farbe".
const std::string& captionOf(std::size_t position);
// The same, with what it belongs to where the caption alone is ambiguous: "Golf 4 Zeiger, Farbe".
const std::string& fullCaptionOf(std::size_t position);
// A control's or group's own caption, trimmed and without its colon.
const std::string& controlCaption(std::string_view control);
template <class Kind> const std::string& controlCaption(Kind TForm1::*control)
{
    return controlCaption(nameOf(control));
}

// The numbers read so far at the index and flag positions of one code; a position holds a number
// only once it has been found valid.
using KnownNumbers = std::array<std::optional<int>, kValueCount>;

// The items of the combo box at `position` as the window holds them for such a code, or null
// when they depend on a position whose number is not known. The end of the red zone is known
// only through its start; without one, its single item is unknown and given as "".
const std::vector<std::string>* itemsAt(std::size_t position, const KnownNumbers& known);

// The position whose value decides the list at `position`, if the list is not fixed.
std::optional<std::size_t> listDependsOn(std::size_t position);

// The end of the red zone the window derives from the start at position 2.
std::optional<std::string_view> redZoneEnd(const KnownNumbers& known);

} // namespace reader
