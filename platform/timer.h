#pragma once

#include "platform/control.h"

namespace qx {

// Fires onTimer every interval while enabled. Enabling a disabled timer, or
// changing the interval of a running one, starts a fresh period.
class Timer : public Control {
public:
    Timer(Container& parent, const Design& d);
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    // Enabled is the timer's running state; it has no drawn look.
    void setEnabled(bool v) override;

    bool catchesClicks() const override { return false; }
    void halt() override;

    std::function<void()> onTimer;

    // The form's runtime calls this when the timer is due.
    void elapse();

private:
    void reschedule();
    int interval_;
};

}  // namespace qx
