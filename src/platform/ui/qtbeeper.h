#pragma once
// rt::ui::QtBeeper: the platform's warning sound.
#include "platform/ui/beeper.h"

namespace rt::ui {

class QtBeeper : public Beeper {
public:
    void beep() override;
};

} // namespace rt::ui
