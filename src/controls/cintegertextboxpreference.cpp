/*
 * Shows a settings entry as a number and turns the number back into text when the box loses the
 * focus. The inner NumberBox forwards its events to the control: typing marks the form as changed,
 * but cpreferencevalue follows only in LostFocus. Storing the entry before that writes the old
 * text.
 */
#include "controls/cintegertextboxpreference.h"

#include "core/basecontrols/ctextbox.h"
#include "platform/object/classregistry.h"
#include "platform/value/numberformat.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "cintegertextboxpreference", "cgetdirfile",
                                         [] { return new cintegertextboxpreference; });

// The inner box hands its events to the preference control.
class NumberBox : public ctextbox {
public:
    explicit NumberBox(cintegertextboxpreference* owner) : ctextbox(owner), m_owner(owner) {}
    void GotFocus() override { emit m_owner->gotFocus(); }
    void LostFocus() override { m_owner->LostFocus(); }
    void InteractiveChange() override { m_owner->datamodified(); }

private:
    cintegertextboxpreference* m_owner;
};
} // namespace

cintegertextboxpreference::cintegertextboxpreference(QWidget* parent) : cgetdirfile(parent) {
    txtValue = new NumberBox(this);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->setInputMask(QStringLiteral("9999999999"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtValue);
}

bool cintegertextboxpreference::Init() {
    return cgetdirfile::Init() && txtValue->Init();
}

void cintegertextboxpreference::getpreferencevalue() {
    // loadentry is called instead of the base method, so cvalue and lchkpreference are not set for
    // this kind. cpreferencevalue keeps the loaded text, such as " 25 ", while the box shows 25.
    loadentry();
    txtValue->setValue(rt::Value(rt::Value(cpreferencevalue).toDouble(), 0));
}

void cintegertextboxpreference::LostFocus() {
    cpreferencevalue = rt::formatNumber(txtValue->value().toDouble(), 10, 0).trimmed();
    emit lostFocus();
}
