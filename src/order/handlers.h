#pragma once

// The handler of "Bestellcode Kopieren", by the name the window description binds it with.

#include "form/tform1.h"

#include <array>

namespace order {

inline constexpr std::array<TForm1::NamedHandler, 1> kHandlers = {{
    {"Button1Click", &TForm1::Button1Click},
}};

} // namespace order
