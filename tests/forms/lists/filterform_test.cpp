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
    // Saving under an existing name (in other letters) overwrites that query.
    filterWith(f, [&](cSetFilterEntryForm* d) {
        EXPECT_EQ(d->cboQuery->currentText(), "velkar by section");
        condition(d, "cntProject", "=", "Zovave Daz");
        press(d->txtSaveAs);
        QTest::keyClicks(d->txtSaveAs, "VELKAR BY SECTION");
        d->txtSaveAs->storeValue();
        press(d->cmdAction);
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
        press(d->cmdAction);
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
