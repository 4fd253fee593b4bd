// The filtered bug list and its filter set-up form, through the real dialog: the default query
// shown in it, two conditions and an order applied to the list, a query saved under a name and
// made the default, so that the next opening of the list applies it; ALL and Cancel.
#include "forms/lists/bugslists.h"

#include "admin/cfiltercontainer.h"
#include "admin/csetfilterentryform.h"
#include "admin/ctextboxfiltercontainer.h"
#include "admin/cfiltervaluecontrols.h"
#include "controls/housingcontrols.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/ui/messageboxstyle.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <functional>

using namespace liststest;

namespace {

// The texts of a list's items, in order.
QStringList itemsof(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

class FilterForm : public ListFormTest {
protected:
    QStringList keys(clistform* f) {
        QStringList out;
        rt::Cursor* c = f->grdList->recordcursor();
        for (int recNo : c->visibleRecNos()) out << c->valueAt(recNo, c->fieldIndex("cid")).toString().trimmed();
        return out;
    }
    // Clicks the list's Filter button; the script works the dialog while it is open, and the
    // dialog is cancelled should the script leave it open.
    void filterWith(clistform* f, const std::function<void(cSetFilterEntryForm*)>& script) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<cSetFilterEntryForm*>(CBaseForm::activeform());
            ran = dialog != nullptr;
            if (!dialog) return;
            script(dialog);
            if (!dialog->isreleased()) dialog->cancelclick();
        });
        click(f, "cmdFilter");
        EXPECT_TRUE(ran) << "the filter set-up form did not open";
    }
    static cfiltercontainer* row(cSetFilterEntryForm* d, const char* name) {
        return d->cntFilter->container(QString::fromLatin1(name));
    }
    // The user picks an operator in a row's list and types the value.
    static void condition(cSetFilterEntryForm* d, const char* name, const char* op, const QString& value) {
        cfiltercontainer* r = row(d, name);
        r->cboOperator->setCurrentIndex(r->cboOperator->findText(QString::fromLatin1(op)));
        if (auto* box = qobject_cast<cfiltertextbox*>(r->valuecontrol(r->cobjectname1))) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            QTest::keyClicks(box, value);
            box->storeValue();
        }
    }
    static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static QListWidgetItem* item(QListWidget* list, const char* text) {
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    QString storedFilter(const char* name) {
        auto db = rt::Database::open(dir.filePath("GLFILTER.DBC"));
        auto st = db->connection().prepare("SELECT mfilter, cquerynm FROM GLFilter ORDER BY rowid");
        while (st->next())
            if (st->value(1, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed() == QString::fromLatin1(name))
                return st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString();
        return QStringLiteral("<none>");
    }
    QStringList savedQueries() {
        auto db = rt::Database::open(dir.filePath("GLFILTER.DBC"));
        auto st = db->connection().prepare("SELECT cquerynm FROM GLFilter ORDER BY rowid");
        QStringList out;
        while (st->next()) out << st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed();
        return out;
    }
};

} // namespace

TEST_F(FilterForm, TwoConditionsAndAnOrderFilterTheList) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    ASSERT_EQ(keys(f), (QStringList{"000005", "000003", "000002"})); // the default: open bugs
    filterWith(f, [&](cSetFilterEntryForm* d) {
        EXPECT_EQ(d->caption(), "Filters For : " + f->caption() + " User : ");
        EXPECT_EQ(d->cboQuery->currentText(), "Open bugs"); // the user's default
        EXPECT_EQ(row(d, "cntSolved")->chosenoperator(), "=");
        EXPECT_EQ(itemsof(d->cntOrder->lstSelected), QStringList{"Date"});
        EXPECT_TRUE(d->cntOrder->isdescending(0));
        // Every bug of Drumsey whose section begins with S or L, newest first.
        row(d, "cntSolved")->cboOperator->setCurrentIndex(0); // ALL
        condition(d, "cntProject", "=", "Drumsey");
        condition(d, "cntSection", "<", "T");
        press(d->cmdFilter);
    });
    EXPECT_FALSE(app->app.lcanceled);
    EXPECT_EQ(f->cfilterstring, "( BUGS.PROJECT = 'Drumsey' ) AND ( BUGS.SECTION < 'T' )");
    EXPECT_EQ(f->corderstring, "BUGS.bugdate DESC");
    EXPECT_EQ(keys(f), (QStringList{"000005", "000004"}));
    EXPECT_TRUE(app->app.cFilterString.isEmpty()); // taken by the list
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(FilterForm, AQuerySavedUnderANameAndMadeTheDefaultIsAppliedAtTheNextOpening) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    filterWith(f, [&](cSetFilterEntryForm* d) {
        row(d, "cntSolved")->cboOperator->setCurrentIndex(0);
        condition(d, "cntProject", "=", "Velkar");
        // The order by section, ascending, in place of the date.
        press(d->cntOrder->cmdRemoveAll);
        item(d->cntOrder->lstSource, "Section")->setSelected(true);
        press(d->cntOrder->cmdAdd);
        press(d->txtSaveAs);
        QTest::keyClicks(d->txtSaveAs, "  velkar by section ");
        d->txtSaveAs->storeValue();
        press(d->cmdAction); // Save As
        EXPECT_EQ(d->cboQuery->currentText(), "velkar by section");
        EXPECT_TRUE(d->txtSaveAs->text().trimmed().isEmpty());
        press(d->chkSetAsDefault);
        EXPECT_TRUE(d->chkSetAsDefault->value().toBool());
        EXPECT_FALSE(d->chkSetAsDefault->isEnabled());
        press(d->cmdFilter);
    });
    EXPECT_EQ(keys(f), (QStringList{"000001", "000002"}));
    EXPECT_EQ(savedQueries(), (QStringList{"Open bugs", "Velkar bugs", "velkar by section"}));
    closeAll();
    // The next opening applies the user's new default.
    f = open("BugsListForm");
    ASSERT_TRUE(f);
    EXPECT_EQ(keys(f), (QStringList{"000001", "000002"}));
    // Saving under an existing name (in other letters) replaces that query once the user agrees.
    filterWith(f, [&](cSetFilterEntryForm* d) {
        EXPECT_EQ(d->cboQuery->currentText(), "velkar by section");
        condition(d, "cntProject", "=", "Zovave Daz");
        press(d->txtSaveAs);
        QTest::keyClicks(d->txtSaveAs, "VELKAR BY SECTION");
        d->txtSaveAs->storeValue();
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        press(d->cmdAction);
        EXPECT_EQ(ui.messageBox.last().text,
                  "A query named \"velkar by section\" already exists. Do you want to replace it?");
        press(d->cmdFilter);
    });
    EXPECT_EQ(savedQueries(), (QStringList{"Open bugs", "Velkar bugs", "velkar by section"}));
    EXPECT_EQ(keys(f), QStringList{"000003"});
}

TEST_F(FilterForm, AllKeepsOnlyTheOrderAndCancelChangesNothing) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    filterWith(f, [&](cSetFilterEntryForm* d) {
        condition(d, "cntProject", "=", "Velkar");
        press(d->cmdCancel);
    });
    EXPECT_TRUE(app->app.lcanceled);
    EXPECT_TRUE(app->app.cFilterString.isEmpty());
    EXPECT_EQ(keys(f), (QStringList{"000005", "000003", "000002"}));
    filterWith(f, [&](cSetFilterEntryForm* d) { press(d->cmdALL); });
    EXPECT_FALSE(app->app.lcanceled);
    EXPECT_EQ(keys(f), (QStringList{"000005", "000004", "000003", "000002", "000001"})); // by date, newest first
    // Without a name, Save As says so and stores nothing.
    filterWith(f, [&](cSetFilterEntryForm* d) {
        press(d->cmdAction);
        EXPECT_EQ(ui.messageBox.last().text, "Please specify new query name.");
        press(d->cmdCancel);
    });
    EXPECT_EQ(savedQueries().size(), 2);
}

TEST_F(FilterForm, DeletingTheLastQueryClearsTheRowsAndTheOrder) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    filterWith(f, [&](cSetFilterEntryForm* d) {
        d->cboQuery->setCurrentIndex(1);
        emit d->cboQuery->activated(1); // the user picks "Velkar bugs"
        EXPECT_EQ(row(d, "cntProject")->chosenoperator(), "=");
        press(d->opgSave->button(3));
        EXPECT_EQ(d->cmdAction->text(), "Delete");
        EXPECT_FALSE(d->txtSaveAs->isEnabled());
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        press(d->cmdAction);
        EXPECT_EQ(ui.messageBox.last().text, "Do you want to delete the query \"Velkar bugs\"?");
        // The deleted query was the last: nothing is current, the rows are ALL, the order none.
        EXPECT_EQ(row(d, "cntProject")->chosenoperator(), "ALL");
        EXPECT_TRUE(itemsof(d->cntOrder->lstSelected).isEmpty());
        EXPECT_FALSE(d->opgSave->button(2)->isEnabled());
        EXPECT_EQ(d->opgSave->value().toInt(), 1);
        EXPECT_FALSE(d->chkSetAsDefault->isEnabled());
        press(d->cmdCancel);
    });
    EXPECT_EQ(savedQueries(), QStringList{"Open bugs"});
}

TEST_F(FilterForm, ReplacingOrDeletingAQueryAsksFirstAndNoKeepsIt) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    const QString before = storedFilter("Velkar bugs");
    filterWith(f, [&](cSetFilterEntryForm* d) {
        condition(d, "cntProject", "=", "Zovave Daz");
        press(d->txtSaveAs);
        QTest::keyClicks(d->txtSaveAs, " velkar BUGS");
        d->txtSaveAs->storeValue();
        press(d->cmdAction); // Save As; Enter takes the default answer, No
        ASSERT_EQ(ui.messageBox.shown().size(), 1);
        EXPECT_EQ(ui.messageBox.last().text, "A query named \"Velkar bugs\" already exists. Do you want to replace it?");
        EXPECT_EQ(ui.messageBox.last().style, 4 + 32 + 256);
        EXPECT_EQ(ui.messageBox.last().answer, rt::ui::answer::No);
        EXPECT_EQ(d->txtSaveAs->text().trimmed(), "velkar BUGS"); // the name is kept to change
        // Delete the user's default "Open bugs": asked, and No keeps it.
        EXPECT_EQ(d->cboQuery->currentText(), "Open bugs");
        press(d->opgSave->button(3));
        ui.messageBox.queueAnswer(rt::ui::answer::No);
        press(d->cmdAction);
        EXPECT_EQ(ui.messageBox.last().text, "Do you want to delete the query \"Open bugs\"?");
        EXPECT_EQ(d->cboQuery->currentText(), "Open bugs");
        EXPECT_EQ(d->cboQuery->count(), 2);
        press(d->cmdCancel);
    });
    EXPECT_EQ(savedQueries(), (QStringList{"Open bugs", "Velkar bugs"}));
    EXPECT_EQ(storedFilter("Velkar bugs"), before);
}

TEST_F(FilterForm, AQueryThatCannotBeStoredIsReportedAndNotListed) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    {
        // The saved-query table refuses every change, as a full disk or a locked file would.
        auto db = rt::Database::open(dir.filePath("GLFILTER.DBC"));
        for (const char* table : {"GLFilter", "GLFltUsr"})
            for (const char* what : {"INSERT", "UPDATE", "DELETE"})
                db->connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                                                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")
                                             .arg(QString::fromLatin1(table), QString::fromLatin1(what)));
    }
    const QString before = storedFilter("Open bugs");
    filterWith(f, [&](cSetFilterEntryForm* d) {
        condition(d, "cntProject", "=", "Velkar");
        // Save As a new name.
        press(d->txtSaveAs);
        QTest::keyClicks(d->txtSaveAs, "velkar only");
        d->txtSaveAs->storeValue();
        press(d->cmdAction);
        EXPECT_TRUE(ui.messageBox.last().text.startsWith("The query \"velkar only\" could not be saved."))
            << ui.messageBox.last().text.toStdString();
        EXPECT_EQ(d->cboQuery->findText("velkar only"), -1);
        EXPECT_EQ(d->cboQuery->count(), 2);
        EXPECT_EQ(d->txtSaveAs->text().trimmed(), "velkar only");
        EXPECT_EQ(row(d, "cntProject")->chosenoperator(), "="); // the conditions stay as set
        // Save over the current query, then Delete it.
        d->cboQuery->setCurrentIndex(0);
        emit d->cboQuery->activated(0);
        condition(d, "cntProject", "=", "Velkar");
        press(d->opgSave->button(2));
        ui.messageBox.forget();
        press(d->cmdAction);
        EXPECT_TRUE(ui.messageBox.last().text.startsWith("The query \"Open bugs\" could not be saved."));
        press(d->opgSave->button(3));
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        press(d->cmdAction);
        EXPECT_TRUE(ui.messageBox.last().text.startsWith("The query \"Open bugs\" could not be saved."));
        EXPECT_EQ(d->cboQuery->currentText(), "Open bugs");
        EXPECT_EQ(d->cboQuery->count(), 2);
        // Another query made the default.
        d->cboQuery->setCurrentIndex(1);
        emit d->cboQuery->activated(1);
        press(d->chkSetAsDefault);
        EXPECT_EQ(ui.messageBox.last().text.section('\n', 0, 0), "The query \"Velkar bugs\" could not be made your default.");
        EXPECT_FALSE(d->chkSetAsDefault->value().toBool());
        condition(d, "cntProject", "=", "Velkar");
        press(d->cmdFilter);
    });
    EXPECT_TRUE(f->cfilterstring.contains("( BUGS.PROJECT = 'Velkar' )")) << f->cfilterstring.toStdString();
    EXPECT_EQ(savedQueries(), (QStringList{"Open bugs", "Velkar bugs"}));
    EXPECT_EQ(storedFilter("Open bugs"), before);
    closeAll();
    f = open("BugsListForm"); // the default is still "Open bugs"
    ASSERT_TRUE(f);
    EXPECT_EQ(keys(f), (QStringList{"000005", "000003", "000002"}));
}

TEST_F(FilterForm, ANavigationListsFilterHidesTheSavedQueriesAndNamesFieldsWithoutAlias) {
    app->app.cFilterString = "( PROJECT = 'Drumsey' )";
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    filterWith(f, [&](cSetFilterEntryForm* d) {
        EXPECT_TRUE(d->lnavigationfilter);
        EXPECT_FALSE(d->cboQuery->isVisible());
        EXPECT_FALSE(d->chkSetAsDefault->isVisible());
        EXPECT_EQ(row(d, "cntProject")->chosenoperator(), "ALL"); // no saved query loaded
        cfiltercontainer* solved = row(d, "cntSolved");
        solved->cboOperator->setCurrentIndex(solved->cboOperator->findText("="));
        static_cast<ccheckboxfiltercontainer*>(solved)->chkValue1->setValue(rt::Value(true));
        press(d->cmdFilter);
    });
    EXPECT_EQ(f->cfilterstring, "( SOLVED = .T. )");
    EXPECT_EQ(keys(f), QStringList{"000004"});
}

// A filter set-up the rights refuse chose nothing: the list keeps the filter it had.
TEST_F(FilterForm, ARefusedFilterSetUpLeavesTheListAsItWas) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    filterWith(f, [&](cSetFilterEntryForm* d) { press(d->cmdALL); });
    ASSERT_FALSE(app->app.lcanceled);
    const QStringList all{"000005", "000004", "000003", "000002", "000001"};
    ASSERT_EQ(keys(f), all);
    const QString filter = f->cfilterstring, order = f->corderstring;
    app->app.lmasteruser = false;
    app->app.aForms = {{"CSETFILTERENTRYFORM", false}};
    ui.messageBox.forget();
    click(f, "cmdFilter");
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    EXPECT_EQ(keys(f), all);
    EXPECT_EQ(f->cfilterstring, filter);
    EXPECT_EQ(f->corderstring, order);
}
