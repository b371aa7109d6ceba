#pragma once

// The order window's model: every control of the window description as a named member, and
// every handler as a method. The handlers live beside the subsystem they belong to (the
// interlocks and the price pass in logic/, the order code in order/, the info links in links/),
// and each of those names its own; the window is made in handlers/, above all of them, where
// each handler is bound to its control's event. So this folder links without the handlers.
// TForm1 draws nothing; a binding mirrors it into real widgets.

#include "form/button.h"
#include "form/checkbox.h"
#include "form/combobox.h"
#include "form/edit.h"
#include "form/groupbox.h"
#include "form/label.h"
#include "form/listeners.h"
#include "form/memo.h"
#include "form/pagecontrol.h"
#include "form/platform.h"
#include "form/priceinputs.h"
#include "form/radiobutton.h"
#include "form/tabsheet.h"
#include "form/timer.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Every control of the window: kind and name. Declares the members and lets TForm1 find them by
// name. One entry a line; the formatter would pack them into as few lines as fit.
// clang-format off
#define TACHO_FORM1_CONTROLS(X) \
    X(Timer, Timer1)             \
    X(PageControl, PageControl1) \
    X(TabSheet, TabSheet1)       \
    X(TabSheet, TabSheet4)       \
    X(GroupBox, GroupBox1)       \
    X(GroupBox, GroupBox2)       \
    X(GroupBox, GroupBox3)       \
    X(GroupBox, GroupBox4)       \
    X(GroupBox, GroupBox5)       \
    X(GroupBox, GroupBox6)       \
    X(GroupBox, GroupBox7)       \
    X(GroupBox, GroupBox8)       \
    X(Label, Label1)             \
    X(Label, Label2)             \
    X(Label, Label3)             \
    X(Label, Label4)             \
    X(Label, Label5)             \
    X(Label, Label6)             \
    X(Label, Label7)             \
    X(Label, Label8)             \
    X(Label, Label9)             \
    X(Label, Label10)            \
    X(Label, Label11)            \
    X(Label, Label12)            \
    X(Label, Label13)            \
    X(Label, Label14)            \
    X(Label, Label15)            \
    X(Label, Label16)            \
    X(Label, Label17)            \
    X(Label, Label18)            \
    X(Label, Label19)            \
    X(Label, Label20)            \
    X(Label, Label21)            \
    X(Label, Label22)            \
    X(Label, Label23)            \
    X(Label, Label24)            \
    X(Label, Label25)            \
    X(Label, Label26)            \
    X(Label, Label27)            \
    X(Label, Label28)            \
    X(Label, Label29)            \
    X(Label, Label30)            \
    X(Label, Label31)            \
    X(Label, Label32)            \
    X(Label, Label33)            \
    X(CheckBox, CheckBox1)       \
    X(CheckBox, CheckBox2)       \
    X(CheckBox, CheckBox3)       \
    X(CheckBox, CheckBox4)       \
    X(CheckBox, CheckBox5)       \
    X(CheckBox, CheckBox6)       \
    X(CheckBox, CheckBox7)       \
    X(CheckBox, CheckBox8)       \
    X(CheckBox, CheckBox9)       \
    X(CheckBox, CheckBox10)      \
    X(RadioButton, RadioButton1) \
    X(RadioButton, RadioButton2) \
    X(RadioButton, RadioButton3) \
    X(RadioButton, RadioButton4) \
    X(ComboBox, ComboBox1)       \
    X(ComboBox, ComboBox2)       \
    X(ComboBox, ComboBox3)       \
    X(ComboBox, ComboBox4)       \
    X(ComboBox, ComboBox5)       \
    X(ComboBox, ComboBox6)       \
    X(ComboBox, ComboBox7)       \
    X(ComboBox, ComboBox8)       \
    X(ComboBox, ComboBox9)       \
    X(ComboBox, ComboBox10)      \
    X(ComboBox, ComboBox11)      \
    X(ComboBox, ComboBox12)      \
    X(Edit, Edit1)               \
    X(Edit, Edit2)               \
    X(Edit, Edit3)               \
    X(Edit, Edit4)               \
    X(Edit, Edit5)               \
    X(Memo, Memo1)               \
    X(Memo, Memo2)               \
    X(Memo, Memo4)               \
    X(Memo, Memo5)               \
    X(Memo, Memo6)               \
    X(Memo, Memo7)               \
    X(Memo, Memo8)               \
    X(Memo, Memo9)               \
    X(Button, Button1)
// clang-format on

class TForm1 {
public:
    using Control = form::Control;

    // A handler by the name the window description binds it with.
    struct NamedHandler {
        std::string_view name;
        void (TForm1::*method)(Control* Sender);
    };

    // Builds every control from the window description, binds the handlers it names and starts
    // Timer1 through the platform's ticker; no handler runs meanwhile.
    explicit TForm1(form::Platform& platform);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The control of that name as kind `T` (any control when `T` is Control), or null when the
    // window has no such control of that kind.
    template <class T = Control> T* find(std::string_view name) { return findIn<T>(*this, name); }
    template <class T = Control> const T* find(std::string_view name) const
    {
        return findIn<const T>(*this, name);
    }
    Control* findControl(std::string_view name) { return find(name); }
    const Control* findControl(std::string_view name) const { return find(name); }

    // The name of the control `member` points to, which is the member's own name. Code that must
    // name a control says &TForm1::ComboBox4, so a misspelt name does not compile.
    template <class T> static constexpr std::string_view nameOf(T TForm1::*member);

    // Every real change of every control, and of the price and the warning, goes to each listener
    // added, in the order they were added.
    void addListener(form::ChangeListener& listener) { m_listeners.add(listener); }
    void removeListener(form::ChangeListener& listener) { m_listeners.remove(listener); }
    // Only `listener` hears of changes from now on; nullptr for none.
    void setListener(form::ChangeListener* listener);

    // The conversion cost in whole euros, as the last periodic pass computed it.
    int price() const;
    // The ticks that price was computed from, read at the start of the last pass.
    const form::PriceInputs& pricedInputs() const { return m_pricedInputs; }
    // Whether the two-line warning (Label13 and Label20) is shown.
    bool warningShown() const { return Label13.visible() && Label20.visible(); }

#define TACHO_DECLARE_CONTROL(kind, name) form::kind name{#name};
    TACHO_FORM1_CONTROLS(TACHO_DECLARE_CONTROL)
#undef TACHO_DECLARE_CONTROL

    // Start-up.
    void FormActivate(Control* Sender);
    // The periodic price pass.
    void Timer1Timer(Control* Sender);
    // The option interlocks.
    void ComboBox1Change(Control* Sender);
    void ComboBox3Change(Control* Sender);
    void ComboBox5Change(Control* Sender);
    void CheckBox2Click(Control* Sender);
    void CheckBox3Click(Control* Sender);
    void CheckBox4Click(Control* Sender);
    void CheckBox6Click(Control* Sender);
    void RadioButton3Click(Control* Sender);
    void RadioButton4Click(Control* Sender);
    // The order code: copied, or copied and handed to the mail program as a new e-mail.
    void Button1Click(Control* Sender);
    void Label23Click(Control* Sender);
    // The info links.
    void Label6Click(Control* Sender);
    void Label24Click(Control* Sender);
    void Label11Click(Control* Sender);
    void Label12Click(Control* Sender);
    void Label9Click(Control* Sender);
    void Label30Click(Control* Sender);
    void Label31Click(Control* Sender);
    void Label32Click(Control* Sender);
    void Label33Click(Control* Sender);

    // Puts an order code back into the window, as if the customer had set it by hand in a fresh
    // window: every choice through the code writes and the handlers they raise, the address, then
    // passes until the window holds still. `values` are the 30 values of a code the order-code
    // reader found valid. The notices the handlers raise on the way are not shown.
    void loadOrderCode(const std::vector<std::string>& values);

private:
    template <class T, class Self> static T* findIn(Self& self, std::string_view name)
    {
#define TACHO_FIND_CONTROL(kind, member)                                                                     \
    if constexpr (std::is_base_of_v<std::remove_const_t<T>, form::kind>) {                                   \
        if (name == #member)                                                                                 \
            return &self.member;                                                                             \
    }
        TACHO_FORM1_CONTROLS(TACHO_FIND_CONTROL)
#undef TACHO_FIND_CONTROL
        return nullptr;
    }

    void build();
    // Every control the customer operates back in its designed state, with no handler raised.
    void restoreDesignedState();
    void openInfoPage(const form::Label& label);
    // The modal message box of every handler; held back while an order code is loaded.
    void ShowMessage(std::string_view text);

    form::Platform& m_platform;
    bool m_noticesHeld = false;
    form::Listeners m_listeners;
    form::PriceInputs m_pricedInputs;
};

template <class T> constexpr std::string_view TForm1::nameOf(T TForm1::*member)
{
#define TACHO_NAME_OF(kind, name)                                                                            \
    if constexpr (std::is_same_v<T, form::kind>) {                                                           \
        if (member == &TForm1::name)                                                                         \
            return #name;                                                                                    \
    }
    TACHO_FORM1_CONTROLS(TACHO_NAME_OF)
#undef TACHO_NAME_OF
    return {};
}
