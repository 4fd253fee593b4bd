/*
 * Translates between a tick and the text of a settings entry. The base Init reads the text into
 * lchkpreference, which Init then shows; a click goes from OnOffBox to Click and on to setTicked,
 * which rewrites cpreferencevalue. Until then the loaded spelling stays, so an untouched "no" is
 * stored as "no".
 */
#include "controls/conoff.h"

#include "core/basecontrols/ccheckbox.h"
#include "platform/object/classregistry.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "conoff", "cgetdirfile", [] { return new conoff; });

// The inner box hands its events to the preference control.
class OnOffBox : public cCheckBox {
public:
    explicit OnOffBox(conoff* owner) : cCheckBox(owner), m_owner(owner) {}
    void Click() override { m_owner->Click(); }
    void GotFocus() override { emit m_owner->gotFocus(); }
    void LostFocus() override { emit m_owner->lostFocus(); }

private:
    conoff* m_owner;
};

bool isYesNo(const QString& value) {
    return value.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
           || value.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0;
}
} // namespace

conoff::conoff(QWidget* parent) : cgetdirfile(parent) {
    chkOnOff = new OnOffBox(this);
    chkOnOff->setObjectName(QStringLiteral("chkOnOff"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkOnOff);
}

bool conoff::Init() {
    if (!cgetdirfile::Init() || !chkOnOff->Init()) return false;
    chkOnOff->setValue(rt::Value(lchkpreference));
    return true;
}

bool conoff::ticked() const { return chkOnOff->isChecked(); }

void conoff::setTicked(bool on) {
    // After a click the box already has the new state and is left alone; only a call from code
    // that differs from it sets the box.
    if (chkOnOff->isChecked() != on) chkOnOff->setValue(rt::Value(on));
    // The old value picks the word pair, so it must be tested before it is overwritten: "no"
    // ticked gives "YES", "Off" ticked gives "ON".
    if (isYesNo(cpreferencevalue))
        cpreferencevalue = on ? QStringLiteral("YES") : QStringLiteral("NO");
    else
        cpreferencevalue = on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

void conoff::Click() {
    setTicked(chkOnOff->isChecked());
    datamodified();
}
