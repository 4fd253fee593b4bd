#pragma once
// The letter print wizard opened the way the housing menu opens it (DoForm with the module code)
// on a copy of the sample housing database, over the tests' recording document server, and
// driven through its widgets: the letter typed into its box, Next clicked, ticks clicked in the
// record grid, the buttons of page 2 clicked.
#include "core/app/doform.h"
#include "forms/cbaseform.h"
#include "housing/letterprintform.h"
#include "housing/letters/letterfixture.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <functional>

struct LetterPrintFixture : LetterFixture {
    void SetUp() override {
        LetterFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load("LIBS\\ADMIN.VCX"));
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ProcedureFile).load("PROGS\\HINCPROG.PRG"));
        // The letter setup wizard's procedure file provides the view parameters' initial value;
        // where it is not in this build, the value it gives (an empty text) stands in.
        rt::ProcedureRegistry& r = rt::ProcedureRegistry::instance();
        if (!r.exists("comminitemptyviewparameter"))
            r.add(QString(), "comminitemptyviewparameter", [](const QList<rt::Value>&) { return rt::Value(QString()); });
        housing().cmodule = "QV";
    }

    // Rows written into a table of the database copy before the wizard opens.
    void changeTable(const char* table, const std::function<void(rt::Cursor&)>& change) {
        rt::DataSession session;
        rt::DataSession::Activation active(session);
        rt::Database& db = session.openDatabase(tree->file("DATA/TARVO.DBC"));
        std::unique_ptr<rt::Cursor> c = rt::Cursor::table(db, table);
        change(*c);
    }
    static void setField(rt::Cursor& c, const char* cid, const char* field, const QString& value) {
        for (int recNo : c.visibleRecNos())
            if (c.valueAt(recNo, c.fieldIndex("cid")).toString().trimmed() == cid) {
                c.go(recNo);
                c.setValue(field, rt::Value(value));
                return;
            }
        ADD_FAILURE() << "no row " << cid;
    }
    QString tableField(const char* table, const char* cid, const char* field) {
        QString value;
        changeTable(table, [&](rt::Cursor& c) {
            for (int recNo : c.visibleRecNos())
                if (c.valueAt(recNo, c.fieldIndex("cid")).toString().trimmed() == cid)
                    value = c.valueAt(recNo, c.fieldIndex(field)).toString().trimmed();
        });
        return value;
    }

    // Opens the wizard for the module and runs the script on it; the script may leave it, else
    // Cancel does.
    void run(const QString& module, const std::function<void(letterprintform&)>& script) {
        bool ran = false;
        QTimer::singleShot(0, qApp, [&] {
            QPointer<CBaseForm> f = CBaseForm::activeform();
            ran = true;
            auto* w = qobject_cast<letterprintform*>(f.data());
            if (!w) {
                ADD_FAILURE() << "no letter print wizard open";
                return;
            }
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "the wizard is not the active window";
            script(*w);
            if (f && f->isVisible()) w->cmdCancel->click();
        });
        DoForm("LetterPrintForm", module);
        EXPECT_TRUE(ran);
    }

    // Types the start of a letter's name into the letter box and leaves it, as the user does.
    static void chooseLetter(letterprintform& w, const char* start) {
        asearchtextbox* box = w.cntLetterPrintPage1->txtLetter;
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, start);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void next(letterprintform& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton); }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clicks the tick of a grid row (from 0).
    static void tick(letterprintform& w, int row) {
        agrid* grid = w.cntLetterPrintPage2->grdSelection;
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QStringList headers(letterprintform& w) {
        agrid* grid = w.cntLetterPrintPage2->grdSelection;
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c) out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The ticks of cFirst, in its order, as "1" and "0".
    static QString ticks(letterprintform& w) {
        const rt::Cursor* c = w.datasession().cursor("cFirst");
        QString out;
        if (!c) return "<no cFirst>";
        for (int recNo : c->visibleRecNos()) out += c->valueAt(recNo, c->fieldIndex("lselected")).toBool() ? '1' : '0';
        return out;
    }
    static QStringList column(letterprintform& w, const char* alias, const char* field) {
        const rt::Cursor* c = w.datasession().cursor(alias);
        QStringList out;
        if (!c) return {"<no " + QString(alias) + ">"};
        for (int recNo : c->visibleRecNos()) out << c->valueAt(recNo, c->fieldIndex(field)).toString().trimmed();
        return out;
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};
