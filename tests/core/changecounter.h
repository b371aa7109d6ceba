#pragma once

// Test helpers that count: which property notifications a control sent, and how often an event
// handler ran. A change must notify once, a write of the value already held not at all.

#include "form/changelistener.h"
#include "form/control.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct ChangeCounter : form::ChangeListener {
    std::vector<std::pair<std::string, form::Property>> changes;

    void propertyChanged(const form::Control& control, form::Property property) override
    {
        changes.emplace_back(control.name(), property);
    }

    std::ptrdiff_t count(const std::string& name, form::Property property) const
    {
        return std::count(changes.begin(), changes.end(), std::make_pair(name, property));
    }
    std::ptrdiff_t count(const std::string& name) const
    {
        return std::count_if(changes.begin(), changes.end(), [&](const auto& c) { return c.first == name; });
    }
    void clear() { changes.clear(); }
};

// Wraps a bound handler so that a test can count its runs while it keeps doing its work.
inline void countRuns(form::Event& event, int& runs)
{
    form::Event original = event;
    event = [original, &runs](form::Control* sender) {
        ++runs;
        if (original)
            original(sender);
    };
}

// Like countRuns, but writes `name` into `log` on every run, to check the order of cascades.
inline void logRuns(form::Event& event, std::vector<std::string>& log, std::string name)
{
    form::Event original = event;
    event = [original, &log, name = std::move(name)](form::Control* sender) {
        log.push_back(name);
        if (original)
            original(sender);
    };
}
