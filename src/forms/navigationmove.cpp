/*
 * Ties the navigation buttons to the active form: runmove calls the operation and turns its answer
 * into a condition for refresh, and recordends reads such a condition back into the two end flags.
 * For example, next answering AtLast refreshes with "EOF", which makes atend true.
 */
#include "forms/navigationmove.h"

#include "forms/formcall.h"
#include "forms/recordstatus.h"
#include "platform/data/cursor.h"
#include "platform/object/objectproperty.h"

using namespace recordstatus;

namespace navigationmoves {
// Only prior and next refresh on a plain Done; the other three refresh at their end alone.
const NavigationMove first{"first", AtFirst, "BOF", false};
const NavigationMove prior{"prior", AtFirst, "BOF", true};
const NavigationMove next{"next", AtLast, "EOF", true};
const NavigationMove bottom{"bottom", AtLast, "EOF", false};
const NavigationMove last{"last", AtLast, "EOF", false};
} // namespace navigationmoves

int runmove(QObject* form, const NavigationMove& move,
            const std::function<void(const QString& condition)>& refresh) {
    const int code = callform(form, move.operation).value_or(NothingDone);
    if (code == move.end)
        refresh(QString::fromLatin1(move.condition));
    else if (code == Done && move.refreshondone)
        refresh(QString());
    return code;
}

RecordEnds recordends(const rt::Cursor* cursor, const QVariant& tcCondition,
                      const QObject* activeform) {
    // Trimmed and upper-cased, so " eof " matches "EOF".
    const QString condition = tcCondition.typeId() == QMetaType::QString
                                  ? tcCondition.toString().trimmed().toUpper()
                                  : QString();
    const auto flag = [activeform](const char* name) {
        return activeform && rt::readProperty(activeform, QString::fromLatin1(name)).toBool();
    };
    RecordEnds ends;
    // The two ends are tested independently, so both can be true, as with "ONERECORD".
    ends.atstart =
        (cursor && cursor->bof()) || condition == "BOF" || condition == "ONERECORD" || flag("lBOF");
    ends.atend =
        (cursor && cursor->eof()) || condition == "EOF" || condition == "ONERECORD" || flag("lEOF");
    return ends;
}
