/*
 * Keeps the finished waits in end order, drops those wholly before the window when a new one
 * comes, and sums the rest clipped to the window.
 */
#include "WaitBudget.h"

#include <algorithm>
#include <cmath>

namespace orvane {

using std::chrono::milliseconds;

// E.g. a 30000 ms window with share 0.1 gives a budget of 3000 ms; the window is at least 1 ms.
WaitBudget::WaitBudget(milliseconds window, double share)
    : window_(std::max(window, milliseconds(1))),
      budget_(milliseconds(std::llround(double(window_.count()) * std::max(share, 0.0)))),
      unbounded_(share <= 0.0) {}

milliseconds WaitBudget::waitedWithin(Clock::time_point end) const {
    const Clock::time_point start = end - window_;
    milliseconds sum(0);
    for (const Wait& w : waits_) {
        if (w.end <= start) continue;
        // A wait that began before the window counts only for its part inside.
        const auto inside = std::chrono::duration_cast<milliseconds>(w.end - start);
        // E.g. a 4000 ms wait that ended 1000 ms after the window's start counts 1000 ms.
        sum += std::min(w.length, inside);
    }
    return sum;
}

bool WaitBudget::add(Clock::time_point end, milliseconds waited) {
    // An unbounded budget stores no waits and never reports the budget exceeded.
    if (unbounded_) return false;
    while (!waits_.empty() && waits_.front().end <= end - window_) waits_.pop_front();
    waits_.push_back({end, std::max(waited, milliseconds(0))});
    return waitedWithin(end) > budget_;
}

}  // namespace orvane
