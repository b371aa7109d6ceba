#include "view/bindings/bindings.h"

namespace view {

void Bindings::add(const form::Control& control, std::unique_ptr<ControlBinding> binding)
{
    m_byControl.insert(&control, binding.get());
    m_bindings.push_back(std::move(binding));
}

void Bindings::controlChanged(const form::Control& control, form::Properties changed)
{
    // The memos and the timer have no face, and so no binding.
    if (ControlBinding* binding = of(control))
        binding->mirror(changed);
}

void Bindings::mirrorAll()
{
    for (const std::unique_ptr<ControlBinding>& binding : m_bindings)
        binding->mirror(form::Properties::all());
}

} // namespace view
