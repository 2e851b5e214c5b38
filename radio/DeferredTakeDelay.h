#pragma once

#include <functional>
#include <utility>

// While one lives, the take delay raise an energy-saving answer asks for is not run but kept
// here, for its maker to run once the device took the detector's record: a refused record
// leaves the partition as it was.
class DeferredTakeDelay
{
public:
    DeferredTakeDelay() : m_outer(s_current) { s_current = this; }
    ~DeferredTakeDelay() { s_current = m_outer; }
    DeferredTakeDelay(const DeferredTakeDelay &) = delete;
    DeferredTakeDelay &operator=(const DeferredTakeDelay &) = delete;

    // Keeps `raise` in the innermost one living; false, and nothing kept, when none lives.
    static bool keep(std::function<void()> raise)
    {
        if (!s_current)
            return false;
        s_current->m_raise = std::move(raise);
        return true;
    }
    // The raise kept, empty when the answer asked for none.
    std::function<void()> raise() const { return m_raise; }

private:
    DeferredTakeDelay *m_outer;
    std::function<void()> m_raise;
    static inline DeferredTakeDelay *s_current = nullptr;
};
