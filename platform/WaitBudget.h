#pragma once
// How long the window thread has waited for a service, summed over a sliding
// window of time. Each finished wait is added with the moment it ended; the sum
// over the window that ends then is what add() compares with the budget (a share
// of the window). Checking at the end of every wait covers every window: the sum
// over a window only grows while a wait is under way.

#include <chrono>
#include <deque>

namespace orvane {

class WaitBudget {
public:
    using Clock = std::chrono::steady_clock;

    // `share` of `window` may be spent waiting; a share of 0 or less never runs out.
    WaitBudget(std::chrono::milliseconds window, double share);

    // Adds a wait of `waited` that ended at `end` (ends come in order). True when
    // the waits within the window ending at `end` now exceed the budget.
    bool add(Clock::time_point end, std::chrono::milliseconds waited);
    // The time spent waiting within the window ending at `end`.
    std::chrono::milliseconds waitedWithin(Clock::time_point end) const;
    // Forgets every wait (a pause has started).
    void clear() { waits_.clear(); }

    std::chrono::milliseconds window() const { return window_; }
    std::chrono::milliseconds budget() const { return budget_; }

private:
    struct Wait {
        Clock::time_point end;
        std::chrono::milliseconds length;
    };

    std::chrono::milliseconds window_;
    std::chrono::milliseconds budget_;
    bool unbounded_;
    std::deque<Wait> waits_;
};

}  // namespace orvane
