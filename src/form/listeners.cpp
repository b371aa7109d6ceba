/*
 * Passes each change on to the registered listeners. While held, it merges each control's
 * properties into one entry per control, kept in first-change order, until letGo replays them.
 */
#include "form/listeners.h"

#include <algorithm>

namespace form {

void Listeners::add(ChangeListener& listener)
{
    // Adding the same listener twice keeps a single entry.
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}

void Listeners::remove(ChangeListener& listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

void Listeners::controlChanged(const Control& control, Properties changed)
{
    if (m_holding) {
        const auto held = std::find_if(m_held.begin(), m_held.end(),
                                       [&control](const auto& entry) { return entry.first == &control; });
        if (held == m_held.end())
            m_held.emplace_back(&control, changed);
        else
            held->second |= changed;
        return;
    }
    for (ChangeListener* listener : m_listeners)
        listener->controlChanged(control, changed);
}

void Listeners::letGo()
{
    // Holding is switched off before the replay, so each replayed change reaches the listeners
    // instead of being held again.
    m_holding = false;
    for (const auto& [control, changed] : m_held)
        controlChanged(*control, changed);
    // Keeps its room, so a pass that changes something allocates nothing once one has.
    m_held.clear();
}

void Listeners::windowChanged(WindowValue value)
{
    // Window values are never held; they go out at once, even in the middle of a pass.
    for (ChangeListener* listener : m_listeners)
        listener->windowChanged(value);
}

} // namespace form
