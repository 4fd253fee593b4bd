/*
 * Builds the picture pages that open two of the wizards. The shared base class does all the layout
 * and focus work; the two derived pages only pass it their caption, picture and help id.
 * Registration makes each page creatable by its class name, the name the wizards' page lists use.
 */
#include "analysis/welcomepages.h"

#include "core/app/picturefile.h"
#include "core/basecontrols/cimage.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"

namespace {
const rt::ClassRegistration regVelkar("analysis", "velkarinitialpage", "aqvwizardpage",
                                      [] { return new velkarinitialpage; });
const rt::ClassRegistration regCrash("analysis", "crashinitialpage", "aqvwizardpage",
                                     [] { return new crashinitialpage; });
} // namespace

welcomepage::welcomepage(const QString& caption, const QString& picture, qint64 helpId,
                         QWidget* parent)
    : aqvwizardpage(parent) {
    resize(560, 380);
    cpagecaption = caption;
    lallowpagehelp = false;
    rt::setHelpContextId(cmdPageHelp, helpId);
    cmdPageHelp->ctopic = QStringLiteral("Locality Selection Screens");
    imgWelcome = new cimage(this);
    imgWelcome->setObjectName(QStringLiteral("imgWelcome"));
    imgWelcome->setPicture(pictureFile(picture));
    imgWelcome->setScaledContents(true);
    imgWelcome->setGeometry(10, 10, 540, 360);
    txtDummy = new aqvtextbox(this);
    txtDummy->setObjectName(QStringLiteral("txtDummy"));
    // Only there to hold the focus: out of sight, behind the picture.
    txtDummy->setGeometry(12, 12, 4, 4);
    // Lowering puts the box behind the picture while it stays visible, because a hidden widget
    // cannot take the focus.
    txtDummy->lower();
}

bool welcomepage::Init() {
    // The path needs the page's own name, which the constructor does not set, so it is built here,
    // before the base Init runs. A page named cntPage0 gives "cntPage0.txtDummy".
    csetfocusobject = objectName() + QStringLiteral(".txtDummy");
    return aqvwizardpage::Init();
}

velkarinitialpage::velkarinitialpage(QWidget* parent)
    : welcomepage(QStringLiteral("Welcome to VELKAR"), QStringLiteral("..\\graphics\\buckleup.jpg"),
                  1578394480, parent) {}

crashinitialpage::crashinitialpage(QWidget* parent)
    : welcomepage(QStringLiteral("Welcome to DRUMSEY"), QStringLiteral("..\\graphics\\crash.jpg"),
                  1578394359, parent) {}
