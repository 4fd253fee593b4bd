/*
 * Keeps a path in step between the text box, cvalue and cpreferencevalue. Loading, picking and
 * typing each set cvalue first and then call Refresh, which copies it to the other two. The base
 * Init calls the getpreferencevalue override, so the box is filled before its own Init runs.
 */
#include "controls/cgetdir.h"

#include "controls/cdirfilecommandbutton.h"
#include "controls/cdirfiletextbox.h"
#include "core/app/capplication.h"
#include "core/app/cpathtools.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "cgetdir", "cgetdirfile",
                                         [] { return new cgetdir; });

// The file's path relative to the current folder when that is shorter, else the path as given.
QString shortestPath(const QString& file) {
    // With the current folder /srv/app, "/srv/app/docs/a.txt" (19 characters) becomes "docs/a.txt"
    // (10). A relative form of equal or greater length loses, so a file far up the tree keeps its
    // given path.
    const QString relative = QDir(rt::fs::currentFolder()).relativeFilePath(rt::fs::resolve(file));
    return relative.size() < file.size() ? relative : file;
}
} // namespace

cgetdir::cgetdir(QWidget* parent) : cgetdirfile(parent) {
    // The base default 0 would make getpreferencevalue read the path as an on/off entry.
    ndirfile = 1;
    txtdirfile = new cdirfiletextbox(this);
    txtdirfile->setObjectName(QStringLiteral("txtdirfile"));
    cmddirfile = new cdirfilecommandbutton(this);
    cmddirfile->setObjectName(QStringLiteral("cmddirfile"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtdirfile, 1);
    layout->addWidget(cmddirfile);
}

bool cgetdir::Init() {
    return cgetdirfile::Init() && txtdirfile->Init() && cmddirfile->Init();
}

void cgetdir::getpreferencevalue() {
    cgetdirfile::getpreferencevalue();
    Refresh();
}

void cgetdir::Refresh() {
    cpreferencevalue = cvalue;
    txtdirfile->setValue(rt::Value(cvalue));
}

void cgetdir::displayvalues() {
    std::optional<QString> chosen;
    if (ndirfile == 2) {
        rt::ui::FileOpenRequest request;
        request.extensions = cfileextensions;
        request.caption = cdisplaymessage;
        request.openCaption = copenbuttoncaption;
        request.buttonType = nbuttontype;
        chosen = rt::ui::openFile(request);
        if (chosen && lminimumpath) chosen = shortestPath(*chosen);
    } else {
        chosen = rt::ui::chooseFolder(cdisplaymessage,
                                      cvalue.isEmpty() ? rt::fs::currentFolder() : cvalue);
    }
    if (!chosen) return;
    cvalue = *chosen;
    Refresh();
}

// cvalue is assigned only after the test has passed, because refuse needs the former path to put
// back. With lallownew the folder test is not run at all.
bool cgetdir::acceptTyped() {
    const QString typed = txtdirfile->text().trimmed();
    if (ndirfile == 2) {
        if (!rt::fs::isFile(typed) && !(lallowblank && typed.isEmpty())) {
            refuse(GetString(QStringLiteral("FILENOTEXIST_LOC")) + typed);
            return false;
        }
        cvalue = typed;
    } else {
        const QString folder = pathtools().addbs(typed);
        if (!lallownew && !pathtools().isdir(folder)) {
            refuse(GetString(QStringLiteral("DIRNOTFOUND_LOC")) + QStringLiteral(": ") + folder);
            return false;
        }
        cvalue = folder;
    }
    Refresh();
    return true;
}

// Callers build the message from the typed text beforehand, since the box loses that text here.
void cgetdir::refuse(const QString& message) {
    ErrorMsg(message);
    txtdirfile->setValue(rt::Value(cvalue));
}

CPathTools& cgetdir::pathtools() {
    if (goApp) {
        if (auto* tools = qobject_cast<CPathTools*>(goApp->oPathTools())) return *tools;
    }
    // Made at most once, on first need, and owned by this control as its QObject parent. The
    // application's tools are looked for again on each call and take precedence.
    if (!m_ownPathTools) {
        m_ownPathTools = new CPathTools(this);
        m_ownPathTools->Init();
    }
    return *m_ownPathTools;
}
