/*
 * Runs the letter wizard: it holds the pages, rebuilds the page order for each process choice, and
 * saves or discards the result. The pages and this form work on the same cursors in the form's
 * data session, so the current row of v_letters is the letter that every step reads. Init loads
 * the data before the first process choice is applied, and a later choice resets the rows, filter
 * and flags left by the one before. On Finish the save comes before any work on document files.
 */
#include "housing/letterentryform.h"

#include "core/app/happlication.h"
#include "core/strings/stringtables.h"
#include "housing/getdatamethods.h"
#include "housing/holeword.h"
#include "housing/letterentrypages.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QFile>

namespace {

const rt::ClassRegistration registration("hincprog", "LetterEntryForm", "aWizardForm",
                                         [] { return new letterentryform; });

const QString kLetters = QStringLiteral("v_letters");
const QString kTypes = QStringLiteral("v_letttype");
const QString kQueries = QStringLiteral("v_letquery");
const QString kList = QStringLiteral("cLetList");
const QString kEdit = QStringLiteral("cEditLet");
const QString kMethods = QStringLiteral("getdatamethods");

template <class P>
P* makepage(letterentryform* form, const char* name) {
    // The form is the page's Qt parent and so deletes it. The object name has to match the one
    // used in apages.
    auto* p = new P(form);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

QString field(const rt::Cursor* c, const QString& name) {
    // A missing cursor, row or field gives an empty string, so callers can test the result without
    // checking the cursor first.
    if (!c || !c->hasCurrentRow() || c->fieldIndex(name) < 0) return QString();
    return rt::trimBlanks(c->value(name).toString());
}

void cuttofirst(QStringList& list) {
    // Keeps the first entry and drops the rest: three entries become one, while a list of one or
    // none is untouched.
    if (list.size() > 1) list.resize(1);
}

rt::Value callprocedure(const QString& name, const QList<rt::Value>& arguments = {}) {
    return rt::ProcedureRegistry::instance().call(name, arguments);
}

} // namespace

letterentryform::letterentryform(QWidget* parent) : aWizardForm(parent) {
    setcaption(QStringLiteral("Setup Document"));
    cdataenvironment = QStringLiteral("LetterEntryEnvironment");
    cntLetterEntryPage1 = makepage<letterentrypage1>(this, "cntLetterEntryPage1");
    cntLetterEntryPage2 = makepage<letterentrypage2>(this, "cntLetterEntryPage2");
    cntLetterEntryPage2B = makepage<letterentrypage2b>(this, "cntLetterEntryPage2B");
    cntLetterEntryPage2c = makepage<letterentrypage2c>(this, "cntLetterEntryPage2c");
    cntLetterEntryPage3 = makepage<letterentrypage3>(this, "cntLetterEntryPage3");
}

letterentryform::~letterentryform() = default;

void letterentryform::initializepagearray() {
    apages = {QStringLiteral("cntLetterEntryPage1"), QStringLiteral("cntLetterEntryPage2"),
              QStringLiteral("cntLetterEntryPage3")};
}

bool letterentryform::Init(const std::optional<QVariant>& parameter) {
    // Set ahead of the base Init so that the module code is in place for any requery run from
    // there.
    cmodule = parameter ? rt::trimBlanks(parameter->toString()) : QString();
    if (rt::ClassRegistry::instance().exists(kMethods)) cstGetDataMethods = rt::ClassRegistry::instance().create(kMethods);
    if (!aWizardForm::Init(parameter)) return false;
    rt::DataSession::Activation active(datasession());
    // Applies the default choice once the base Init has succeeded, because it needs the session's
    // cursors to add the new letter row.
    processchoicechanged();
    return true;
}

int letterentryform::requery() {
    rt::DataSession& s = datasession();
    // The procedures called below get no session argument, so the form's own session must be the
    // current one while they run.
    rt::DataSession::Activation active(s);
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cmodule"), rt::Value(cmodule));
    if (rt::Cursor* letters = s.cursor(kLetters)) letters->requery(p);
    callprocedure(QStringLiteral("hs8hwizalettereque1"), {rt::Value(cmodule)});
    if (rt::Cursor* types = s.cursor(kTypes)) {
        types->requery(p);
        types->goTop();
    }
    // The old cEditLet is closed before its alias is used again. The new one holds a single blank
    // row, which gives the letter lookups and processchoicechanged a row to write clettid to.
    if (s.cursor(kEdit)) s.close(kEdit);
    auto edit = rt::Cursor::create({{QStringLiteral("clettid"), rt::Type::Character, 6, 0}});
    edit->appendBlank();
    s.open(std::move(edit), kEdit);
    s.select(kLetters);
    return 0;
}

int letterentryform::choice() const {
    // Without a page 1 the choice counts as Create, the same value that page 1 starts with.
    return cntLetterEntryPage1 ? cntLetterEntryPage1->opgProcess->value().toInt() : int(Create);
}

void letterentryform::processchoicechanged() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation active(s);
    // A new choice means another letter, so page 3 must prepare the merge fields again; those
    // collected earlier are cut back to the first entry.
    ldatacursorexist = false;
    if (goApp) cuttofirst(goApp->aDataFields);
    rt::Cursor* letters = s.cursor(kLetters);
    rt::Cursor* list = s.cursor(kList);
    rt::Cursor* edit = s.cursor(kEdit);
    // Must come before the append below, or the row of an earlier Create would stay in the cursor
    // beside the new one.
    if (letters && letters->hasCurrentRow()) letters->revert();
    const int chosen = choice();
    if (chosen == Delete) {
        apages = {QStringLiteral("cntLetterEntryPage1"), QStringLiteral("cntLetterEntryPage2c")};
    } else {
        apages = {QStringLiteral("cntLetterEntryPage1"),
                  chosen == Edit ? QStringLiteral("cntLetterEntryPage2B") : QStringLiteral("cntLetterEntryPage2"),
                  QStringLiteral("cntLetterEntryPage3")};
    }
    // The page count follows the list just built: two for Delete, three for Create and Edit.
    setnmaxpage(pagecount());
    if (chosen == Create && letters) {
        callprocedure(QStringLiteral("appendrecreplcid"), {rt::Value(kLetters)});
        letters->setValue(QStringLiteral("cmodule"), rt::Value(cmodule));
        // The new row's key goes into cEditLet, so that queries added on page 3 are tied to this
        // letter before it is saved.
        if (edit) edit->setValue(QStringLiteral("clettid"), letters->value(QStringLiteral("cid")));
        reloadqueries();
        cntLetterEntryPage2->enablebasedon();
    } else if (edit) {
        edit->setValue(QStringLiteral("clettid"), rt::Value(QString()));
    }
    // Page 2 filters the list to one letter type. Edit and Delete must offer the module's letters
    // of every type, so the filter is lifted for them, and also for a Create that has no type yet.
    if (list && (chosen != Create || field(letters, QStringLiteral("ctypeid")).isEmpty())) list->setFilter({});
    refreshform();
    if (list) list->goTop();
    if (rt::Cursor* queries = s.cursor(kQueries)) queries->revert(rt::Scope::AllRows);
    // Comes last because it reads both the choice and the current letter row, which are settled
    // only now.
    cntLetterEntryPage3->showchoice();
}

void letterentryform::reloadqueries() {
    rt::DataSession& s = datasession();
    rt::Cursor* queries = s.cursor(kQueries);
    if (!queries) return;
    rt::DataSession::Activation active(s);
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_clettid"), callprocedure(QStringLiteral("comminitemptyviewparameter")));
    // The type is read from the current letter row, so callers must have placed v_letters on the
    // right letter first.
    rt::setParameter(p, QStringLiteral("vp_ctypeid"), rt::Value(field(s.cursor(kLetters), QStringLiteral("ctypeid"))));
    queries->revert(rt::Scope::AllRows);
    queries->requery(p);
    queries->goTop();
}

void letterentryform::preparedata() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation active(s);
    const QString method = field(s.cursor(kTypes), QStringLiteral("cmethod"));
    if (!method.isEmpty()) {
        if (!cstGetDataMethods) {
            rt::ui::messageBox(QStringLiteral("The letter type's data cannot be prepared: the class ") + kMethods +
                                   QStringLiteral(", which holds its operation ") + method +
                                   QStringLiteral(", is not found."),
                               16, appName());
        } else if (auto* methods = qobject_cast<getdatamethods*>(cstGetDataMethods.get()); !methods || !methods->run(method)) {
            rt::ui::messageBox(QStringLiteral("The letter type's data operation ") + method +
                                   QStringLiteral(" is not found."),
                               16, appName());
        }
    }
    if (auto* app = housingApp()) app->fillfieldarray(&s);
    // Set even after one of the messages above, so going back to page 3 does not repeat them for
    // the same letter.
    ldatacursorexist = true;
}

bool letterentryform::beforesave() {
    // Edit and Delete pass straight through: a saved letter keeps its file stem, which is what
    // ties the row to its document.
    if (choice() != Create) return true;
    rt::Cursor* letters = datasession().cursor(kLetters);
    if (!letters || !letters->hasCurrentRow()) return true;
    letters->setValue(QStringLiteral("cdiskfile"), rt::Value(coleword::uniqueStem(8)));
    const rt::Cursor* types = datasession().cursor(kTypes);
    letters->setValue(QStringLiteral("mfldarrang"),
                      types && types->hasCurrentRow() ? types->value(QStringLiteral("mfldarrang")) : rt::Value(QString()));
    return true;
}

void letterentryform::modifyletterprocess() {
    rt::DataSession& s = datasession();
    const QString stem = field(s.cursor(kLetters), QStringLiteral("cdiskfile"));
    // Only a new letter can have a model. For an edited one the model name stays empty, even if
    // its row still holds a cbasedid.
    const bool based = choice() == Create && !field(s.cursor(kLetters), QStringLiteral("cbasedid")).isEmpty();
    const QString basedon = based ? field(s.cursor(kList), QStringLiteral("cdiskfile")) : QString();
    getmsword();
    if (!goWordObj || !goWordObj->apprunning()) return;
    goWordObj->ndatasession = &s;
    goWordObj->generatemasterfile(stem, basedon);
}

void letterentryform::finishclick() {
    cwizardpage* current = currentpageobject();
    // Finish does not pass through Next, so the current page's check is run here. On the delete
    // page it also moves v_letters to the chosen letter.
    if (current && !current->AllowNext()) return;
    rt::DataSession& s = datasession();
    rt::Cursor* letters = s.cursor(kLetters);
    const int chosen = choice();
    QString document;
    if (chosen == Delete && letters && letters->hasCurrentRow()) {
        // The path is built while the row can still be read. With stem ab12cd34 it is the
        // master-letter folder followed by ab12cd34.docx.
        document = rt::fs::resolve((goApp ? goApp->cmastlettdirwithpath : QString()) +
                                   field(letters, QStringLiteral("cdiskfile")) + cdocextension);
        rt::DataSession::Activation active(s);
        letters->deleteRow();
    }
    if (save() != 0) return;
    if (chosen == Create) modifyletterprocess();
    if (goApp) {
        cuttofirst(goApp->aDataFields);
        cuttofirst(goApp->adatasources);
    }
    // The path is filled only for Delete, and this point is reached only after a good save, so a
    // failed save leaves the document in place.
    if (!document.isEmpty() && QFile::exists(document)) QFile::remove(document);
    exit();
}

void letterentryform::cancelclick() {
    discard(true);
    exit();
}
