#include "form/listeners.h"

#include <algorithm>

namespace form {

void Listeners::add(ChangeListener& listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}

void Listeners::remove(ChangeListener& listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

void Listeners::controlChanged(const Control& control, Properties changed)
{
    for (ChangeListener* listener : m_listeners)
        listener->controlChanged(control, changed);
}

void Listeners::windowChanged(WindowValue value)
{
    for (ChangeListener* listener : m_listeners)
        listener->windowChanged(value);
}

} // namespace form
