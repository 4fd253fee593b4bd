/*
 * Offers a folder choice whose result lives only in the text box; nothing is loaded or stored. The
 * inner box and button forward Valid and Click to leavebox and choosefolder, and both of these
 * reach the chooser through pickfolder. The boolean from leavebox decides whether the focus may
 * go.
 */
#include "controls/cgetdirectory.h"

#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ctextbox.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "cgetdirectory", "ccontainer",
                                         [] { return new cgetdirectory; });

// The inner box and button hand their events to the picker.
class DirectoryBox : public ctextbox {
public:
    // The owner is also the Qt parent, so it outlives the box and the plain pointer needs no
    // clean-up.
    explicit DirectoryBox(cgetdirectory* owner) : ctextbox(owner), m_owner(owner) {}
    bool Valid() override { return m_owner->leavebox(); }

private:
    cgetdirectory* m_owner;
};

class DirectoryButton : public cCommandButton {
public:
    explicit DirectoryButton(cgetdirectory* owner) : cCommandButton(owner), m_owner(owner) {}
    void Click() override { m_owner->choosefolder(); }

private:
    cgetdirectory* m_owner;
};
} // namespace

cgetdirectory::cgetdirectory(QWidget* parent) : ccontainerwidget(parent) {
    txtGetDir = new DirectoryBox(this);
    txtGetDir->setObjectName(QStringLiteral("txtGetDir"));
    cmdGetDir = new DirectoryButton(this);
    cmdGetDir->setObjectName(QStringLiteral("cmdGetDir"));
    cmdGetDir->setText(QStringLiteral("..."));
    // ClickFocus leaves the button out of the Tab order but still lets a mouse click focus it,
    // which is why choosefolder has to move the focus back.
    cmdGetDir->setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtGetDir, 1);
    layout->addWidget(cmdGetDir);
}

bool cgetdirectory::Init() {
    return ccontainerwidget::Init() && txtGetDir->Init() && cmdGetDir->Init();
}

bool cgetdirectory::pickfolder() {
    const std::optional<QString> folder =
        rt::ui::chooseFolder(cmessage, txtGetDir->text().trimmed());
    if (folder) txtGetDir->setValue(rt::Value(*folder));
    return folder.has_value();
}

void cgetdirectory::choosefolder() {
    pickfolder();
    txtGetDir->setFocus(Qt::OtherFocusReason);
}

bool cgetdirectory::leavebox() {
    const QString path = txtGetDir->text().trimmed();
    // A box holding only blanks counts as empty here. Returning true after the message keeps the
    // user from being held in a box they want to leave blank.
    if (path.isEmpty()) {
        ErrorMsg(GetString(QStringLiteral("DIRNOTFOUND_LOC")) + QStringLiteral(": "));
        return true;
    }
    if (rt::fs::isFolder(path)) return true;
    // The result is not needed: even after a successful choice the focus stays, and the new text
    // is checked when the box is left again.
    pickfolder();
    return false;
}
