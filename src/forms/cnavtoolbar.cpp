/*
 * Builds the record toolbar from tables of rows and ties its buttons to operations on whichever
 * form is active at the time of the click. addmembers turns rows into buttons and separators, and
 * clickOf picks a handler by the member's name, so the names in the tables and in clickOf must
 * agree. The four movement buttons run a move, then call Refresh with the resulting condition and
 * the active form's alias. Refresh tests the cursor in the session of oForm together with the
 * active form, sets those four buttons and copies both end states to the application object.
 */
#include "forms/cnavtoolbar.h"

#include "core/data/cselect.h"
#include "forms/cbaseform.h"
#include "forms/ctoolbarbutton.h"
#include "forms/formcall.h"
#include "forms/navigationmove.h"
#include "core/app/capplication.h"
#include "core/settings/csetup.h"
#include "forms/recordstatus.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"

#include <optional>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("forms", "cnavtoolbar", "ctoolbar",
                                         [] {
    // Init runs after construction because it needs the finished bar: it goes through the buttons
    // and looks up the saved position under the caption, both of which the constructor sets.
    auto* bar = new cnavtoolbar;
    bar->Init();
    return bar;
});

struct ButtonRow {
    const char* name;
    const char* tip;
    const char* picture;
    const char* text;
    const char* key;
};

// The members in their order on the bar; a row without a tool tip is a separator. "Top" is the
// filter toolbar's name for the first button.
const ButtonRow kFront[] = {
    {"cmdTop", "First", "firstrec.bmp", "", "CTRL+HOME"},
    {"cmdPrior", "Prior", "priorrec.bmp", "", "CTRL+PGUP"},
    {"cmdNext", "Next", "nextrec.bmp", "", "CTRL+PGDN"},
    {"cmdBottom", "Bottom", "lastrec.bmp", "", "CTRL+END"},
    {"Separator5", nullptr, nullptr, nullptr, nullptr},
    {"Separator1", nullptr, nullptr, nullptr, nullptr},
    {"cmdNew", "New", "new.bmp", "", "CTRL+N"},
    {"cmdDiscard", "Discard", "cancel.bmp", "", "CTRL+R"},
    {"cmdDelete", "Delete", "delete.bmp", "", "CTRL+D"},
    {"Separator2", nullptr, nullptr, nullptr, nullptr},
    {"cmdRegister", "Register", "register.bmp", "", ""},
    {"cmdEdit", "Edit", "edit.bmp", "", "CTRL+E"},
    {"cmdDisplay", "Display", "display.bmp", "", "CTRL+L"},
    {"cmdSearch", "Search", "csearch.bmp", "", "CTRL+H"},
    {"cmdFilter", "Extended search / Filters", "filteron.bmp", "Filters", "CTRL+F"},
    {"Separator3", nullptr, nullptr, nullptr, nullptr},
    {"cmdPrint", "Print", "print.bmp", "", "CTRL+P"},
    {"cmdSave", "Save", "save.bmp", "", "CTRL+S"},
    {"Separator4", nullptr, nullptr, nullptr, nullptr},
};
const ButtonRow kListAndFind[] = {
    {"cmdList", "List", "searchfm.bmp", "", "CTRL+L"},
    {"cmdFind", "Find", "filteron.bmp", "", ""},
    {"Separator6", nullptr, nullptr, nullptr, nullptr},
};
const ButtonRow kExit = {"cmdExit", "Exit", "close.bmp", "Close", ""};

QString aliasOf(CBaseForm* form) { return form ? form->getalias() : QString(); }

// The click of a member: the operation of its role on the active form, then its follow-up.
std::function<int()> clickOf(cnavtoolbar* bar, const QString& name) {
    // The active form is looked up at each click, not when the bar is built. When callform yields
    // no value, the answer becomes NothingDone, so the handlers below can compare plain codes.
    const auto op = [](const char* operation) {
        return callform(CBaseForm::activeform(), operation).value_or(NothingDone);
    };
    const auto move = [bar](const NavigationMove& m) {
        return [bar, &m] {
            // The alias is read when the callback runs, so it belongs to the form that is active
            // after the move.
            return runmove(CBaseForm::activeform(), m, [bar](const QString& condition) {
                bar->Refresh(condition, aliasOf(CBaseForm::activeform()));
            });
        };
    };
    if (name == "cmdTop") return move(navigationmoves::first);
    if (name == "cmdPrior") return move(navigationmoves::prior);
    if (name == "cmdNext") return move(navigationmoves::next);
    if (name == "cmdBottom") return move(navigationmoves::bottom);
    if (name == "cmdRegister")
        return [] {
            rt::ui::waitWindow(QStringLiteral("Under Construction"), {.noWait = true});
            return 0;
        };
    if (name == "cmdDelete")
        return [op] {
            const int code = op("delete_");
            // Message and beep follow only a delete that answered Done; with any other code, or
            // without settings, the code is passed on silently.
            if (code == Done && goSetup) {
                if (goSetup->lMsgOnDelete)
                    rt::ui::waitWindow(QStringLiteral("Record deleted"), {.noWait = true});
                if (goSetup->lBeepOnDelete) rt::ui::beep();
            }
            return code;
        };
    if (name == "cmdSave")
        return [op] {
            const int code = op("save");
            // A save that did not end in Done stops here, so the form is neither closed nor moved
            // on to a new record.
            if (code != Done) return code;
            // Fetched after the save, so laftersavenew is read from the form that is active by
            // then, and the null test covers there being none.
            CBaseForm* form = CBaseForm::activeform();
            // Leaving takes precedence: with both lExitOnSave and laftersavenew set, only exit
            // runs. The handler still answers the save's code, not that of the follow-up.
            if (goSetup && goSetup->lExitOnSave) op("exit");
            else if (form && rt::readProperty(form, QStringLiteral("laftersavenew")).toBool())
                op("new_");
            return code;
        };
    static const QHash<QString, const char*> plain = {
        {"cmdNew", "new_"},     {"cmdDiscard", "discard"}, {"cmdEdit", "edit"},
        {"cmdDisplay", "display"}, {"cmdSearch", "search"}, {"cmdFilter", "filter"},
        {"cmdPrint", "printreport"}, {"cmdList", "list"},  {"cmdFind", "find"},
        {"cmdExit", "exit"}};
    // A name missing from the table gives a null pointer, and the handler below then answers 0
    // without calling the form.
    const char* operation = plain.value(name);
    return [op, operation] { return operation ? op(operation) : 0; };
}

} // namespace

cnavtoolbar::cnavtoolbar(QWidget* parent) : cnavtoolbar(parent, false) {}

// The caption is set before Init can run, as it is the key under which the position is saved and
// restored.
cnavtoolbar::cnavtoolbar(QWidget* parent, bool withListAndFind) : ctoolbar(parent) {
    setcaption(QStringLiteral("Navigation Tools"));
    addmembers(withListAndFind);
}

void cnavtoolbar::addmembers(bool withListAndFind) {
    const auto add = [this](const ButtonRow& row) {
        if (!row.tip) {
            addseparatorto(QString::fromLatin1(row.name));
            return;
        }
        auto* b = new ctoolbarbutton;
        // The name has to be set first: clickOf chooses the handler by it, and addbutton records
        // it as the member's name.
        b->setObjectName(QString::fromLatin1(row.name));
        b->setToolTip(QString::fromLatin1(row.tip));
        b->setgraphic(QString::fromLatin1(row.picture));
        b->ctext = QString::fromLatin1(row.text);
        b->chotkey = QString::fromLatin1(row.key);
        b->onclick = clickOf(this, b->objectName());
        addbutton(b);
    };
    // The plain bar gets the 19 rows of kFront and then cmdExit, 20 members. With List and Find it
    // gets Separator7 in front and the three extra rows before cmdExit, 24 in all.
    if (withListAndFind) addseparatorto(QStringLiteral("Separator7"));
    for (const ButtonRow& row : kFront) add(row);
    if (withListAndFind)
        for (const ButtonRow& row : kListAndFind) add(row);
    add(kExit);
}

void cnavtoolbar::Refresh(const QVariant& tcCondition, const QVariant& tcInitialSelectedAlias) {
    rt::DataSession* session = oForm ? &oForm->datasession() : nullptr;
    // The alias is selected for the call; one that is not open is reported by the guard and the
    // test runs on the alias that was selected.
    std::optional<CSelect> guard;
    // Only a text alias counts, so the default empty variant leaves the selection alone. Without
    // oForm there is no session, the alias is ignored and recordends gets a null cursor.
    if (session && tcInitialSelectedAlias.typeId() == QMetaType::QString) {
        const QString alias = tcInitialSelectedAlias.toString().trimmed();
        if (!alias.isEmpty()) guard.emplace(session).Init(alias);
    }
    // Read after the guard, so the selected area is that of the alias when one was given.
    const rt::Cursor* cursor = session ? session->cursor(session->selectedArea()) : nullptr;
    const RecordEnds ends = recordends(cursor, tcCondition, CBaseForm::activeform());
    const auto enable = [this](const char* name, bool on) {
        if (ctoolbarbutton* b = button(QString::fromLatin1(name))) b->setenabled(on);
    };
    enable("cmdTop", !ends.atstart);
    enable("cmdPrior", !ends.atstart);
    enable("cmdNext", !ends.atend);
    enable("cmdBottom", !ends.atend);
    if (goApp) {
        // Each flag is written only while its button is on the bar; once cmdTop is removed, ltop
        // keeps its last value.
        if (button(QStringLiteral("cmdTop"))) goApp->ltop = ends.atstart;
        if (button(QStringLiteral("cmdBottom"))) goApp->lbottom = ends.atend;
    }
}
