#include "controls/creportoption.h"

#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/cspinner.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"

#include <QGridLayout>
#include <QRadioButton>

namespace {

const rt::ClassRegistration registration("controls", "creportoption", "ccontainer",
                                         [] { return new creportoption; });

// The option group tells the panel of every change.
class OutputGroup : public coptiongroup {
public:
    OutputGroup(creportoption* panel) : coptiongroup(panel), m_panel(panel) {}
    void InteractiveChange() override { m_panel->outputchanged(); }
    void ProgrammaticChange() override { m_panel->outputchanged(); }

private:
    creportoption* m_panel;
};

cLabel* label(QWidget* parent, const char* text) {
    auto* l = new cLabel(parent);
    l->setText(QString::fromLatin1(text));
    return l;
}

cspinner* pages(QWidget* parent, const char* name) {
    auto* s = new cspinner(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(0);
    s->setRange(1, 365);
    s->setValue(1);
    return s;
}

} // namespace

creportoption::creportoption(QWidget* parent) : ccontainerwidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, " Output Destination"), 0, 0, 1, 2);
    opgOutput = new OutputGroup(this);
    opgOutput->setObjectName(QStringLiteral("opgOutput"));
    opgOutput->setButtonCount(3);
    const char* const captions[] = {"Print Pre\\<view", "Send to \\<Printer", "Send to \\<File"};
    for (int n = 1; n <= 3; ++n)
        opgOutput->button(n)->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(captions[n - 1])));
    grid->addWidget(opgOutput, 1, 0, 1, 2);
    grid->addWidget(label(this, "No. of Copies "), 2, 0);
    txtCopies = new ctextbox(this);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setInputMask(QStringLiteral("99"));
    txtCopies->setValue(rt::Value(1.0, 0));
    grid->addWidget(txtCopies, 2, 1);
    lblStart = label(this, "Starting Page ");
    spnStart = pages(this, "spnStart");
    lblEnd = label(this, "Ending Page ");
    spnEnd = pages(this, "spnEnd");
    grid->addWidget(lblStart, 3, 0);
    grid->addWidget(spnStart, 3, 1);
    grid->addWidget(lblEnd, 4, 0);
    grid->addWidget(spnEnd, 4, 1);
    lblFile = label(this, "File Name ");
    txtFile = new ctextbox(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setInputMask(QStringLiteral("XXXXXXXX"));
    grid->addWidget(lblFile, 5, 0);
    grid->addWidget(txtFile, 5, 1);
    opgOutput->setValue(rt::Value(1.0, 0));
    outputchanged();
}

bool creportoption::Init() { return opgOutput->Init() && txtCopies->Init() && txtFile->Init(); }

void creportoption::outputchanged() {
    const int output = opgOutput->value().toInt();
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, spnStart, lblEnd, spnEnd})
        if (w) w->setVisible(output == 2);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFile, txtFile})
        if (w) w->setVisible(output == 3);
}
