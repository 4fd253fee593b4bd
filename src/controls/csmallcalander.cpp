/*
 * Registers the calendar for creation by name and hands its fixed layout sizes to the ccalander
 * constructor.
 */
#include "controls/csmallcalander.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "csmallcalander", "ccontainer",
                                         [] { return new csmallcalander; });
}

csmallcalander::csmallcalander(QWidget* parent) : ccalander(parent, QSize(18, 15), 18) {}
