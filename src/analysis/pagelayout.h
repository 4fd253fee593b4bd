#pragma once
// Small helpers that build the crash-cost wizard's pages: labels, boxes and option groups placed
// at fixed positions (pixels from the page's top left), named as the pages refer to them.
//
//   aLabel* l = pagelabel(this, "lblPDORate", "PDO Rate", {20, 80, 90, 20});
//   auto* txt = pagebox<aqvtextbox>(this, "txtPDORate", "99.99", {120, 80, 70, 22});
//   auto* opg = pageoptions<aqvoptiongroup>(this, "opgPDO", {"Default (National Rate)",
//                                            "User Supplied Local Data"}, {20, 20, 260, 56});
//   showfull(txtGTot, 1.5e15);   // the mask grows by the places the number needs
#include "analysis/aqvcontrols.h"

#include <QRadioButton>
#include <QRect>
#include <QStringList>

aLabel* pagelabel(QWidget* parent, const QString& name, const QString& text, const QRect& at,
                  bool bold = false);

// A numeric box holding 0 with that input mask.
template <class Box>
Box* pagebox(QWidget* parent, const QString& name, const QString& mask, const QRect& at,
             int decimals = 0) {
    auto* box = new Box(parent);
    box->setObjectName(name);
    box->setInputMask(mask);
    box->setValue(rt::Value(0.0, decimals));
    box->setGeometry(at);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// An option group with one button per caption, buttons Option1, Option2, ... named after their
// numbers; the first is chosen.
template <class Group>
Group* pageoptions(QWidget* parent, const QString& name, const QStringList& captions,
                   const QRect& at, int value = 1) {
    auto* group = new Group(parent);
    group->setObjectName(name);
    group->setButtonCount(int(captions.size()));
    for (int i = 1; i <= captions.size(); ++i) group->button(i)->setText(captions[i - 1]);
    group->setValue(rt::Value(value));
    group->setGeometry(at);
    return group;
}

// Shows the number in a display box, its mask widened where the number needs it
// (rt::fitPicture), so that the box shows the whole number instead of asterisks; a smaller
// number later shows in the mask the box was made with.
void showfull(ctextbox* box, double value, int decimals = 0);
