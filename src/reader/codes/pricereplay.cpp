#include "reader/codes/pricereplay.h"

#include "form/nullplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "order/settle.h"

#include <array>
#include <string_view>

namespace reader {

namespace {

// The code holds the window's end state; replaying the handlers on the way there would change it.
void unbindHandlers(TForm1& window)
{
    for (const form::ControlDescription& d : form::controls()) {
        if (form::Event* event = window.findControl(d.name)->event())
            *event = nullptr;
    }
}

// The controls of the positions the price depends on, each as its kind; null where a position
// is of another kind.
struct PositionControls {
    explicit PositionControls(TForm1& window)
    {
        for (std::size_t p = 0; p < kValueCount; ++p) {
            const std::string_view name = order::kPositions[p].control;
            checkBoxes[p] = window.find<form::CheckBox>(name);
            radioButtons[p] = window.find<form::RadioButton>(name);
            comboBoxes[p] = window.find<form::ComboBox>(name);
        }
    }
    std::array<form::CheckBox*, kValueCount> checkBoxes{};
    std::array<form::RadioButton*, kValueCount> radioButtons{};
    std::array<form::ComboBox*, kValueCount> comboBoxes{};
};

// The address never enters the price, so only the positions that can are loaded.
void load(const PositionControls& controls, const std::vector<std::string>& values, const KnownNumbers& known)
{
    // Unchecking first keeps a radio button that is checked later from unchecking a sibling that
    // the code holds checked.
    for (std::size_t p = 0; p < kValueCount; ++p) {
        if (form::RadioButton* radio = controls.radioButtons[p]; radio && values[p] == "0")
            radio->setChecked(false);
    }
    for (std::size_t p = 0; p < kValueCount; ++p) {
        if (form::CheckBox* check = controls.checkBoxes[p]) {
            check->setChecked(values[p] == "1");
        } else if (form::RadioButton* radio = controls.radioButtons[p]) {
            if (values[p] == "1")
                radio->setChecked(true);
        } else if (form::ComboBox* combo = controls.comboBoxes[p]) {
            const std::vector<std::string>* items = itemsAt(p, known);
            combo->setItems(items ? *items : std::vector<std::string>{});
            combo->setItemIndex(known[p].value_or(-1));
        }
    }
}

// Building a window is the dearest part of reading a code, so each thread keeps one. Loading
// writes every position the pass reads and the pass reads nothing else, so what an earlier code
// left in it cannot change the result.
struct ReplayWindow {
    ReplayWindow() { unbindHandlers(window); }
    // The replayed window shows nothing, copies nothing and has no timer of its own.
    form::NullPlatform silent;
    TForm1 window{silent.platform};
    PositionControls controls{window};
};

} // namespace

PricePass runPricePass(const std::vector<std::string>& values, const KnownNumbers& known)
{
    thread_local ReplayWindow replay;
    TForm1& window = replay.window;
    load(replay.controls, values, known);

    order::settle(window, [&window] { window.Timer1Timer(nullptr); });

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
