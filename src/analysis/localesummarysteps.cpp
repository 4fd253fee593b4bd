/*
 * The next state is found by scanning the multi-state cursor and is then made current through the
 * calculator's list box, not through the cursor. Both page jumps look up the state page by its
 * class, so its position in the wizard can change freely. Without a wizard no state counts as left
 * and neither jump does anything.
 */
#include "analysis/localesummarysteps.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardpage.h"
#include "analysis/stateselectionpage.h"
#include "controls/cwizardform.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"

namespace {

rt::Cursor* multistatecursor(aqvwizardpage& page) {
    acalcmain* calc = page.calculator();
    cWizardForm* form = page.wizard();
    return calc && form ? form->datasession().cursor(calc->cmultistatecur) : nullptr;
}

// The nIndex of the first state not worked on; 0 when every state was.
int firstleft(aqvwizardpage& page) {
    rt::Cursor* c = multistatecursor(page);
    if (!c) return 0;
    // Row 0 marks a cursor that stood past its end, which has no row number to return to.
    const int kept = c->eof() ? 0 : c->recNo();
    int found = 0;
    for (c->goTop(); !c->eof(); c->skip(1)) {
        if (c->isDeleted() || c->value(QStringLiteral("lUsed")).toBool()) continue;
        found = int(c->value(QStringLiteral("nIndex")).toInt());
        break;
    }
    if (kept > 0) {
        c->go(kept);
    } else if (!c->eof()) {
        // The scan stopped on a found row, but the cursor was at its end before, so it steps one
        // past the last row.
        c->goBottom();
        if (!c->eof()) c->skip(1);
    }
    return found;
}

int statepagenumber(aqvwizardpage& page) {
    cWizardForm* form = page.wizard();
    if (!form) return 0;
    for (int n = 1; n <= form->pagecount(); ++n)
        if (qobject_cast<stateselectionpage*>(form->page(n))) return n;
    return 0;
}

} // namespace

bool stateleft(aqvwizardpage& page) { return firstleft(page) > 0; }

void gotonextstate(aqvwizardpage& page) {
    const int index = firstleft(page);
    acalcmain* calc = page.calculator();
    auto* list = calc ? qobject_cast<clistbox*>(calc->ostatelstobj) : nullptr;
    const int state = statepagenumber(page);
    if (index <= 0 || !list || index > list->count() || state == 0) return;
    list->clearSelection();
    // nIndex counts from 1 and list rows from 0: nIndex 3 selects row 2.
    list->setCurrentRow(index - 1);
    page.wizard()->gopage(state + 1);
}

void gotostatepage(aqvwizardpage& page) {
    if (const int state = statepagenumber(page)) page.wizard()->gopage(state);
}
