#pragma once

// The observer through which the window binding and others learn that the window really changed.
// A control is announced once it is whole again, with every property the change touched (an
// index together with its text, a radio button after its siblings went out), and never for a
// write of the value already held. The price of the last pass and the warning pair are values of
// the window itself; they are announced when a pass is over.

namespace form {

class Control;

enum class Property {
    Checked,
    Enabled,
    Visible,
    Caption,
    Text,
    Selection,
    ItemIndex,
    Items,
    TabVisible,
    ActivePage,
};

// The properties one change touched.
class Properties {
public:
    constexpr Properties() = default;
    constexpr Properties(Property property) : m_bits(bit(property)) {}

    static constexpr Properties all() { return fromBits((1u << kCount) - 1); }

    constexpr bool contains(Property property) const { return (m_bits & bit(property)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr explicit operator bool() const { return !empty(); }
    constexpr Properties& operator|=(Properties other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    friend constexpr Properties operator|(Properties a, Properties b) { return a |= b; }
    friend constexpr Properties operator&(Properties a, Properties b)
    {
        return fromBits(a.m_bits & b.m_bits);
    }
    friend constexpr bool operator==(Properties a, Properties b) = default;

    // In the order of Property.
    template <class Function> void forEach(Function function) const
    {
        for (unsigned i = 0; i < kCount; ++i) {
            if ((m_bits & (1u << i)) != 0)
                function(static_cast<Property>(i));
        }
    }

private:
    static constexpr unsigned kCount = static_cast<unsigned>(Property::ActivePage) + 1;
    static constexpr unsigned bit(Property property) { return 1u << static_cast<unsigned>(property); }
    static constexpr Properties fromBits(unsigned bits)
    {
        Properties properties;
        properties.m_bits = bits;
        return properties;
    }

    unsigned m_bits = 0;
};

constexpr Properties operator|(Property a, Property b)
{
    return Properties(a) | Properties(b);
}

// What the window holds besides its controls.
enum class WindowValue {
    Price,   // the price of the last pass, or the ticks it was made of
    Warning, // the two warning lines shown or hidden together
};

class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    // One change of `control`, with every property it touched, once the control is whole again.
    virtual void controlChanged(const Control& control, Properties changed)
    {
        changed.forEach([&](Property property) { propertyChanged(control, property); });
    }
    // The same change one property at a time, for a listener that cares for single properties.
    virtual void propertyChanged(const Control& /*control*/, Property /*property*/) {}
    virtual void windowChanged(WindowValue /*value*/) {}
};

} // namespace form
