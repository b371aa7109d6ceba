#include "preview/drawingof.h"

#include "form/tform1.h"
#include "logic/redzone.h"

#include <charconv>

namespace preview {

namespace {

// The scales turn through two thirds of a circle, as most speedometers do. Unless a position
// puts it elsewhere, a clockwise scale starts at 8 o'clock and one running the other way, its
// mirror image, at 4 o'clock.
constexpr double kSweep = 240;
constexpr double kEightOClock = 240;
constexpr double kFourOClock = 120;

// The neutral defaults of choices not made yet: the scale's most common end, which both lists of
// ends hold, and a rev counter to 7000 U/Min without a red zone.
constexpr int kNeutralSpeedEnd = 220;
constexpr int kNeutralRevEnd = 7000;

const std::string* selectedItem(const form::ComboBox& box)
{
    const int index = box.itemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= box.items().size())
        return nullptr;
    return &box.items()[static_cast<std::size_t>(index)];
}

std::optional<int> selectedNumber(const form::ComboBox& box)
{
    const std::string* item = selectedItem(box);
    return item ? leadingNumber(*item) : std::nullopt;
}

std::optional<Colour> selectedColour(const form::ComboBox& box)
{
    const std::string* item = selectedItem(box);
    return item ? colourNamed(*item) : std::nullopt;
}

// The choice's value, or its neutral default noted as open while the customer can still choose.
template <class T>
T chosenOr(std::optional<T> chosen, T neutral, const form::Control& control, Choice choice, Choices& open)
{
    if (chosen)
        return *chosen;
    if (control.isUsable())
        open.add(choice);
    return neutral;
}

// Clock positions of the two zeros, speedometer first, for each entry of ComboBox12.
struct ZeroHours {
    int speedometer;
    int revCounter;
};

double angleOfHour(int hour)
{
    return normalized(hour * 30.0);
}

Scale speedometerOf(const TForm1& form, Drawing& drawing)
{
    Scale scale;
    scale.start =
        chosenOr(selectedNumber(form.ComboBox1), 0, form.ComboBox1, Choice::SpeedStart, drawing.open);
    scale.end = chosenOr(selectedNumber(form.ComboBox2), kNeutralSpeedEnd, form.ComboBox2, Choice::SpeedEnd,
                         drawing.open);
    if (scale.end <= scale.start)
        scale.end = kNeutralSpeedEnd;
    scale.minorStep = 10;
    scale.majorStep = 20;
    return scale;
}

Scale revCounterOf(const std::optional<RedZone>& redZone)
{
    Scale scale;
    scale.end = kNeutralRevEnd;
    if (redZone)
        scale.end = (redZone->to + 999) / 1000 * 1000;
    scale.minorStep = 500;
    scale.majorStep = 1000;
    scale.figureDivisor = 1000;
    return scale;
}

std::optional<RedZone> redZoneOf(const TForm1& form, Choices& open)
{
    const std::optional<int> from = selectedNumber(form.ComboBox3);
    if (!from) {
        if (form.ComboBox3.isUsable())
            open.add(Choice::RedZoneStart);
        return std::nullopt;
    }
    // The end follows from the start; only typing into its box can take it away, and then the
    // picture shows the end the start would have set.
    std::optional<int> to = selectedNumber(form.ComboBox4);
    if (!to || *to <= *from) {
        if (form.ComboBox4.isUsable())
            open.add(Choice::RedZoneEnd);
        const auto index = static_cast<std::size_t>(form.ComboBox3.itemIndex());
        to = index < logic::kRedZone.size() ? leadingNumber(logic::kRedZone[index].end) : std::nullopt;
        if (!to || *to <= *from)
            to = *from + 1000;
    }
    return RedZone{*from, *to};
}

void placeZeros(const TForm1& form, Drawing& drawing)
{
    constexpr ZeroHours kZeroHours[] = {{0, 0}, {12, 12}, {3, 9}, {9, 3}, {9, 9}, {3, 3}};
    const int index = form.ComboBox12.itemIndex();
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) < std::size(kZeroHours) &&
                        static_cast<std::size_t>(index) < form.ComboBox12.items().size();
    if (!chosen && form.ComboBox12.isUsable())
        drawing.open.add(Choice::DialPosition);
    drawing.position = chosen ? static_cast<DialPosition>(index) : DialPosition::Normal;

    const double direction = drawing.reverseRunning ? -1 : 1;
    drawing.speedometer.sweep = direction * kSweep;
    drawing.revCounter.sweep = kSweep;
    if (drawing.position == DialPosition::Normal) {
        drawing.speedometer.zeroAngle = drawing.reverseRunning ? kFourOClock : kEightOClock;
        drawing.revCounter.zeroAngle = kEightOClock;
        return;
    }
    const ZeroHours& zeros = kZeroHours[static_cast<std::size_t>(index)];
    drawing.speedometer.zeroAngle = angleOfHour(zeros.speedometer);
    drawing.revCounter.zeroAngle = angleOfHour(zeros.revCounter);
}

void lightDial(const TForm1& form, Drawing& drawing)
{
    drawing.dial = chosenOr(selectedColour(form.ComboBox11), Colour::Schwarz, form.ComboBox11,
                            Choice::DialColour, drawing.open);
    if (form.RadioButton2.checked())
        drawing.lighting = Lighting::Transillumination;
    else if (form.RadioButton1.checked())
        drawing.lighting = Lighting::Normal;
    else if (form.RadioButton1.isUsable() || form.RadioButton2.isUsable())
        drawing.open.add(Choice::Lighting);

    if (drawing.lighting != Lighting::None) {
        drawing.light = chosenOr(selectedColour(form.ComboBox6), Colour::Weiss, form.ComboBox6,
                                 Choice::LightColour, drawing.open);
    }
    // Printed figures contrast with the dial; lit from behind they shine in the light's colour.
    drawing.figures = drawing.dial == Colour::Weiss ? Colour::Schwarz : Colour::Weiss;
    if (drawing.lighting == Lighting::Transillumination)
        drawing.figures = drawing.light;
}

Pointers pointersOf(const TForm1& form, const Drawing& drawing, Choices& open)
{
    Pointers pointers;
    if (form.CheckBox3.checked()) {
        pointers.kind = PointerKind::Golf4;
        pointers.colour =
            chosenOr(selectedColour(form.ComboBox9), Colour::Rot, form.ComboBox9, Choice::Golf4Colour, open);
    } else if (form.CheckBox8.checked()) {
        pointers.kind = PointerKind::Red;
        pointers.colour = Colour::Rot;
    }
    if (form.CheckBox4.checked())
        pointers.ledTip =
            chosenOr(selectedColour(form.ComboBox10), Colour::Rot, form.ComboBox10, Choice::LedColour, open);
    pointers.uvGlow = form.CheckBox9.checked();
    // At rest, as the instrument leaves the car: on the start of each scale.
    pointers.speed = drawing.speedometer.start;
    pointers.revolutions = drawing.revCounter.start;
    return pointers;
}

std::optional<Display> displayOf(const TForm1& form, Choices& open)
{
    if (!form.CheckBox1.checked())
        return std::nullopt;
    Display display;
    display.inverted = form.CheckBox2.checked();
    // Neutral: black and white, whichever way round the display is.
    const Colour dark = Colour::Schwarz;
    const Colour bright = Colour::Weiss;
    display.background = chosenOr(selectedColour(form.ComboBox7), display.inverted ? dark : bright,
                                  form.ComboBox7, Choice::DisplayBackground, open);
    display.digits = chosenOr(selectedColour(form.ComboBox8), display.inverted ? bright : dark,
                              form.ComboBox8, Choice::DisplayDigits, open);
    return display;
}

} // namespace

std::optional<int> leadingNumber(std::string_view itemText)
{
    int number = 0;
    const auto [end, error] = std::from_chars(itemText.data(), itemText.data() + itemText.size(), number);
    if (error != std::errc() || end == itemText.data() || number < 0)
        return std::nullopt;
    return number;
}

Drawing drawingOf(const TForm1& form)
{
    Drawing drawing;
    drawing.speedometer = speedometerOf(form, drawing);
    drawing.redZone = redZoneOf(form, drawing.open);
    drawing.revCounter = revCounterOf(drawing.redZone);
    drawing.reverseRunning = form.CheckBox6.checked();
    placeZeros(form, drawing);
    lightDial(form, drawing);
    drawing.pointers = pointersOf(form, drawing, drawing.open);
    drawing.display = displayOf(form, drawing.open);
    return drawing;
}

} // namespace preview
