#pragma once
// TextBoxPopupHost: what the text box's calculator menu needs of the application object: the
// handler of the menu's bars (bar 2 opens the calculator and returns when it has closed) and the
// result the calculator left. The application object installs itself as the host when it starts
// and removes itself when it ends; until one is installed the menu is offered but a choice has
// nothing to run and the text box's value stays as it was.
class TextBoxPopupHost {
public:
    virtual ~TextBoxPopupHost() = default;
    virtual void TextBoxPopupMenu(int bar) = 0;
    virtual double nCalcResult() const = 0;

    static TextBoxPopupHost* current();
    // Returns the host installed before; nullptr removes the host. Not owned.
    static TextBoxPopupHost* install(TextBoxPopupHost* host);
};
