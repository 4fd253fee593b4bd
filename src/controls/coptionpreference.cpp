/*
 * Keeps the chosen option's number as the text of a settings entry. The base Init calls the
 * getpreferencevalue override, which loads the entry and selects the option before the group's own
 * Init. A user's choice reaches cpreferencevalue at once, without waiting for the focus to leave.
 */
#include "controls/coptionpreference.h"

#include "core/basecontrols/coptiongroup.h"
#include "platform/object/classregistry.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "coptionpreference", "cgetdirfile",
                                         [] { return new coptionpreference; });

// The inner group hands its events to the preference control.
class PreferenceOptions : public coptiongroup {
public:
    explicit PreferenceOptions(coptionpreference* owner) : coptiongroup(owner), m_owner(owner) {}
    void GotFocus() override { emit m_owner->gotFocus(); }
    void LostFocus() override { emit m_owner->lostFocus(); }
    void InteractiveChange() override { m_owner->InteractiveChange(); }

private:
    coptionpreference* m_owner;
};
} // namespace

coptionpreference::coptionpreference(QWidget* parent) : cgetdirfile(parent) {
    opgOption = new PreferenceOptions(this);
    opgOption->setObjectName(QStringLiteral("opgOption"));
    opgOption->setButtonCount(2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(opgOption);
}

bool coptionpreference::Init() {
    return cgetdirfile::Init() && opgOption->Init();
}

void coptionpreference::getpreferencevalue() {
    loadentry();
    // A missing or blank entry selects the first option, and "1" is also what gets stored if the
    // user changes nothing.
    if (cpreferencevalue.trimmed().isEmpty()) cpreferencevalue = QStringLiteral("1");
    cvalue = cpreferencevalue;
    opgOption->setValue(rt::Value(cvalue));
}

void coptionpreference::InteractiveChange() {
    // At most two characters are kept: option 2 gives "2" and option 12 gives "12".
    cpreferencevalue = QString::number(opgOption->value().toInt()).left(2);
    datamodified();
}
