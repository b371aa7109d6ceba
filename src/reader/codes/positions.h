#pragma once

// What the shop needs to know about a position of the order code beyond which control fills it
// (order/ordercode.h): the caption the window shows for it, and the item list its index counts in.
// Both come from the window description; nothing here repeats a caption or an item.

#include "order/ordercode.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

inline constexpr std::size_t kValueCount = order::kPositions.size();

// The position a control fills.
std::size_t positionOf(std::string_view control);

// The caption beside the control as the window shows it, trimmed and without its colon:
// "Anfangsgeschwindigkeit", "Mit MFA Anzeige", "Farbe".
const std::string& captionOf(std::size_t position);
// The same, with what it belongs to where the caption alone is ambiguous: "Golf 4 Zeiger, Farbe".
const std::string& fullCaptionOf(std::size_t position);
// A control's or group's own caption, trimmed and without its colon.
const std::string& controlCaption(std::string_view control);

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
