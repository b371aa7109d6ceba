#pragma once

// Waits for the next modal box without blocking the test: the box's own event loop runs the
// wait, so the test can look at the box and act in it before it closes.

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

// Runs `inside` once a visible modal box of kind `Box` is up.
template <class Box> void onceModalBoxIsOpen(std::function<void(Box*)> inside)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, inside = std::move(inside)] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        // The function holds itself; letting go of it here ends the cycle, and the copy that is
        // running frees the rest when the timer is done with it.
        *poll = nullptr;
        inside(box);
    };
    QTimer::singleShot(0, *poll);
}
