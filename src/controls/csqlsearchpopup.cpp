/*
 * Hands the chosen field of the lookup row to the popup's button as creturnvalue, and moves the
 * lookup's cursor to the first row that fits the typed text. Both work on the cursor that lookup()
 * answers; without one the button gets a default value and a search does nothing.
 */
#include "controls/csqlsearchpopup.h"

#include "platform/data/cursor.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/value/textcompare.h"

#include <algorithm>

namespace {

const rt::ClassRegistration registration("controls", "csqlsearchpopup", "container",
                                         [] { return new csqlsearchpopup; });

} // namespace

void csqlsearchpopup::getdata() {
    rt::Value chosen;
    if (rt::Cursor* c = lookup()) {
        // An out-of-range column falls back to 1 and stays so: with 3 fields, 5 becomes 1 and
        // value(0) is read.
        if (nboundcolumn < 1 || nboundcolumn > c->fields().size()) nboundcolumn = 1;
        chosen = c->value(nboundcolumn - 1);
    }
    if (QObject* button = popupbutton())
        rt::writeProperty(button, QStringLiteral("creturnvalue"), QVariant::fromValue(chosen));
}

void csqlsearchpopup::runsearch(const QString& typed) {
    rt::Cursor* c = lookup();
    if (!c) return;
    const int field = c->fieldIndex(searchfieldname());
    if (field < 0) return;
    QList<int> recNos = c->visibleRecNos();
    // Sorting makes the lowest record number win, whatever order the visible rows come in.
    std::sort(recNos.begin(), recNos.end());
    const QString wanted = rt::trimBlanks(typed).toUpper();
    const double number = leadingnumber(typed);
    for (int recNo : recNos) {
        const rt::Value v = c->valueAt(recNo, field);
        // Blank typed text matches the first text row; a null number never matches.
        const bool match = v.isNumber() ? !v.isNull() && v.toDouble() >= number
                                        : rt::trimBlanks(v.toString()).toUpper().startsWith(wanted);
        if (match) {
            c->go(recNo);
            return;
        }
    }
}
