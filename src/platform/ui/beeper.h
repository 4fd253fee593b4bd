#pragma once
// rt::ui::Beeper: the warning sound the program gives before a message or on a refused key.
// The real one is rt::ui::QtBeeper; tests install rt::ui::ScriptedBeeper, which counts.
namespace rt::ui {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

} // namespace rt::ui
