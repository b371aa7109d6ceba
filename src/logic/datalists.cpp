/*
 * Resolves which data memo feeds a combo box and returns that memo's text, based on the table in
 * datalists.h.
 */
#include "logic/datalists.h"

#include <algorithm>

namespace logic {

const DataListChoice* dataListChoice(std::string_view comboBox)
{
    const auto it = std::find_if(kDataLists.begin(), kDataLists.end(),
                                 [comboBox](const DataListChoice& c) { return c.comboBox == comboBox; });
    return it == kDataLists.end() ? nullptr : &*it;
}

const std::string& dataListText(const TForm1& form, const form::ComboBox& comboBox, int value)
{
    // Precondition: the combo box must be one of the three in kDataLists, because the lookup is
    // dereferenced without a check. For example, ComboBox7 with value 1 selects Memo6, whose
    // single line is "Schwarz".
    return form.find<form::Memo>(dataListFor(*dataListChoice(comboBox.name()), value))->text();
}

} // namespace logic
