/*
 * Carries a preference from the settings file into memory and back. Init fills in a prompt and
 * calls the virtual getpreferencevalue, so a derived control can show the value in its own way.
 * Section, name, default and ndirfile must therefore be set before Init.
 */
#include "controls/cgetdirfile.h"

#include "core/app/capplication.h"
#include "core/settings/csetup.h"
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "cgetdirfile", "ccontainer",
                                         [] { return new cgetdirfile; });
} // namespace

cgetdirfile::cgetdirfile(QWidget* parent) : ccontainerwidget(parent) {}

bool cgetdirfile::Init() {
    if (!ccontainerwidget::Init()) return false;
    if (cdisplaymessage.isEmpty() && ndirfile == 1)
        cdisplaymessage = QStringLiteral("Please select a directory.");
    if (cdisplaymessage.isEmpty() && ndirfile == 2)
        cdisplaymessage = QStringLiteral("Please select a file to open.");
    getpreferencevalue();
    return true;
}

void cgetdirfile::loadentry() {
    // The present value is passed as the default, so a missing entry returns it unchanged; without
    // an application it simply stays.
    if (goApp) cpreferencevalue = goApp->getsetting(cpreferencesection, cpreferencename, cpreferencevalue);
}

void cgetdirfile::getpreferencevalue() {
    loadentry();
    if (ndirfile == 0) lchkpreference = settingison(cpreferencevalue);
    cvalue = cpreferencevalue;
}

bool cgetdirfile::writepreferencevalue() {
    // Without an application nothing is written and the result is still true.
    return !goApp || goApp->setsetting(cpreferencesection, cpreferencename, rt::Value(cpreferencevalue));
}

void cgetdirfile::setpreferencevalue() {
    if (csetcommand.isEmpty()) return;
    // The value is only the setting's argument; a value the setting refuses changes nothing.
    try {
        rt::env::set(csetcommand, cpreferencevalue);
    } catch (const rt::Error&) {
    }
}

void cgetdirfile::datamodified() {
    QWidget* form = window();
    // The validity test matters because setProperty on an undeclared name would add a dynamic
    // property to the form.
    if (form && form->property("ldatamodified").isValid()) form->setProperty("ldatamodified", true);
}
