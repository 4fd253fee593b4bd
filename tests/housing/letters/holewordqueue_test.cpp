// The engine's services for the letter commands over the recording document server: the preview
// merge and its copy's stem, user prompts, print-queue records, reopening a queued letter, the
// form merge with its field-count check and clean-up, closing a caller's data file, sample data.
#include "letterfixture.h"

#include "platform/object/classregistry.h"
#include "platform/ui/form.h"

namespace {

using rt::FieldInfo;
using rt::Type;
using rt::Value;

// The prompt form of the housing product, as the tests see it opened.
QStringList& promptsShown() {
    // One list serves the whole process, because the product creates the prompt forms itself and
    // the tests hold no pointer to them. SetUp empties it, or one test would count another's
    // prompts.
    static QStringList shown;
    return shown;
}
// showForm does nothing, so a prompt neither waits for input nor blocks the test; the opening
// parameter is the trace it leaves.
class PromptForm : public QObject, public rt::ui::Form {
public:
    // An opening without a parameter is recorded as an empty string, so it still shows up in the
    // count.
    bool initForm(const std::optional<QVariant>& parameter) override {
        promptsShown() << parameter.value_or(QVariant()).toString();
        return true;
    }
    void showForm() override {}
    // The registration below hands out heap objects. Deletion is put off to the event loop, so a
    // caller still inside the form can return first.
    void releaseForm() override { deleteLater(); }
};
const rt::ClassRegistration regPrompt("", "aPromptForm", "form", [] { return new PromptForm; });

struct Queue : LetterFixture {
    // The base set-up comes first, as it prepares the session and clears the field lists. v_print
    // starts without rows, so its record count later shows just what the engine added.
    void SetUp() override {
        LetterFixture::SetUp();
        promptsShown().clear();
        openSource("v_case", {{"cfileno", Type::Character, 10}}, {{Value::character("CASE-0042", 10)}});
        openSource("v_print",
                   {{"cid", Type::Character, 6}, {"cfileno", Type::Character, 10}, {"cmastlett", Type::Character, 8},
                    {"cltrfile", Type::Character, 120}, {"ncopies", Type::Numeric, 3}, {"cmacro", Type::Character, 30},
                    {"lprinted", Type::Logical}, {"lcopydisk", Type::Logical}, {"cvar1", Type::Character, 30}},
                   {});
        // The value 512.5 carries two decimals and the name is padded to 30 characters; the merge
        // file is expected to show 512.50 and the name without its padding.
        openSource("v_tenant", {{"tenantname", Type::Character, 30}, {"nrent", Type::Numeric, 8, 2}},
                   {{Value::character("Maria Alvarez", 30), Value(512.5, 2)}});
    }
};

// The row's values are followed through the word processor calls, the header and data files and
// the finished document.
TEST_F(Queue, APreviewMergesTheCurrentRowIntoACopyNamedAfterTheQueueFile) {
    goApp->aDataFields = {"tenantname", "nrent"};
    writeLetter(master("LEASE001.docx"), {"tenantname", "nrent"}, {"Dear {<tenant>} tenant"});
    holeword& e = engine();
    e.ndatasession = &rt::DataSession::current();
    // The stem is what stands between the last separator, of either kind, and the extension.
    // C:\QUEUE\ABCDEFGH.DOC gives ABCDEFGH.docx, so the old extension is dropped, and a bare
    // K1.docx needs no folder.
    const struct {
        const char* queueFile;
        const char* stem;
    } cases[] = {{"C:\\QUEUE\\ABCDEFGH.DOC", "ABCDEFGH"}, {"/srv/queue/LETTER12.docx", "LETTER12"}, {"K1.docx", "K1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queueFile);
        word->calls.clear();
        // Selected again in every round, so that no round depends on the work area the one before
        // it left current.
        rt::DataSession::current().select("v_tenant");
        e.viewbeforeprint("LEASE001", true, true, false, QString::fromLatin1(c.queueFile));
        const QString stem = QString::fromLatin1(c.stem);
        EXPECT_EQ(e.cfilename, stem + ".docx");
        // The master is saved under the new name before anything changes it, so the master itself
        // stays as it was. Separator 9 is the tab. Records 1-1 leaves out the blank row that ends
        // the data file, and the second saveAs puts the merged text over the working copy.
        EXPECT_EQ(word->calls, (QStringList{"open " + master("LEASE001.docx"), "saveAs " + printed(stem + ".docx"),
                                            "fieldCodes", "removePrompts",
                                            "merge " + printed(stem + ".HED") + " " + printed(stem + ".DTA") +
                                                " sep=9 records=1-1 blanks=keep",
                                            "saveAs " + printed(stem + ".docx")}));
        EXPECT_EQ(readBytes(printed(stem + ".HED")), QByteArray("tenantname\tnrent\r\n \t\r\n"));
        EXPECT_EQ(readBytes(printed(stem + ".DTA")), QByteArray("Maria Alvarez\t512.50\r\n \t\r\n"));
        EXPECT_TRUE(FakeDocumentServer::readDocument(printed(stem + ".docx")).join('\n').contains("tenantname=Maria Alvarez"));
    }
}

// The two names that begin with v_print__ are the ones asked for; tenantname sits between them and
// is filled from data. Both prompts share one form.
TEST_F(Queue, UserPromptsAndThePrintQueueRecord) {
    goApp->aDataFields = {"v_print__mpara1", "tenantname", "v_print__cvar2"};
    writeLetter(master("PROMPT01.docx"), {"v_print__mpara1", "tenantname", "v_print__cvar2"});
    holeword& e = engine();
    e.viewbeforeprint("PROMPT01", true, false, true);
    e.calluserprompts("Rent Letter");
    EXPECT_EQ(e.auserprompts, (QStringList{"v_print__mpara1", "v_print__cvar2"}));
    EXPECT_EQ(e.nnoofuserprompts, 2);
    EXPECT_EQ(promptsShown(), QStringList{"Enter user variables for : Rent Letter"});
    // This reference is used through the rest of the test, so v_print must stay open. Its row is
    // there before generateprintqueues runs, which fills the current row instead of adding one.
    rt::Cursor& queue = *rt::DataSession::current().cursor("v_print");
    EXPECT_EQ(queue.recCount(), 1);

    e.generateprintqueues("PROMPT01", "", true, false);
    EXPECT_EQ(queue.value("cfileno").toString().trimmed(), "CASE-0042");
    EXPECT_EQ(queue.value("cmastlett").toString().trimmed(), "PROMPT01");
    EXPECT_EQ(queue.value("cltrfile").toString().trimmed(), "PRNLETT\\" + e.cfilename);
    EXPECT_EQ(queue.value("ncopies").toInt(), 1);
    EXPECT_FALSE(queue.value("lprinted").toBool());
    EXPECT_TRUE(queue.value("lcopydisk").toBool());
    // The same row is written again: with a macro name and a false third argument it now counts as
    // printed, where the first call left lprinted false.
    e.generateprintqueues("PROMPT01", "PrintTwice", false, false);
    EXPECT_TRUE(queue.value("lprinted").toBool());

    // A letter without prompt fields adds its queue row and asks nothing.
    goApp->aDataFields = {"tenantname"};
    writeLetter(master("PLAIN001.docx"), {"tenantname"});
    e.viewbeforeprint("PLAIN001", true, false, true);
    e.calluserprompts("Plain Letter");
    // With nothing to ask, the list holds the single entry Z and is not empty, so its size alone
    // does not tell whether there are prompts.
    EXPECT_EQ(e.auserprompts, QStringList{"Z"});
    EXPECT_EQ(promptsShown().size(), 1);
    EXPECT_EQ(queue.recCount(), 2);
}

// A blank name is refused silently, a named file that is missing with a message. The queue stores
// a relative path with a backslash, which must resolve to the file in PRNLETT.
TEST_F(Queue, AQueuedLetterIsReopenedAndClosed) {
    holeword& e = engine();
    word->calls.clear();
    EXPECT_FALSE(e.openprintqueuefile("   "));
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_FALSE(e.openprintqueuefile("PRNLETT\\GONE0001.docx"));
    EXPECT_EQ(ui.messageBox.last().text, "File not found.");
    FakeDocumentServer::writeDocument(printed("DONE0001.docx"), {"a letter"});
    EXPECT_TRUE(e.openprintqueuefile("PRNLETT\\DONE0001.docx"));
    // Closing with 2 leaves no saveAs among the calls; closing without an argument, further down,
    // saves the letter under its own path.
    e.closefile(2);
    EXPECT_EQ(word->calls, QStringList{"open " + printed("DONE0001.docx")});
    EXPECT_TRUE(e.openprintqueuefile("PRNLETT\\DONE0001.docx"));
    e.closefile();
    EXPECT_EQ(word->calls.last(), "saveAs " + printed("DONE0001.docx"));
}

TEST_F(Queue, AFormMergeChecksTheFieldCountAndCleansUpEitherWay) {
    FakeDocumentServer::writeDocument(master("FORM0001.docx"), {"FIELD  MERGEFIELD a ", "a form"});
    QFile header(master("FORM0001.HED"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("a;b;c;d;e\r\n");
    header.close();
    holeword& e = engine();
    // The file is written afresh for every merge, since a merge that gets as far as the field
    // count removes it. Leaving the lambda closes it, so its bytes are on disk before the engine
    // reads them.
    const auto dataFile = [&] {
        QFile data(printed("CALLER01.DTA"));
        EXPECT_TRUE(data.open(QIODevice::WriteOnly));
        data.write("1;2;3;4;5\r\n6;7;8;9;10\r\n");
        return printed("CALLER01.DTA");
    };
    // Taken before the caller's data file exists, so an equal listing later shows that this file
    // has gone as well as the engine's own.
    const QStringList printBefore = filesIn("PRNLETT");
    word->calls.clear();
    // Six fields are announced but the header names five, so nothing is merged or printed. The
    // result is still true: callers can't take it as proof of a printout.
    EXPECT_TRUE(e.mergeprintform(dataFile(), "FORM0001.docx", "FORM0001.HED", 6, ";", 2));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Mismatch in Merge Field Count of Data and Header File! Can not print document");
    EXPECT_TRUE(word->callsNamed("merge").isEmpty());
    EXPECT_TRUE(word->callsNamed("print").isEmpty());
    EXPECT_EQ(filesIn("PRNLETT"), printBefore);

    EXPECT_TRUE(e.mergeprintform(dataFile(), "FORM0001.docx", "FORM0001.HED", 5, ";", 2));
    ASSERT_EQ(word->callsNamed("merge").size(), 1);
    // 59 is the character code of the semicolon, and the closing 2 of the call becomes the last
    // record.
    EXPECT_TRUE(word->callsNamed("merge")[0].endsWith(" sep=59 records=1-2 blanks=drop"));
    EXPECT_EQ(word->callsNamed("print"), QStringList{"print (merged) copies=1"});
    EXPECT_EQ(word->printedTexts.last(), "a=1 | b=2 | c=3 | d=4 | e=5\na=6 | b=7 | c=8 | d=9 | e=10");
    EXPECT_EQ(filesIn("PRNLETT"), printBefore);

    // A form document that is missing: its note, and the caller's data file stays.
    EXPECT_FALSE(e.mergeprintform(dataFile(), "NOFORM01.docx", "FORM0001.HED", 5, ";", 2));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "File not found MASTLETT\\NOFORM01.docx");
    // When the form can't be found the file still belongs to the caller, who may try again.
    EXPECT_TRUE(QFile::exists(printed("CALLER01.DTA")));
}

// The blank row has one space and separator fewer than there are fields: 4 fields give three
// pairs, 1 field gives an empty line. The row goes after what the caller has written, and the file
// comes back closed.
TEST_F(Queue, ClosingACallersDataFileWritesItsBlankRow) {
    holeword& e = engine();
    const struct {
        int fields;
        const char* closing;
    } cases[] = {{1, "\r\n"}, {2, " ;\r\n"}, {4, " ; ; ;\r\n"}};
    for (const auto& c : cases) {
        QFile f(printed("CALLER02.DTA"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("x\r\n");
        EXPECT_TRUE(e.createdatafile(f, c.fields, ";"));
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(readBytes(printed("CALLER02.DTA")), QByteArray("x\r\n") + c.closing);
    }
    // This file was not opened, so the row can't be written and the call reports failure.
    QFile closed(printed("CALLER02.DTA"));
    EXPECT_FALSE(e.createdatafile(closed, 3, ";"));
    EXPECT_EQ(ui.messageBox.last().text, "CreateDataFile - Error in writing to data file.");
    EXPECT_EQ(ui.messageBox.last().style, 0);
}

TEST_F(Queue, TheFamilyReportsSampleData) {
    goApp->aDataFields = {"a", "b"};
    writeLetter(master("F50058.docx"), {"a", "b"});
    holeword& e = engine();
    ASSERT_TRUE(e.openfile("F50058", true, "F50058"));
    ASSERT_TRUE(e.createheaderdatafiles50058("SAMPLE01"));
    EXPECT_EQ(e.ntotdatarec, 2);
    EXPECT_EQ(readBytes(printed("SAMPLE01.HED")), QByteArray("a\tb\r\n \t\r\n"));
    // Both data lines are this fixed text and owe nothing to an open cursor. The count of 2 leaves
    // out the closing blank row.
    const QByteArray line = "Jane Q Sample\t111-11-1111\t11/11/97\tMy Agency\tMD\tHAXXXXXXX\tCE\tPA\tHAYYYYYYY\r\n";
    EXPECT_EQ(readBytes(printed("SAMPLE01.DTA")), line + line + " \t\r\n");
}

} // namespace
