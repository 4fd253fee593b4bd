#pragma once
// rt::resolvePath: an object path held as text, found in a tree of QObjects.
//
// The program keeps references to objects as text ("this.Parent.txtValue1",
// "THISFORM.pgfPages.page1.grdList") and follows them when it needs the object. A path is a
// series of names separated by dots, blanks around each name ignored:
//   - it begins at THIS (the object the path belongs to) or THISFORM (the form that holds it);
//     any other first name is looked up through the context's names, when it has them (the
//     program's public objects, such as goApp);
//   - PARENT goes to the parent object;
//   - any other name goes to the direct child with that object name, matched without regard
//     to case.
// The result is null when the path is empty or any step finds nothing.
//
//   form "frmEntry" holding container "cntDates" holding "txtValue1" and button "cmdPick":
//   rt::resolvePath("this.Parent.txtValue1", {cmdPick, form})    == txtValue1
//   rt::resolvePath("THISFORM.CNTDATES.TXTVALUE1", {cmdPick, form}) == txtValue1
//   rt::resolvePath("this.parent.nothere", {cmdPick, form})       == nullptr
#include <QObject>
#include <QString>
#include <functional>

namespace rt {

struct ObjectPathContext {
    QObject* self = nullptr; // THIS
    QObject* form = nullptr; // THISFORM
    // Objects known by a name of their own; null when a path may only begin at THIS or THISFORM.
    std::function<QObject*(const QString& name)> named;
};

QObject* resolvePath(const QString& path, const ObjectPathContext& context);

// The direct child of an object with that object name, without regard to case; null when none.
QObject* childNamed(const QObject* parent, const QString& name);

} // namespace rt
