/*
 * Adapts the popup button to the query-based search box by overriding the steps in which the two
 * differ. The button creates a csqlsearchpopup, accepts csqlsearchtextbox as a linked box, and
 * after a choice marks that box as changed.
 */
#include "controls/csqlpopupbutton.h"

#include "controls/csqlsearchpopup.h"
#include "forms/cbaseform.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/value/textcompare.h"

namespace {
const rt::ClassRegistration registration("controls", "csqlpopupbutton", "cCommandButton",
                                         [] { return new csqlpopupbutton; });
} // namespace

bool csqlpopupbutton::Init() {
    if (!cpopupbutton::Init()) return false;
    // A path of its own counts only when it leads from the form to this button.
    if (!cfullpath.trimmed().isEmpty() &&
        rt::resolvePath(cfullpath, {this, window(), {}}) == this)
        Tag = cfullpath.trimmed();
    return true;
}

void csqlpopupbutton::Click() {
    if (!form() || rt::readProperty(form(), QStringLiteral("lPrototypeForm")).toBool()) return;
    lovdefine();
}

csearchpopup* csqlpopupbutton::createpopup(QWidget* f) const { return new csqlsearchpopup(f); }

bool csqlpopupbutton::searchesdisplayfield(const QString& boxClass) const {
    return cpopupbutton::searchesdisplayfield(boxClass) ||
           boxClass.compare(QLatin1String("csqlsearchtextbox"), Qt::CaseInsensitive) == 0;
}

// Texts match when the bound one begins with the chosen one: bound "123" holds "12", but bound
// "12" does not hold "123".
bool csqlpopupbutton::holds(const rt::Value& bound, const rt::Value& chosen) const {
    if (bound.isText() && chosen.isText())
        return rt::textEquals(bound.toString(), chosen.toString(), rt::Exact::Off);
    return bound == chosen;
}

// Without this flag csqlsearchtextbox::doreplacement returns at once and the chosen row would not
// be stored.
void csqlpopupbutton::afterchoice(QObject* box) {
    rt::writeProperty(box, QStringLiteral("ldatachange"), true);
}
