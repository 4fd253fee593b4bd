#pragma once
// rt::ui::ControlEventHandler: the events of a control in the run time's model, which a
// ControlEventAdapter raises. A control overrides the events it has code for; the others keep
// these defaults (When and Valid accept, KeyPress leaves the key to the default handling).
//
// Moving the focus from control A to control B:
//   with Tab, Shift+Tab or Enter: A.Valid (false: A keeps the focus, nothing else happens),
//     A.LostFocus, B.When (false: B is passed over and the next control in that direction is
//     asked in turn), B.GotFocus;
//   with the mouse or from code: B.When (false: the focus stays in A and A hears nothing),
//     A.Valid (false: the focus stays in A), A.LostFocus, B.GotFocus.
// Switching to another window and back, and shortcut menus, raise none of these: each window
// keeps its own control with the focus.
//
// A change of the value raises InteractiveChange when the user made it and ProgrammaticChange
// when code set it. KeyPress comes before the control's default handling of the key, with the
// run time's key code and modifier bits (see keycodes.h); answering NoDefault swallows the key.
// Click, DblClick and RightClick follow the mouse; a control that refused the focus hears no
// clicks.
namespace rt::ui {

class ControlEventHandler {
public:
    enum class KeyHandling { Default, NoDefault };

    virtual ~ControlEventHandler() = default;

    virtual bool When() { return true; }
    virtual bool Valid() { return true; }
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual void InteractiveChange() {}
    virtual void ProgrammaticChange() {}
    virtual KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) {
        (void)nKeyCode;
        (void)nShiftAltCtrl;
        return KeyHandling::Default;
    }
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void RightClick() {}

    // Not an event of the run time's: when the focus leaves after Valid accepted, and before
    // LostFocus, a bound control writes its value to its control source here.
    virtual void storeValue() {}
};

} // namespace rt::ui
