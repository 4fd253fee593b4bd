#pragma once
// SelectionsControl: the protocol of every control of the wizards that holds a user choice: it
// gives its value as text for the selections (savevalue), takes such a text back (restorevalue:
// the stored text, or nothing when no row was stored for it) and returns to the value it had
// when it was made (setdefaultvalues).
//
// lallowsave says whether the control takes part in saving and restoring, lallowsetdefaults
// whether in resetting to defaults; udefault is the value taken at the end of its Init while
// lallowsetdefaults is set. A wizard page is a SelectionsControl of its form too: its text is its
// page text block (aqvwizardpage).
//
//   aqvtextbox box;  box.setValue(12.5);
//   box.savevalue() == "12.500000";
//   box.restorevalue(std::nullopt);     // no stored row: 0
//   box.restorevalue("7.25");           // 7.25
#include "platform/value/value.h"

#include <QString>
#include <optional>

class QObject;

class SelectionsControl {
public:
    virtual ~SelectionsControl() = default;

    virtual QString savevalue() const = 0;
    virtual void restorevalue(const std::optional<QString>& stored) = 0;
    // Whether a stored text is one the control could have saved; a selections file with one it
    // could not is refused whole (a numeric box takes a finite number, never "nan" or "1e309").
    virtual bool acceptsvalue(const QString& stored) const {
        (void)stored;
        return true;
    }
    virtual void setdefaultvalues() {}
    // The control's own Init, then its default taken (when lallowsetdefaults).
    virtual void initcontrol() {}

    // The control behind an object; null for an object that speaks no selections.
    static SelectionsControl* of(QObject* object);

    bool lallowsave = false;
    bool lallowsetdefaults = false;
    rt::Value udefault;
};
