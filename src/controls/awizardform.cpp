/*
 * Registers both wizard classes with a factory each, and sets the caption and Cancel picture in
 * the constructor body, after the cWizardForm constructor has run, because cmdCancel must exist by
 * then.
 */
#include "controls/awizardform.h"

#include "controls/awizardpage.h"
#include "core/basecontrols/ccommandbutton.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration regForm("controls", "aWizardForm", "cWizardForm",
                                    [] { return new aWizardForm; });
const rt::ClassRegistration regPage("controls", "awizardpage", "cwizardpage",
                                    [] { return new awizardpage; });
} // namespace

aWizardForm::aWizardForm(QWidget* parent) : cWizardForm(parent) {
    setcaption(QStringLiteral("aWizardForm"));
    cmdCancel->setPicture(QStringLiteral("..\\graphics\\cancel2.bmp"));
}
