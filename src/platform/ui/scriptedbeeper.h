#pragma once
// rt::ui::ScriptedBeeper: the beep of the tests; it counts.
#include "platform/ui/beeper.h"

namespace rt::ui {

class ScriptedBeeper : public Beeper {
public:
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }
    void forget() { m_beeps = 0; }

private:
    int m_beeps = 0;
};

} // namespace rt::ui
