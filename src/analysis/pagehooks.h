#pragma once
// pagehooks<Control>: a control of the wizards' control layer whose events run code of the page
// that holds it, for pages whose controls each have a handler of their own (the option group
// that clears and refreshes its page, the rate box that hands its value to the calculator).
//
// A hook left empty keeps the control's own event. valid replaces the control's Valid (the page
// may still ask it through basevalid()); the change hooks run after the control's own event.
// The control stays what it is for everything else: saved and restored with the selections,
// found by its object name, the focus marker placed beside it.
//
//   auto* opg = new pagehooks<aqvoptiongroup>(this);
//   opg->interactivechange = [this] { clearpagedata(); refreshobjects(); };
//   auto* txt = new pagehooks<aqvtextbox>(this);
//   txt->programmaticchange = [this, txt] { calc()->npdouserselectedrate = txt->value().toDouble(); };
//   txt->valid = [this, txt] { txt->programmaticchange(); return true; };
#include "analysis/aqvcontrols.h"

#include <functional>

template <class Control> class pagehooks : public Control {
public:
    using Control::Control;

    std::function<bool()> valid;
    std::function<void()> interactivechange;
    std::function<void()> programmaticchange;

    bool Valid() override { return valid ? valid() : Control::Valid(); }
    bool basevalid() { return Control::Valid(); }
    void InteractiveChange() override {
        Control::InteractiveChange();
        if (interactivechange) interactivechange();
    }
    void ProgrammaticChange() override {
        Control::ProgrammaticChange();
        if (programmaticchange) programmaticchange();
    }
};
