#pragma once
// cnavbuttons: four navigation buttons to place on a form: cmdFirst, cmdPrior, cmdLast and
// cmdNext, each showing only its picture ("First", "Prior", "Last", "Next" are the tool tips).
// A click moves the active form (its first(), prior(), last(), next()) and refreshes the
// container as the answer asks: -1 from first() or prior() with "BOF", -2 from last() or next()
// with "EOF", 0 from prior() or next() without a condition. Because the buttons sit on a form, a
// press is taken for any active form that is not minimised, framework form or not.
//
// Refresh(condition) enables First and Prior when not at the start and Next and Last when not at
// the end, by the selected cursor of the data the container works in and the active form's lBOF
// and lEOF (forms/navigationmove.h); it sets nothing in the application object. The form's own
// redraw refreshes it without a condition.
//
//   auto* nav = new cnavbuttons(form);
//   nav->next();      // -2 on the last row: Next and Last now off
//   nav->Refresh("ONERECORD");   // all four off
#include "core/basecontrols/ccontainerwidget.h"

#include <QVariant>

class ctoolbarbutton;
namespace rt {
class DataSession;
}

class cnavbuttons : public ccontainerwidget {
    Q_OBJECT
public:
    explicit cnavbuttons(QWidget* parent = nullptr);

    Q_INVOKABLE int first();
    Q_INVOKABLE int prior();
    Q_INVOKABLE int next();
    Q_INVOKABLE int last();
    Q_INVOKABLE void setenabled(bool tlValue);
    // A condition that is not text counts as none.
    Q_INVOKABLE void Refresh(const QVariant& tcCondition = QVariant());

    ctoolbarbutton* member(const QString& name) const;

private:
    ctoolbarbutton* addmember(const char* name, const char* tip, const char* picture);
    int click(const char* name);
    // The data the container works in: its form's session, else the current one.
    rt::DataSession& session() const;
};
