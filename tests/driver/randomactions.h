#pragma once

// A restless customer for the order window. The driver performs every user action the window
// offers on TForm1, with the fakes of fakeplatform.h standing in for the desktop, runs passes of
// the timer in between and while message boxes are open, and after every pass and every action
// checks what must always hold. The seeded test and the fuzzer share it; they differ only in
// where the driver's decisions come from. It knows nothing of GoogleTest: the first broken rule
// is kept as a readable report and the driver stops.

#include "fakeplatform.h"
#include "form/changelistener.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "logic/pricetable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace randomactions {

// Where the driver's decisions come from.
class Choices {
public:
    virtual ~Choices() = default;
    // A number in [0, bound); a bound of 0 or 1 gives 0.
    virtual std::uint32_t below(std::uint32_t bound) = 0;
    // True once the source has nothing more to say; a seeded source never runs out.
    virtual bool exhausted() const { return false; }
};

// A pseudo-random source that gives the same sequence for the same seed on every platform and
// standard library (no std:: distributions, whose results are implementation-defined).
class SeededChoices final : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t below(std::uint32_t bound) override;

private:
    std::uint64_t m_state;
};

// Decisions read from bytes, as the fuzzer hands them in: each decision takes as many bytes as
// its bound needs, so a byte maps straight onto an action. Reads 0 once the bytes are used up.
class ByteChoices final : public Choices {
public:
    ByteChoices(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Reads these bytes from now on, from their start.
    void reset(const std::uint8_t* data, std::size_t size);
    std::uint32_t below(std::uint32_t bound) override;
    bool exhausted() const override { return m_exhausted; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_exhausted = false;
};

struct Counts {
    std::uint64_t actions = 0;    // user actions: clicks, picks, keystrokes, edits, pastes
    std::uint64_t passes = 0;     // periodic passes, those run while a message box is open included
    std::uint64_t checks = 0;     // single rules checked
    std::uint64_t orderCodes = 0; // clicks on "Bestellcode Kopieren"
    std::uint64_t messages = 0;   // message boxes shown and dismissed
    // Passes that found the window in the states the rules speak of; a run that never gets there
    // checks those rules in vain.
    std::uint64_t transillumination = 0;
    std::uint64_t transilluminationAt20 = 0;
    std::uint64_t normalLighting = 0;
    std::uint64_t warningLines = 0;
    std::uint64_t golf4Pointers = 0;
};

// When the rules that read the whole window are checked: every reason shown, every locked option's
// explanation, the itemised price and the data lists. After every pass, as the long sessions do,
// or once when a session ends, which lets the fuzzer run many short sessions quickly; the rules
// of the step itself are checked after every step either way.
enum class WholeWindowChecks { AfterEveryPass, AtTheEnd };

class Driver final : form::ChangeListener {
public:
    explicit Driver(Choices& choices, WholeWindowChecks whole = WholeWindowChecks::AfterEveryPass);
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs steps until `actions` user actions have been made, a rule broke or the choices ran out.
    void run(std::uint64_t actions);
    // One more pass, checked by every rule whatever the pace, and the rules between actions.
    void finish();
    // The same window back in its designed state and a new session on it, as on a fresh driver;
    // what the handlers are bound to stays as it is.
    void restart(Choices& choices);
    // One step: a user action or a short wait in which the timer ticks.
    void step();

    // Single steps with their checks, for tests that set up a state by hand.
    void pass();
    void buildOrderCode();
    // The rules that hold whenever no handler is running.
    void checkBetweenActions();

    TForm1& form() { return m_form; }
    FakePlatform& platform() { return m_platform; }
    const Counts& counts() const { return m_counts; }
    bool failed() const { return !m_failure.empty(); }
    // The first broken rule, with the step it broke in and the actions that led there.
    const std::string& failure() const { return m_failure; }
    // Whether each step is written down for the report of a broken rule. Sessions that are
    // played again when one breaks need not: the second playing describes them.
    void setDescribing(bool describing) { m_describing = describing; }
    // Every control's state in one text, to compare two moments.
    std::string snapshot() const;

private:
    void propertyChanged(const form::Control& control, form::Property property) override;
    // Every control, one a line; texts shortened to `shown` bytes unless that is the largest size_t.
    std::string describeAll(std::size_t shown) const;
    // A hash of every control's state: equal before and after means nothing changed.
    std::uint64_t fingerprint() const;

    // The checks. `check` counts every rule; the first false one becomes the failure.
    bool check(bool holds, std::string_view rule);
    void fail(std::string report);
    // Adds what was seen to the failure just recorded.
    void explain(std::string detail);
    void start();
    void checkAfterPass(const logic::PriceInputs& before, std::size_t changes);
    void checkWholeWindow();
    void checkDataLists();
    // Every sentence an explanation shows states only what holds.
    void checkReasons();
    void checkStructure();
    void checkEachStateOnce();
    void checkCombo(const form::ComboBox& box);
    void checkEdit(const form::Edit& edit);
    void checkMessages(const std::vector<std::string_view>& expected);
    void checkNothingHappened(std::uint64_t before);
    void checkOrderCode(const std::vector<std::string>& expected, const std::string& clipboardBefore,
                        bool copied);

    // The user actions, and the waits between them.
    void waitBriefly();
    void waitLong();
    void clickCheckBox();
    void clickRadioButton();
    void clickLabel();
    void pickFromCombo();
    void typeIntoCombo(form::ComboBox& box, char32_t character);
    void typeCharacters();
    void typeItemPrefix();
    void backspaceInCombo();
    void deleteInCombo();
    void selectInCombo();
    void pasteIntoCombo();
    void clearCombo(form::ComboBox& box);
    void clearAnyCombo();
    void replaceInEdit();
    void editWholeText();
    void clearEdit(form::Edit& edit);
    void clearAnyEdit();
    void wait(int passes);

    form::ComboBox& anyCombo();
    form::Edit& anyEdit();
    std::string hostileText();
    char32_t anyCharacter();
    // The items of `box`, decoded; valid until the next call.
    const std::vector<std::u32string>& decodedItems(const form::ComboBox& box);
    logic::PriceInputs priceInputs() const;
    std::vector<std::string> orderValues() const;

    // `describe` gives the step's line of the report, made only while steps are described.
    template <class Describe> void record(Describe describe);
    template <class Describe> void beginAction(Describe describe);
    void timerFired();
    void whileMessageOpen(std::string_view text);

    Choices* m_choices;
    WholeWindowChecks m_whole;
    FakePlatform m_platform;
    TForm1 m_form{m_platform.platform};
    std::function<void()> m_timerTick;
    Counts m_counts;
    std::string m_failure;
    std::uint64_t m_failedAtCheck = 0;

    // Property changes reported by the model, in all and during the current action.
    std::size_t m_changes = 0;
    std::vector<std::pair<const form::Control*, form::Property>> m_actionChanges;

    int m_openMessages = 0;
    int m_passesInARow = 0;
    std::vector<std::string> m_dataLists;
    std::vector<std::pair<std::string_view, const form::Control*>> m_explained;
    std::vector<std::pair<const form::ControlDescription*, form::Control*>> m_designed;
    std::array<const form::Control*, 30> m_orderControls{};
    struct ComboState {
        std::string text;
        int index = -2;
        std::size_t selectionStart = 0;
        std::size_t selectionLength = 0;
        std::vector<std::string> items;
    };
    std::array<ComboState, 12> m_checkedCombos;
    struct DecodedItems {
        std::vector<std::string> items;
        std::vector<std::u32string> decoded;
    };
    std::array<DecodedItems, 12> m_decodedItems;
    std::array<std::string, 5> m_checkedEdits;
    // The combo boxes and address fields, one bit each, whose text, highlight or list the window
    // announced as changed since their rules were last checked.
    std::uint32_t m_announcedCombos = 0;
    std::uint32_t m_announcedEdits = 0;

    static constexpr std::size_t kRecent = 24;
    std::array<std::pair<std::uint64_t, std::string>, kRecent> m_recent;
    std::uint64_t m_steps = 0;
    bool m_describing = true;
};

} // namespace randomactions
