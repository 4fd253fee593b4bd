// Opening a list form on a 100,000-row table and paging to its end (the grid on its last row, the
// record pointer with it), against a bare QTableView over QSqlQueryModel on the same table that
// fetches every row and shows the last one. Both windows are shown offscreen and painted.
#include "benchratio.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "forms/clistform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QKeyEvent>

namespace {

// Shared by both benchmarks: main fills the path before either runs, and the directory, being
// global, keeps the database on disk until the program ends.
QTemporaryDir dir;
QString file;

// Showing a widget leaves work in the event queue, so the events are processed first; repaint then
// paints at once instead of queueing an update, which keeps the painting inside the timed
// iteration.
void settle(QWidget* w) {
    w->show();
    QCoreApplication::processEvents();
    w->repaint();
}

void BareQtTableView(benchmark::State& state) {
    // The benchmark library may call this function several times, so a connection already
    // registered under the name is taken up again. Passing false stops database() from opening it
    // before the file name is set. Connecting happens outside the loop and is not timed.
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("bench"))
                          ? QSqlDatabase::database(QStringLiteral("bench"), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(file);
    db.open();
    for (auto _ : state) {
        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT cid, cname, cstate, nage, dborn FROM person ORDER BY cid"), db);
        QTableView view;
        view.resize(600, 400);
        view.setModel(&model);
        settle(&view);
        while (model.canFetchMore()) model.fetchMore();
        // rowCount() covers only the rows fetched so far, so the last index is right only once the
        // loop above has drained the query.
        view.setCurrentIndex(model.index(model.rowCount() - 1, 0));
        view.scrollToBottom();
        view.repaint();
        if (view.currentIndex().row() != benchratio::kRows - 1) state.SkipWithError("not on the last row");
    }
    db.close();
    // The handle has to be let go before removeDatabase, which otherwise warns that the connection
    // is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(BareQtTableView)->Unit(benchmark::kMillisecond);

void ListForm(benchmark::State& state) {
    for (auto _ : state) {
        auto* form = new clistform;
        form->resize(600, 400);
        form->datasession().openDatabase(file);
        // The view is opened under the alias that the grid's RecordSource and the columns'
        // ControlSource refer to below.
        form->datasession().open(rt::Cursor::view(*form->datasession().database(QFileInfo(file).completeBaseName()),
                                                  QStringLiteral("lv_person")),
                                 QStringLiteral("people"));
        form->grdList->RecordSource = QStringLiteral("people");
        form->grdList->setColumnCount(5);
        const char* const fields[] = {"cid", "cname", "cstate", "nage", "dborn"};
        for (int k = 1; k <= 5; ++k) {
            // Columns count from 1 and the array from 0, so column 1 gets people.cid.
            form->grdList->column(k)->ControlSource = QStringLiteral("people.") + QString::fromLatin1(fields[k - 1]);
            form->grdList->column(k)->Caption = QString::fromLatin1(fields[k - 1]);
        }
        form->initForm(std::nullopt);
        settle(form);
        form->grdList->setFocus(Qt::OtherFocusReason);
        // Ctrl+End, as the user pages to the end.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        // sendEvent delivers synchronously, so the key has been handled before the repaint and the
        // check; it takes no ownership, so the event can live on the stack.
        QCoreApplication::sendEvent(form->grdList, &press);
        form->repaint();
        // Record numbers count from 1 and view rows from 0: with 100,000 rows the pointer must be
        // at 100,000 and the grid at 99,999.
        if (form->grdList->recordcursor()->recNo() != benchratio::kRows ||
            form->grdList->currentIndex().row() != benchratio::kRows - 1)
            state.SkipWithError("not on the last row");
        form->release();
        // processEvents does not by itself carry out deferred deletions here, so they are sent
        // explicitly, inside the timed iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(ListForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    file = benchratio::makeDatabase(dir);
    for (const char* lib : {"libs\\ccontrls.vcx", "libs\\forms.vcx", "libs\\controls.vcx"})
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QString::fromLatin1(lib));
    // The two names must match the functions registered with BENCHMARK.
    return benchratio::runAndCompare(argc, argv, "ListForm", "BareQtTableView", 1.0);
}
