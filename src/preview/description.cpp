/*
 * Builds German captions from a Drawing: describe lists what the picture shows, item by item, and
 * describeOpenChoices lists each choice still open with the default the picture shows for it. Both
 * write through Phrase, whose next() puts ", " between items, and each helper appends its own
 * items to the phrase it is given.
 */
#include "preview/description.h"

#include <array>
#include <string_view>

namespace preview {

namespace {

// The entries of ComboBox12, in the order of DialPosition.
constexpr std::array<std::string_view, 6> kPositions = {
    "Normal", "12Uhr / 12Uhr", "3Uhr / 9Uhr", "9Uhr / 3Uhr", "9Uhr / 9Uhr", "3Uhr / 3Uhr",
};

// Accumulates one caption; numbers are written in decimal and colours by their list names, so
// Colour::Gruen appears as "Grün".
class Phrase {
public:
    Phrase& operator<<(std::string_view text)
    {
        m_text += text;
        return *this;
    }
    Phrase& operator<<(int number)
    {
        m_text += std::to_string(number);
        return *this;
    }
    Phrase& operator<<(Colour colour) { return *this << nameOf(colour); }
    // Starts the next item of the list.
    Phrase& next()
    {
        // The first item gets no separator, so "Tacho …" opens the caption and each later item is
        // preceded by ", ".
        if (!m_text.empty())
            m_text += ", ";
        return *this;
    }
    // Moves the text out, so it is taken once, when the caption is complete.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

void describeLighting(const Drawing& drawing, Phrase& phrase)
{
    switch (drawing.lighting) {
    case Lighting::None:
        return;
    case Lighting::Normal:
        phrase.next() << "Normale Beleuchtung " << drawing.light;
        return;
    case Lighting::Transillumination:
        phrase.next() << "Durchleuchttechnik " << drawing.light;
        return;
    }
}

void describePointers(const Pointers& pointers, Phrase& phrase)
{
    // Original pointers add no item; LED tips and UV glow are listed independently of the pointer
    // kind.
    if (pointers.kind == PointerKind::Red)
        phrase.next() << "rote Zeiger";
    else if (pointers.kind == PointerKind::Golf4)
        phrase.next() << "Golf 4 Zeiger " << pointers.colour;
    if (pointers.ledTip)
        phrase.next() << "Zeigerspitzen LED " << *pointers.ledTip;
    if (pointers.uvGlow)
        phrase.next() << "UV Beleuchtung";
}

void describeDisplay(const Display& display, Phrase& phrase)
{
    phrase.next() << (display.inverted ? "MFA Anzeige invertiert" : "MFA Anzeige");
    phrase.next() << "Hintergrund " << display.background;
    phrase.next() << "Zahlen " << display.digits;
}

// Writes one item without calling next(), since describeOpenChoices already did; each text names
// the choice and the neutral value drawn in its place.
void describeShown(Choice choice, const Drawing& drawing, Phrase& phrase)
{
    switch (choice) {
    case Choice::SpeedStart:
        phrase << "Anfangsgeschwindigkeit (gezeigt: " << drawing.speedometer.start << " km/h)";
        return;
    case Choice::SpeedEnd:
        phrase << "Endgeschwindigkeit (gezeigt: " << drawing.speedometer.end << " km/h)";
        return;
    case Choice::RedZoneStart:
        phrase << "Anfang roter Bereich (gezeigt: ohne roten Bereich)";
        return;
    case Choice::RedZoneEnd:
        // Without a red zone the shown end is written as 0.
        phrase << "Ende roter Bereich (gezeigt: " << (drawing.redZone ? drawing.redZone->to : 0) << " U/Min)";
        return;
    case Choice::DialColour:
        phrase << "Hauptfarbe (gezeigt: " << drawing.dial << ")";
        return;
    case Choice::DialPosition:
        // Indexes kPositions by the enum's value, so DialPosition and that array must keep the
        // same order and six entries.
        phrase << "Stellung (gezeigt: " << kPositions[static_cast<std::size_t>(drawing.position)] << ")";
        return;
    case Choice::Lighting:
        phrase << "Hauptbeleuchtung (gezeigt: ohne Beleuchtung)";
        return;
    case Choice::LightColour:
        phrase << "Farbe der Beleuchtung (gezeigt: " << drawing.light << ")";
        return;
    case Choice::DisplayBackground:
        phrase << "Hintergrundfarbe (gezeigt: "
               << (drawing.display ? drawing.display->background : Colour::Weiss) << ")";
        return;
    case Choice::DisplayDigits:
        phrase << "Farbe der Zahlen (gezeigt: "
               << (drawing.display ? drawing.display->digits : Colour::Schwarz) << ")";
        return;
    case Choice::Golf4Colour:
        phrase << "Farbe der Golf 4 Zeiger (gezeigt: " << drawing.pointers.colour << ")";
        return;
    case Choice::LedColour:
        phrase << "Farbe der Zeigerspitzen LED (gezeigt: " << drawing.pointers.ledTip.value_or(Colour::Rot)
               << ")";
        return;
    }
}

} // namespace

std::string describe(const Drawing& drawing)
{
    Phrase phrase;
    phrase << "Tacho " << drawing.speedometer.start << " bis " << drawing.speedometer.end << " km/h";
    if (drawing.reverseRunning)
        phrase.next() << "andersrum laufend";
    phrase.next() << "Drehzahlmesser bis " << drawing.revCounter.end << " U/Min";
    if (drawing.redZone)
        phrase.next() << "roter Bereich " << drawing.redZone->from << " bis " << drawing.redZone->to
                      << " U/Min";
    phrase.next() << "Scheibe " << drawing.dial;
    // The normal position is left unsaid; any other names its ComboBox12 entry, so Three9 appears
    // as "3Uhr / 9Uhr".
    if (drawing.position != DialPosition::Normal)
        phrase.next() << "Stellung " << kPositions[static_cast<std::size_t>(drawing.position)];
    describeLighting(drawing, phrase);
    describePointers(drawing.pointers, phrase);
    if (drawing.display)
        describeDisplay(*drawing.display, phrase);
    return phrase.take();
}

std::string describeOpenChoices(const Drawing& drawing)
{
    // With nothing open the result is empty, without the "Noch nicht gewählt: " prefix.
    if (drawing.open.empty())
        return {};
    Phrase phrase;
    // Walks the choices in declaration order up to LedColour, so items come in that order whatever
    // order they were added in; with DialColour and Lighting open and a black dial it yields "Noch
    // nicht gewählt: Hauptfarbe (gezeigt: Schwarz), Hauptbeleuchtung (gezeigt: ohne Beleuchtung)".
    for (unsigned i = 0; i <= static_cast<unsigned>(Choice::LedColour); ++i) {
        const auto choice = static_cast<Choice>(i);
        if (drawing.open.contains(choice))
            describeShown(choice, drawing, phrase.next());
    }
    return "Noch nicht gewählt: " + phrase.take();
}

} // namespace preview
