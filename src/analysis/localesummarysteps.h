#pragma once
// What the locale summary pages of every wizard do with the states of a run over several states
// (the multi-state cursor the state page keeps, one row per chosen state, lUsed set once the
// state's pages were entered, nIndex its place in the state list):
//
//   stateleft(page)         a chosen state has not been worked on yet (Next State is offered)
//   gotonextstate(page)     the first such state, in the cursor's order (the order the states
//                           were chosen, not their names'), becomes the state list's current
//                           entry, and the wizard goes to the page after the state page, whose
//                           entry switches the run to that state
//   gotostatepage(page)     back to the state page, the states and their results kept
//
// The cursor's current row and the data session's selected area are as they were afterwards.
class aqvwizardpage;

bool stateleft(aqvwizardpage& page);
void gotonextstate(aqvwizardpage& page);
void gotostatepage(aqvwizardpage& page);
