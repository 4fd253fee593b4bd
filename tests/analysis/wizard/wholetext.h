#pragma once
// What keeps a user from reading a wizard window whole, as this machine's font draws it: one line
// per fault, none on a sound window.
//
// - A label, check box, option button or command button whose text, measured by the control's own
//   font, is wider or taller than the room the control draws it in (a word-wrapped label: its
//   lines at the label's width, no word wider than the label); a text box whose figure does not
//   fit between its margins, so that the box scrolls part of it away.
// - Two shown controls of one parent that overlap; a control that runs past its parent's edge.
//   A frame (cshape) is drawn round what it holds: it may hold a control whole, never cut one.
//
// A control is shown when it and its parents are visible and inside their parents: a container
// moved out of sight (the wizards' makeinvisible) is not, nor is a control behind a picture that
// covers it whole (the welcome pages' focus holder). The inner parts of Qt's own composite
// widgets (grids, lists, charts) are theirs to lay out and are not looked into. The wizard's focus
// marker (the red arrow, aselectedobjcursor) points at controls and is no control itself.
//
//   QStringList faults = wholetext::faults(wizard);
//   // {"cntPage2.lblFSLT: \"Front seat Light Truck, Van and SUV \" needs 231 x 17, has 210 x 20"}
#include <QString>
#include <QStringList>

class QWidget;

namespace wholetext {

QStringList faults(const QWidget& window);

} // namespace wholetext
