/*
 * Shows and changes one user's report flags, working in the data session of the form that opened
 * it. Init finds that opener, prepares v_Repolist there on the first opening and decodes the
 * user's report string into it. createrepolist draws the list from that cursor, and togglecurrent
 * changes a flag in the cursor and draws it again, so the cursor holds the state and the list box
 * only mirrors it.
 */
#include "admin/reposecu.h"

#include "admin/adminholders.h"
#include "admin/rightsstrings.h"
#include "admin/useraccess.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"
#include "core/app/doform.h"

#include <QVBoxLayout>

namespace {

const rt::ClassRegistration registration("admin", "RepoSecu", "cModalForm",
                                         [] { return new RepoSecu(rt::ui::MainWindow::instance()); });

const QString kList = QStringLiteral("v_Repolist");
const QString kReports = QStringLiteral("cRepCursor");

class ReportList : public clistbox {
public:
    // The form is also the list's parent in the constructor below, so the pointer stays valid as
    // long as the list exists.
    ReportList(RepoSecu* form, QWidget* parent) : clistbox(parent), m_form(form) {}
    void DblClick() override { m_form->togglecurrent(); }

private:
    RepoSecu* m_form;
};

} // namespace

RepoSecu::RepoSecu(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Security On Reports"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new cLabel(this);
    label->setText(QStringLiteral("Reports"));
    layout->addWidget(label);
    lstRepo = new ReportList(this, this);
    lstRepo->setObjectName(QStringLiteral("lstRepo"));
    layout->addWidget(lstRepo);
    cmdExit = new cCommandButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setPicture(QStringLiteral("..\\graphics\\finish.bmp"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        hide();
        release();
    });
}

// Gives null before Init has found an opener and again once the opener is destroyed, so callers
// test it at each use.
rt::DataSession* RepoSecu::openersession() const { return m_opener ? &m_opener->datasession() : nullptr; }

bool RepoSecu::Init(const std::optional<QVariant>& parameter) {
    // The opener: the topmost open framework form below this one.
    const QList<rt::ui::Form*> open = rt::ui::Form::openForms();
    // Goes from the end of the list backwards and stops at the first fit, leaving out this form
    // itself, released forms, toolbars and forms not derived from CBaseForm.
    for (auto it = open.crbegin(); it != open.crend() && !m_opener; ++it) {
        auto* form = dynamic_cast<CBaseForm*>(*it);
        if (form && form != this && !form->isreleased() && !(*it)->isToolbar()) m_opener = form;
    }
    rt::DataSession* s = openersession();
    if (!s || !AllowedAccess(QStringLiteral("RepoSecu"), 1)) return false;
    // A list still open from an earlier opening is used as it stands; loading and decoding again
    // would overwrite flags toggled but not yet saved.
    if (!s->cursor(kList)) {
        rt::DataSession::Activation current(*s);
        hs8commfreposload1();
        if (s->cursor(kReports)->recCount() == 0) {
            rt::ui::messageBox(QStringLiteral("Can not setup security for empty list of reports...!"), 0);
            return false;
        }
        hs8commfuserebefor2();
        rt::Cursor& list = *s->cursor(kList);
        rt::Cursor* row = useraccessrow(*s, m_opener->property("cuserkey").toString());
        // Flags go by position: "10" over three reports allows the first and denies the other two.
        // A user without a rights row gives an empty string, which denies them all.
        RightsStrings::decodeflat(row ? row->value(QStringLiteral("mrepint")).toString() : QString(), list,
                                  QStringLiteral("laccess"));
    }
    if (!cModalForm::Init(parameter)) return false;
    const rt::Cursor* users = s->cursor(QStringLiteral("v_UserMast"));
    setcaption(QStringLiteral("Security On Reports For ") +
               (users && users->hasCurrentRow() ? users->value(QStringLiteral("cusername")).toString().trimmed()
                                                : QString()));
    createrepolist();
    return true;
}

void RepoSecu::createrepolist() {
    rt::Cursor* list = openersession() ? openersession()->cursor(kList) : nullptr;
    lstRepo->clear();
    if (!list) return;
    const QString yes = pictureFile(m_opener->property("cyesbitmap").toString());
    const QString no = pictureFile(m_opener->property("cnobitmap").toString());
    // Line n of the list box stands for entry n of visibleRecNos(), which togglecurrent relies on
    // to get back to the record. Column 0 is the text and column 1 the flag.
    for (int recNo : list->visibleRecNos()) {
        lstRepo->addRow({list->valueAt(recNo, 0).toString().trimmed()});
        lstRepo->item(lstRepo->count() - 1)->setIcon(QIcon(list->valueAt(recNo, 1).toBool() ? yes : no));
    }
    if (lstRepo->count() > 0) lstRepo->setCurrentRow(0);
}

void RepoSecu::togglecurrent() {
    rt::Cursor* list = openersession() ? openersession()->cursor(kList) : nullptr;
    const int row = lstRepo->currentRow();
    if (!list || row < 0 || row >= list->recCount()) return;
    list->go(list->visibleRecNos()[row]);
    list->setValue(1, rt::Value(!list->value(1).toBool()));
    // Drawing the list again selects its first line, so the line remembered in row is selected
    // once more afterwards.
    createrepolist();
    lstRepo->setCurrentRow(row);
}
