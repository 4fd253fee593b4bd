#pragma once
// Controls of the wizards' control layer with the events a page handles for one control in
// place: hooked<aqvtextbox> is an aqvtextbox whose Valid, InteractiveChange, ProgrammaticChange
// and Click also run what the page set. The control's own rule comes first: a rate box that refuses its value
// refuses before the page hears of it.
//
//   auto* box = new hooked<aqvtextbox>(page);
//   box->onValid = [page] { page->refreshobjects(); return true; };   // leaving the box
//   auto* opg = new hooked<aqvoptiongroup>(page);
//   opg->onChange = [page] { page->sourcechanged(); };                // the user chose
//
// Pages also build their boxes, labels and buttons with the small makers below, so that every
// control gets its object name (what the selections and the tests find it by) in one line.
#include "analysis/aqvcontrols.h"
#include "platform/ui/helpshortcut.h"

#include <QLineEdit>
#include <QRadioButton>
#include <functional>

template <class Control> class hooked : public Control {
public:
    using Control::Control;

    std::function<bool()> onValid;
    std::function<void()> onChange;
    std::function<void()> onProgrammaticChange;
    std::function<void()> onClick;

    bool Valid() override {
        if (!Control::Valid()) return false;
        return onValid ? onValid() : true;
    }
    void InteractiveChange() override {
        Control::InteractiveChange();
        if (onChange) onChange();
    }
    // Code set the value (a page's own setting, a restore of the selections).
    void ProgrammaticChange() override {
        Control::ProgrammaticChange();
        if (onProgrammaticChange) onProgrammaticChange();
    }
    void Click() override {
        Control::Click();
        if (onClick) onClick();
    }
};

namespace pagecontrols {

inline aLabel* label(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int w = 160, int h = 20) {
    auto* l = new aLabel(parent);
    l->setObjectName(name);
    l->setText(caption);
    l->setGeometry(x, y, w, h);
    return l;
}

// A numeric box of the control layer, value 0, at its place.
template <class Box = aqvtextbox>
hooked<Box>* numberbox(QWidget* parent, const QString& name, const QString& mask, int x, int y,
                       int w = 90, qint64 help = 0) {
    auto* b = new hooked<Box>(parent);
    b->setObjectName(name);
    b->setValue(rt::Value(0.0, 0));
    if (!mask.isEmpty()) b->setInputMask(mask);
    b->setGeometry(x, y, w, 22);
    if (help) rt::setHelpContextId(b, help);
    return b;
}

// A box that shows a figure is open to typing or only shows it: shown only, it is read-only
// (its text in the normal colour on the read-only look) and out of the tab order. Disabled is
// for a control whose choice does not apply, never for a figure the user is to read.
inline void allowinput(QLineEdit* box, bool open) {
    box->setReadOnly(!open);
    box->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
}
inline void showonly(QLineEdit* box) { allowinput(box, false); }

// An option group of the control layer with its captions, option 1..n, and value `value`.
inline hooked<aqvoptiongroup>* optiongroup(QWidget* parent, const QString& name,
                                           const QStringList& captions, int value, int x, int y,
                                           int w, int h) {
    auto* g = new hooked<aqvoptiongroup>(parent);
    g->setObjectName(name);
    g->setButtonCount(int(captions.size()));
    for (int i = 0; i < captions.size(); ++i) g->button(i + 1)->setText(captions[i]);
    g->setValue(rt::Value(value));
    g->setGeometry(x, y, w, h);
    return g;
}

inline hooked<aqvcheckbox>* checkbox(QWidget* parent, const QString& name, const QString& caption,
                                     bool ticked, int x, int y, int w = 160) {
    auto* c = new hooked<aqvcheckbox>(parent);
    c->setObjectName(name);
    c->setText(caption);
    c->setValue(rt::Value(ticked));
    c->setGeometry(x, y, w, 22);
    return c;
}

inline hooked<aqvcommandbutton>* button(QWidget* parent, const QString& name, const QString& caption,
                                        int x, int y, int w = 120, qint64 help = 0) {
    auto* b = new hooked<aqvcommandbutton>(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoDefault(false);
    b->setGeometry(x, y, w, 28);
    if (help) rt::setHelpContextId(b, help);
    return b;
}

} // namespace pagecontrols
