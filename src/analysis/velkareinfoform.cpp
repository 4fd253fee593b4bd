/*
 * Shows three average effectiveness values of a calculator in read-only boxes. The constructor
 * lays out the boxes and the Close button, and Init then fills them from the calculator that comes
 * as the parameter. The values are copied into text once, so later changes in the calculator do
 * not reach an open form.
 */
#include "analysis/velkareinfoform.h"

#include "analysis/acalcmain.h"
#include "controls/housingcontrols.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const rt::ClassRegistration registration("analysis", "VelkarEInfoForm", "cModalForm",
                                         [] { return new VelkarEInfoForm; });

// 15 characters with 12 decimals, as the boxes show an E value.
QString evalue(double e) { return QString::number(e, 'f', 12).rightJustified(15); }
} // namespace

VelkarEInfoForm::VelkarEInfoForm(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("E Values"));
    ologenvironment.reset();
    resize(330, 170);
    int top = 15;
    // Each call places one label and box and moves top down by 34: the rows sit at 15, 49 and 83,
    // which leaves the button at 117 + 4 = 121.
    const auto row = [this, &top](const char* name, const char* label) {
        auto* l = new aLabel(this);
        l->setText(QString::fromLatin1(label));
        l->setGeometry(15, top, 120, 24);
        auto* box = new atextbox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setGeometry(140, top, 170, 24);
        top += 34;
        return box;
    };
    txtFatalities = row("txtFatalities", "EAvg Fatalities");
    txtMAIS25 = row("txtMAIS25", "EAvg MAIS2-5");
    txtMAIS1 = row("txtMAIS1", "EAvg MAIS1");
    auto* close = new acommandbutton(this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Close")));
    close->setGeometry(125, top + 4, 80, 28);
    connect(close, &QPushButton::clicked, this, [this] { release(); });
}

bool VelkarEInfoForm::Init(const std::optional<QVariant>& parameter) {
    // The calculator is only borrowed. No parameter, or one of another type, gives null, and the
    // boxes then show zeros.
    const acalcmain* calc = parameter ? parameter->value<acalcmain*>() : nullptr;
    // The mask has 15 places, the width evalue pads to: 0.35 becomes one blank and
    // "0.350000000000".
    for (atextbox* box : {txtFatalities, txtMAIS25, txtMAIS1}) box->setInputMask(QStringLiteral("99.999999999999"));
    txtFatalities->setValue(rt::Value(evalue(calc ? calc->neavgfatalities : 0)));
    txtMAIS25->setValue(rt::Value(evalue(calc ? calc->neavgmais25 : 0)));
    txtMAIS1->setValue(rt::Value(evalue(calc ? calc->neavgmais1 : 0)));
    if (!cModalForm::Init(parameter)) return false;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    return true;
}
