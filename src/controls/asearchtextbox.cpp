/*
 * Registers the lookup and date controls by name, gives the two button kinds their pictures, and
 * ties a search box to a popup button. linkLookup fills both sides from one alias, so box and
 * button work on the same cursor and key.
 */
#include "controls/asearchtextbox.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration regSearch("controls", "asearchtextbox", "csearchtextbox",
                                      [] { return new asearchtextbox; });
const rt::ClassRegistration regDate("controls", "adatetextbox", "cDateTextBox", [] { return new adatetextbox; });
const rt::ClassRegistration regPopup("controls", "apopupbutton", "cpopupbutton", [] { return new apopupbutton; });
const rt::ClassRegistration regCal("controls", "acalbutton", "ccalbutton", [] { return new acalbutton; });
} // namespace

apopupbutton::apopupbutton(QWidget* parent) : cpopupbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\popup.bmp"));
}

acalbutton::acalbutton(QWidget* parent) : ccalbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\calendar.bmp"));
}

void linkLookup(asearchtextbox& box, apopupbutton& button, const QString& alias, const QString& display,
                const QString& header, const QString& bound) {
    // With alias v_x and display cname, the key is v_x.cid and the box shows v_x.cname, while the
    // button's column takes the bare cname.
    const QString key = alias + QStringLiteral(".cid");
    box.calias = alias;
    box.cdisplayfield = alias + QLatin1Char('.') + display;
    box.ccursorfield = key;
    box.cboundfield = bound;
    // The object names are copied into the paths here, so both controls must be named before the
    // call, and renaming one later leaves its partner with the old path.
    box.cpopupbutton = QStringLiteral("this.parent.") + button.objectName();
    button.calias = alias;
    button.columncount = 1;
    button.ccolumn1 = display;
    button.cheader1 = header;
    button.ckeyfieldname = key;
    button.lnewbutton = false;
    button.leditbutton = false;
    button.clinkedobj = QStringLiteral("this.parent.") + box.objectName();
}
