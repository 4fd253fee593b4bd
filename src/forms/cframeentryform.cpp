#include "forms/cframeentryform.h"

#include "core/app/capplication.h"
#include "core/app/ccollection.h"
#include "core/basecontrols/cpageframe.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cdeloader.h"
#include "core/data/dataenvhost.h"
#include "core/data/recordmoves.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/value/textcompare.h"
#include "core/app/doform.h"

#include <QLabel>

namespace {

const rt::ClassRegistration registration("forms", "cFrameEntryForm", "cEntryForm",
                                         [] { return new cFrameEntryForm; });

// The frame form's loader: it makes the pages' environments and nothing else.
class FrameLoader : public CDELoader {
public:
    explicit FrameLoader(cFrameEntryForm& form) : m_form(form) {}
    bool Init() override { return m_form.loadpages(); }

private:
    cFrameEntryForm& m_form;
};

struct AreaKeeper {
    explicit AreaKeeper(rt::DataSession& s) : session(s), area(s.selectedArea()) {}
    ~AreaKeeper() { session.select(area); }
    rt::DataSession& session;
    int area;
};

} // namespace

cFrameEntryForm::cFrameEntryForm(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("cFrameEntryForm"));
    pgfEntryFrame = new cpageframe(this);
    pgfEntryFrame->setObjectName(QStringLiteral("pgfEntryFrame"));
    cpagename = QStringLiteral("pgfEntryFrame");
}

std::unique_ptr<CDELoader> cFrameEntryForm::createloader() { return std::make_unique<FrameLoader>(*this); }

void cFrameEntryForm::Load() {
    cEntryForm::Load();
    loadenvironments();
    aEnvironmentObj.assign(size_t(std::max(npagecount, 0)), nullptr);
    aEOF = QList<bool>(npagecount, false);
    aBOF = QList<bool>(npagecount, false);
}

bool cFrameEntryForm::loadpages() {
    DataEnvHost* app = DataEnvHost::application();
    for (int page = 0; page < npagecount; ++page) {
        const QString name = aEnvironmentClass.value(page).trimmed();
        if (name.isEmpty()) continue;
        std::unique_ptr<QObject> made;
        try {
            made = rt::ClassRegistry::instance().create(name);
        } catch (const rt::Error&) {
            continue; // no such class: the page has no environment
        }
        auto* env = qobject_cast<CDataEnvironment*>(made.get());
        if (!env) continue;
        made.release();
        std::shared_ptr<CDataEnvironment> owned(env);
        bool failed = false;
        if (!owned->Init(&failed) || failed) {
            // Its database is missing (reported by the environment): this form is not made, and
            // the next form's loader does not take the refusal for its own.
            if (app) app->setDatabaseNotFound(false);
            aEnvironmentObj.assign(aEnvironmentObj.size(), nullptr);
            return false;
        }
        aEnvironmentObj[size_t(page)] = owned;
    }
    return true;
}

bool cFrameEntryForm::Init(const std::optional<QVariant>&) {
    if (CBaseForm* opener = activeform(); opener && opener != this && opener->toolbar()) opener->toolbar()->hide();
    const int page = std::clamp(pgfEntryFrame->currentIndex(), 0, std::max(npagecount - 1, 0));
    oDataEnvironment = page < int(aEnvironmentObj.size()) ? aEnvironmentObj[size_t(page)] : nullptr;
    oDELoader.reset();
    requery();
    createtoolbar();
    if (lsaveposition) restoreposition();
    if (!ismodal()) {
        if (CReferenceCollection* forms = goApp ? goApp->oForms() : nullptr) {
            initmultipleinstance();
            forms->add(this);
        }
        addwindowbar();
    }
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    if (goApp && !goApp->cKeyFieldName.trimmed().isEmpty()) {
        AreaKeeper keep(s);
        rt::Cursor* cursor = s.cursor(getalias());
        const QString name = goApp->cKeyFieldName.trimmed();
        const QString field = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        const QString key = goApp->cKeyFieldValue;
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
        if (cursor) {
            s.select(cursor->alias());
            const bool found = cursor->fieldIndex(field) >= 0 && cursor->locate([&](const rt::RowView& r) {
                return rt::textEquals(r.value(field).toString(), key, rt::Exact::Off);
            });
            if (!found) {
                cursor->goTop();
                lbof = true;
            }
        }
        if (displayOnlyHandOver() || goApp->isdisplayonlyfor(rt::className(this))) {
            goApp->cleardisplayonly();
            for (QWidget* w : findChildren<QWidget*>())
                if (!qobject_cast<QLabel*>(w)) w->setEnabled(false);
            if (otoolbar) {
                otoolbar->hide();
                for (const QString& member : otoolbar->membernames())
                    if (QAction* a = otoolbar->memberaction(member)) a->setVisible(member == QLatin1String("cmdExit"));
                otoolbar->show();
            }
        }
        requery1tomany();
    } else if (lnewonentry) {
        leof = true;
        new_();
    } else {
        lbof = true;
        leof = false;
        requery1tomany();
    }
    initializearrays();
    return true;
}

bool cFrameEntryForm::pageactivate(int tnnewpage, int tncurrentpage) {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    AreaKeeper keep(s);
    if (tnnewpage != tncurrentpage) {
        writebuffer();
        if (rt::Cursor* c = s.cursor(getalias())) s.select(c->alias());
        if (isnewandempty()) {
            discard();
        } else if (isdatamodified()) {
            nactivepage = tncurrentpage;
            const QSignalBlocker quiet(pgfEntryFrame);
            pgfEntryFrame->setCurrentIndex(tncurrentpage - 1);
            return false;
        }
    }
    if (tncurrentpage >= 1 && tncurrentpage <= npagecount) {
        aEOF[tncurrentpage - 1] = leof;
        aBOF[tncurrentpage - 1] = lbof;
    }
    if (tnnewpage >= 1 && tnnewpage <= npagecount) {
        leof = aEOF[tnnewpage - 1];
        lbof = aBOF[tnnewpage - 1];
        oDataEnvironment = aEnvironmentObj[size_t(tnnewpage - 1)];
    }
    const QString alias = getalias();
    if (!alias.isEmpty() && s.cursor(alias)) s.select(alias);
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    if (otoolbar) otoolbar->Refresh();
    if (!held) setUpdatesEnabled(true);
    return true;
}

int cFrameEntryForm::requery() {
    const std::shared_ptr<CDataEnvironment> kept = oDataEnvironment;
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    AreaKeeper keep(s);
    int result = 1;
    for (int page = 0; page < npagecount && page < int(aEnvironmentObj.size()); ++page) {
        if (!aEnvironmentObj[size_t(page)]) continue;
        oDataEnvironment = aEnvironmentObj[size_t(page)];
        rt::Cursor* c = s.cursor(getalias());
        if (!c) continue;
        s.select(c->alias());
        if (result != 1 || c->kind() != rt::Cursor::Kind::View) continue;
        try {
            c->requery();
        } catch (const rt::Error&) {
            result = 0;
        }
    }
    oDataEnvironment = kept;
    return result;
}
