/*
 * Opens the inspection entry form for the unit that a list cursor stands on. The registered
 * procedure and the C++ function share one path: the cursor name leads to a unit key, the form
 * class is looked up, and DoForm gets the key as its parameter. The unit is settled first, so a
 * missing selection is reported before a missing form.
 */
#include "housing/inspectionentry.h"

#include "core/app/doform.h"
#include "core/strings/messages.h"
#include "forms/cbaseform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"

namespace {

const char* const kInspectionEntryForm = "InspectionEntryForm";

const rt::ProcedureRegistration reg("hincprog", "commcallinspectionentry", [](const QList<rt::Value>& a) {
    return rt::Value(commcallinspectionentry(a.value(0).toString()));
});

rt::DataSession& listSession() {
    CBaseForm* form = CBaseForm::activeform();
    return form ? form->datasession() : rt::DataSession::current();
}

// The key of the unit the list's pointer is on; empty when there is none.
QString currentUnit(const QString& alias) {
    const rt::Cursor* list = alias.trimmed().isEmpty() ? nullptr : listSession().cursor(alias.trimmed());
    // A cursor without a cid field counts as no selection, just like one with no current row.
    if (!list || !list->hasCurrentRow() || list->fieldIndex(QStringLiteral("cid")) < 0) return QString();
    return list->value(QStringLiteral("cid")).toString().trimmed();
}

} // namespace

bool commcallinspectionentry(const QString& tcCursor) {
    const QString unit = currentUnit(tcCursor);
    if (unit.isEmpty()) {
        ErrorMsg(QStringLiteral("Select the unit to inspect in the unit list first."), 64);
        return false;
    }
    const QString form = QString::fromLatin1(kInspectionEntryForm);
    const QString notAvailable = QStringLiteral("The inspection entry is not available in this installation.");
    if (!rt::ClassRegistry::instance().exists(form)) {
        ErrorMsg(notAvailable);
        return false;
    }
    try {
        return FormRan(DoForm(form, QVariant(unit)));
    } catch (const rt::Error& e) {
        // Only a class that cannot be found turns into the message; other errors go on to the
        // caller.
        if (e.number() != rt::errc::ClassNotFound) throw;
        ErrorMsg(notAvailable);
        return false;
    }
}
