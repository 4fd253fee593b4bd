// The list form's Print as the user reaches it: the toolbar's Print button (or Ctrl+P), the
// choice dialog answered with its own buttons, and then the report of the list's rows on the
// tests' print queue (the PDF it wrote, read back), in the preview window, or nowhere when the
// dialog is closed without a choice.
#include "forms/lists/bugslists.h"

#include "admin/caskuserchoice.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/clabel.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reporttextwriter.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QPushButton>
#include <QTimer>

using namespace liststest;

namespace {

// What the choice dialog showed, and the preview after it.
struct Seen {
    bool asked = false;
    QString caption, message;
    QStringList options; // the captions of the buttons shown
    bool preview = false;
    int pages = 0;
    QString previewed; // the preview's report as text
    bool stayed = false;        // the dialog was still open well after its answer
    bool previewStayed = false; // the preview's Close left it open
};

class ListPrint : public ListFormTest {
protected:
    void SetUp() override {
        // Before anything asks CUPS about printers.
        printtest::requireQueue(queue.start());
        if (IsSkipped() || HasFatalFailure()) return;
        ListFormTest::SetUp();
        // The sample saved queries become the printed list's: its default shows the open bugs.
        auto db = rt::Database::open(dir.filePath("GLFILTER.DBC"));
        for (const char* table : {"GLFilter", "GLFltUsr"})
            db->connection()
                .prepare(QStringLiteral("UPDATE %1 SET cfrmnm = 'BugsPrintedListForm'").arg(QString::fromLatin1(table)))
                ->execute();
        // As wide as a screen, so that the toolbar shows every button rather than folding the
        // last ones away.
        app->window.resize(1280, 800);
    }
    void TearDown() override {
        rt::ReportPrinter::setCurrentPrinterName(QString());
        ListFormTest::TearDown();
    }

    // Opens the list, moves off its first row and gives it the keyboard, as before a print.
    clistform* openList(const char* className) {
        clistform* f = open(className);
        if (!f) return nullptr;
        f->grdList->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Down);
        EXPECT_EQ(currentRow(f), 1);
        return f;
    }

    // Answers the choice dialog once it is up, with the button captioned `answer` (clicked with
    // the mouse), or with Esc when `answer` is empty; then closes a preview with its own Close
    // button. What both showed goes into `seen`. A dialog that stays open after its answer is
    // closed after a while, so that the test ends on what it saw.
    void answerWith(const QString& answer) {
        auto* timer = new QTimer(&app->window);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, answer, ticks] {
            if (auto* preview = shownPreview()) {
                seen.preview = true;
                seen.pages = preview->pageCount();
                seen.previewed = rt::ReportTextWriter::toText(preview->document());
                for (QPushButton* b : preview->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String("Close")) QTest::mouseClick(b, Qt::LeftButton);
                if (preview->isVisible()) {
                    seen.previewStayed = true;
                    preview->reject();
                }
                return;
            }
            auto* dialog = dynamic_cast<cAskUserChoice*>(CBaseForm::activeform());
            if (!dialog || !dialog->isVisible()) return;
            if (seen.asked) {
                if (++*ticks < 100) return;
                seen.stayed = true;
                dialog->release();
                return;
            }
            seen.asked = true;
            seen.caption = dialog->caption();
            seen.message = dialog->lblMessage->text();
            QPushButton* chosen = nullptr;
            for (cCommandButton* b : dialog->buttons) {
                if (!b->isVisibleTo(dialog)) continue;
                seen.options << b->text();
                if (b->text() == answer) chosen = b;
            }
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the choice never got the keyboard";
            if (answer.isEmpty()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (chosen) QTest::mouseClick(chosen, Qt::LeftButton);
            else dialog->release(); // no such option: the test fails on what it saw
        });
        timer->start(10);
    }
    static rt::ReportPreview* shownPreview() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<rt::ReportPreview*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
    // The toolbar's Print button, clicked as the user clicks it.
    void clickPrint(clistform* f) {
        ctoolbarbutton* b = f->toolbar() ? f->toolbar()->button("cmdPrint") : nullptr;
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The text of the queue's PDF, which then goes, so that the next job's is the next one.
    QString printedText() {
        const QString pdf = queue.waitForPdf(60);
        if (pdf.isEmpty()) return QStringLiteral("<nothing printed> ") + queue.diagnosis();
        QString error;
        const QString text = testpdf::pdfText(pdf, &error);
        QFile::remove(pdf);
        return text.isEmpty() ? error : text;
    }

    printtest::CupsQueue queue;
    Seen seen;
};

// The rows of the sample bugs as the report prints them: key, project and section.
struct Bug {
    const char* key;
    const char* project;
    const char* section;
};
const Bug kBugs[] = {{"000001", "Velkar", "Belt use wizard"},
                     {"000002", "Velkar", "Crash cost report"},
                     {"000003", "Zovave Daz", "Helmet use wizard"},
                     {"000004", "Drumsey", "Settings"},
                     {"000005", "Drumsey", "Lives-saved chart"}};

QString line(const Bug& b) {
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(b.key), QString::fromLatin1(b.project),
                                          QString::fromLatin1(b.section));
}

// The report holds the listed bugs, in the list's order, and no other.
void expectListed(const QString& text, const QStringList& listed) {
    int at = -1;
    for (const Bug& b : kBugs) {
        const int found = text.indexOf(line(b));
        if (!listed.contains(QString::fromLatin1(b.key))) {
            EXPECT_EQ(found, -1) << b.key << " is not listed but was in: " << text.toStdString();
            continue;
        }
        EXPECT_NE(found, -1) << line(b).toStdString() << " not in: " << text.toStdString();
    }
    for (const QString& key : listed) {
        const int found = text.indexOf(key + QLatin1Char(' '));
        EXPECT_GT(found, at) << key.toStdString() << " out of the list's order in: " << text.toStdString();
        at = found;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Bugs: %1").arg(listed.size()))) << text.toStdString();
}

} // namespace

TEST_F(ListPrint, PrintGivesTheListsRowsOnThePrinter) {
    const struct {
        const char* form;
        QStringList listed; // the keys the list shows, in its order
    } cases[] = {
        {"BugsPrintedPlainListForm", {"000001", "000002", "000003", "000004", "000005"}},
        // The user's default query: the open bugs, newest first.
        {"BugsPrintedListForm", {"000005", "000003", "000002"}},
    };
    int jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        seen = Seen();
        clistform* f = openList(c.form);
        ASSERT_TRUE(f);
        answerWith("Print");
        clickPrint(f);
        EXPECT_TRUE(seen.asked);
        EXPECT_EQ(seen.caption, f->caption());
        EXPECT_EQ(seen.message, "Report Option");
        EXPECT_EQ(seen.options, (QStringList{"Print", "Preview"}));
        EXPECT_FALSE(seen.preview);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
        EXPECT_EQ(queue.jobCount(), ++jobs);
        // The list is on its first row afterwards, and the choice is put back.
        EXPECT_EQ(currentRow(f), 0);
        EXPECT_EQ(currentKey(f), c.listed.first());
        EXPECT_EQ(goApp->uparameter1.toInt(), 0);
        const QString text = printedText();
        EXPECT_TRUE(text.contains("Bugs Listed")) << text.toStdString();
        expectListed(text, c.listed);
        closeAll();
    }
}

TEST_F(ListPrint, PreviewByTheKeyShowsTheReportAndPrintsNothing) {
    clistform* f = openList("BugsPrintedListForm");
    ASSERT_TRUE(f);
    answerWith("Preview");
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.options, (QStringList{"Print", "Preview"}));
    ASSERT_TRUE(seen.preview);
    EXPECT_EQ(seen.pages, 1);
    EXPECT_TRUE(seen.previewed.contains("Bugs Listed")) << seen.previewed.toStdString();
    expectListed(seen.previewed.simplified(), {"000005", "000003", "000002"});
    EXPECT_FALSE(seen.previewStayed);
    EXPECT_EQ(queue.jobCount(), 0);
    EXPECT_EQ(currentRow(f), 0);
    EXPECT_EQ(goApp->uparameter1.toInt(), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
}

TEST_F(ListPrint, TheChoiceClosedWithoutAnAnswerPrintsNothing) {
    clistform* f = openList("BugsPrintedPlainListForm");
    ASSERT_TRUE(f);
    answerWith(QString()); // Esc
    clickPrint(f);
    EXPECT_TRUE(seen.asked);
    EXPECT_FALSE(seen.stayed) << "Esc left the choice open";
    EXPECT_EQ(dynamic_cast<cAskUserChoice*>(CBaseForm::activeform()), nullptr);
    EXPECT_EQ(CBaseForm::activeform(), f);
    EXPECT_FALSE(seen.preview);
    EXPECT_EQ(queue.jobCount(), 0);
    EXPECT_EQ(goApp->uparameter1.toInt(), 0);
    // The list is on its first row either way.
    EXPECT_EQ(currentRow(f), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
}
