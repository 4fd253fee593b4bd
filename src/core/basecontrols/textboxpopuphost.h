#pragma once
// TextBoxPopupHost: what the text box's calculator menu needs of the application object: the
// handler of the menu's bars (bar 2 opens the calculator and returns when it has closed) and the
// result the calculator left, none when it closed without one. The application object goApp is
// the host unless another has been installed (the tests install their own); with neither, a
// choice has nothing to run and the text box's value stays as it was.
#include <optional>

class TextBoxPopupHost {
public:
    virtual ~TextBoxPopupHost() = default;
    virtual void textboxpopupmenu(int tnBar) = 0;
    virtual std::optional<double> ncalcresult() const = 0;

    // The installed host, else one over goApp while it exists, else nullptr.
    static TextBoxPopupHost* current();
    // Returns the host installed before; nullptr goes back to goApp. Not owned.
    static TextBoxPopupHost* install(TextBoxPopupHost* host);
};
