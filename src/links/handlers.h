#pragma once

// The handlers of the nine info links and of the shop's address in the hint, by the names the
// window description binds them with.

#include "form/tform1.h"

#include <array>

namespace links {

inline constexpr std::array<TForm1::NamedHandler, 10> kHandlers = {{
    {"Label23Click", &TForm1::Label23Click},
    {"Label6Click", &TForm1::Label6Click},
    {"Label24Click", &TForm1::Label24Click},
    {"Label11Click", &TForm1::Label11Click},
    {"Label12Click", &TForm1::Label12Click},
    {"Label9Click", &TForm1::Label9Click},
    {"Label30Click", &TForm1::Label30Click},
    {"Label31Click", &TForm1::Label31Click},
    {"Label32Click", &TForm1::Label32Click},
    {"Label33Click", &TForm1::Label33Click},
}};

} // namespace links
