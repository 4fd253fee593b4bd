#include "admin/reposecu.h"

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

rt::DataSession* RepoSecu::openersession() const { return m_opener ? &m_opener->datasession() : nullptr; }

bool RepoSecu::Init(const std::optional<QVariant>& parameter) {
    // The opener: the topmost open framework form below this one.
    const QList<rt::ui::Form*> open = rt::ui::Form::openForms();
    for (auto it = open.crbegin(); it != open.crend() && !m_opener; ++it) {
        auto* form = dynamic_cast<CBaseForm*>(*it);
        if (form && form != this && !form->isreleased() && !(*it)->isToolbar()) m_opener = form;
    }
    rt::DataSession* s = openersession();
    if (!s || !AllowedAccess(QStringLiteral("RepoSecu"), 1)) return false;
    if (!s->cursor(kList)) {
        if (s->cursor(kReports)) s->close(kReports);
        auto reports = rt::Cursor::create({rt::FieldInfo{QStringLiteral("cfullname"), rt::Type::Character, 40}});
        for (const QString& name : modulereports()) {
            reports->appendBlank();
            reports->setValue(0, rt::Value(name));
        }
        const bool empty = reports->recCount() == 0;
        s->open(std::move(reports), kReports);
        if (empty) {
            rt::ui::messageBox(QStringLiteral("Can not setup security for empty list of reports...!"), 0);
            return false;
        }
        auto list = rt::Cursor::create({rt::FieldInfo{QStringLiteral("creponame"), rt::Type::Character, 30},
                                        rt::FieldInfo{QStringLiteral("laccess"), rt::Type::Logical}});
        rt::Cursor& from = *s->cursor(kReports);
        for (int recNo : from.visibleRecNos()) {
            list->appendBlank();
            list->setValue(0, rt::Value(from.valueAt(recNo, 0).toString().left(30)));
            list->setValue(1, rt::Value(true));
        }
        rt::Cursor* row = useraccessrow(*s, m_opener->property("cuserkey").toString());
        RightsStrings::decodeflat(row ? row->value(QStringLiteral("mrepint")).toString() : QString(), *list,
                                  QStringLiteral("laccess"));
        s->open(std::move(list), kList);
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
    createrepolist();
    lstRepo->setCurrentRow(row);
}
