/*
 * Ties a drop-down list to a settings entry. The inner PreferenceList forwards its events: a
 * choice marks the form as changed at once, but cpreferencevalue takes it only when the list loses
 * the focus, so the entry must be stored after that.
 */
#include "controls/clistpreference.h"

#include "core/basecontrols/ccombobox.h"
#include "platform/object/classregistry.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "clistpreference", "cgetdirfile",
                                         [] { return new clistpreference; });

// The inner list hands its events to the preference control.
class PreferenceList : public ccombobox {
public:
    explicit PreferenceList(clistpreference* owner) : ccombobox(owner), m_owner(owner) {}
    void GotFocus() override { emit m_owner->gotFocus(); }
    void LostFocus() override { m_owner->LostFocus(); }
    void InteractiveChange() override { m_owner->datamodified(); }

private:
    clistpreference* m_owner;
};
} // namespace

clistpreference::clistpreference(QWidget* parent) : cgetdirfile(parent) {
    cboList = new PreferenceList(this);
    cboList->setObjectName(QStringLiteral("cboList"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cboList);
}

bool clistpreference::Init() {
    if (!cgetdirfile::Init() || !cboList->Init()) return false;
    // The inherited getpreferencevalue loads the entry but knows nothing of the list, so the value
    // is shown here, once both Init calls have succeeded.
    cboList->setValue(rt::Value(cpreferencevalue));
    return true;
}

void clistpreference::LostFocus() {
    cpreferencevalue = cboList->value().toString();
    emit lostFocus();
}
