#include "pricereplay.h"

#include "platform.h"
#include "tform1.h"
#include "windowdescription.h"

#include <array>

namespace reader {

namespace {

// The replayed window shows nothing, copies nothing and has no timer of its own.
class Silent : public form::MessageService,
               public form::ClipboardService,
               public form::BrowserService,
               public form::TickerService {
public:
    void showMessage(std::string_view) override {}
    bool copyText(std::string_view) override { return false; }
    bool openUrl(std::string_view) override { return false; }
    void start(int, std::function<void()>) override {}
};

// The code holds the window's end state; replaying the handlers on the way there would change it.
void unbindHandlers(TForm1& window)
{
    for (const form::ControlDescription& d : form::controls()) {
        form::Control* control = window.findControl(d.name);
        if (auto* check = dynamic_cast<form::CheckBox*>(control))
            check->OnClick = nullptr;
        else if (auto* radio = dynamic_cast<form::RadioButton*>(control))
            radio->OnClick = nullptr;
        else if (auto* combo = dynamic_cast<form::ComboBox*>(control))
            combo->OnChange = nullptr;
    }
}

using PositionControls = std::array<form::Control*, kValueCount>;

// The address never enters the price, so only the positions that can are loaded.
void load(const PositionControls& controls, const std::vector<std::string>& values, const KnownNumbers& known)
{
    // Unchecking first keeps a radio button that is checked later from unchecking a sibling that
    // the code holds checked.
    for (std::size_t p = 0; p < kValueCount; ++p) {
        form::Control* control = controls[p];
        if (auto* radio = dynamic_cast<form::RadioButton*>(control); radio && values[p] == "0")
            radio->setChecked(false);
    }
    for (std::size_t p = 0; p < kValueCount; ++p) {
        form::Control* control = controls[p];
        switch (order::kPositions[p].form) {
        case order::ValueForm::Flag:
            if (auto* check = dynamic_cast<form::CheckBox*>(control))
                check->setChecked(values[p] == "1");
            else if (values[p] == "1")
                static_cast<form::RadioButton*>(control)->setChecked(true);
            break;
        case order::ValueForm::Index: {
            auto* combo = static_cast<form::ComboBox*>(control);
            const std::vector<std::string>* items = itemsAt(p, known);
            combo->setItems(items ? *items : std::vector<std::string>{});
            combo->setItemIndex(known[p].value_or(-1));
            break;
        }
        case order::ValueForm::Text:
            break;
        }
    }
}

// Building a window is the dearest part of reading a code, so each thread keeps one. Loading
// writes every position the pass reads and the pass reads nothing else, so what an earlier code
// left in it cannot change the result.
struct ReplayWindow {
    ReplayWindow()
    {
        unbindHandlers(window);
        for (std::size_t p = 0; p < kValueCount; ++p)
            controls[p] = window.findControl(order::kPositions[p].control);
    }
    Silent silent;
    form::Platform platform{silent, silent, silent, silent};
    TForm1 window{platform};
    PositionControls controls{};
};

} // namespace

PricePass runPricePass(const std::vector<std::string>& values, const KnownNumbers& known)
{
    thread_local ReplayWindow replay;
    TForm1& window = replay.window;
    load(replay.controls, values, known);

    // The states a pass forces enter the price on the next pass; after that the window holds still.
    window.Timer1Timer(nullptr);
    window.Timer1Timer(nullptr);

    PricePass result;
    result.price = window.price();
    result.priceCaption = window.Label19.caption();
    result.inputs = logic::priceInputs(window);
    for (std::size_t p = 0; p < kValueCount; ++p)
        result.values.push_back(
            order::kPositions[p].form == order::ValueForm::Text ? std::string() : order::valueAt(window, p));
    return result;
}

} // namespace reader
