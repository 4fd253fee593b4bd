// The mail-merge engine over the recording document server: its folders, the merge print's calls
// and files byte for byte, the clean-up, master-letter authoring and its messages.
#include "letterfixture.h"

#include "platform/object/procedureregistry.h"
#include "platform/ui/menusystem.h"

#include <QFile>

namespace {

using rt::FieldInfo;
using rt::Type;
using rt::Value;

// The order of these fields is the order in which tenant() lists its values, so a field added here
// needs its value at the same place there.
const QList<FieldInfo> kTenantFields = {{"cid", Type::Character, 6},        {"lselected", Type::Logical},
                                        {"cfstname", Type::Character, 20},  {"clstname", Type::Character, 20},
                                        {"cadd1", Type::Character, 40},     {"dmovein", Type::Date},
                                        {"nwlfrent", Type::Numeric, 8, 2}};

// Builds one row by position for kTenantFields. The widths repeat those of the field list and have
// to be changed together with them.
QList<Value> tenant(const char* cid, bool ticked, const char* first, const char* last, const char* address,
                    QDate movein, double rent) {
    return {Value::character(cid, 6),  Value(ticked), Value::character(first, 20), Value::character(last, 20),
            Value::character(address, 40), Value(movein), Value(rent, 2)};
}

// The first and third rows are ticked and the second is not, so a print of ticked rows has to skip
// one in the middle. The addresses hold punctuation on purpose, because the merge files are
// compared byte for byte.
struct Holeword : LetterFixture {
    void openTenants() {
        openSource("cFirst", kTenantFields,
                   {tenant("000001", true, "Maria", "Alvarez", "Apt. #5-B", QDate(2026, 12, 1), 12.5),
                    tenant("000002", false, "Grace", "Okafor", "12 Elm St", QDate(2025, 3, 4), 3),
                    tenant("000003", true, "Thomas", "Brennan", "7 Oak (rear)", QDate(2024, 1, 31), 0)});
        goApp->adatasources = {"cFirst"};
        // The merge cursor the letter type's get-data operation leaves: the date field is a date.
        openSource("cMerge", kTenantFields, {});
    }
};

TEST_F(Holeword, TheFoldersComeFromTheMasterDocumentsSetting) {
    QDir(tree->path()).mkpath("../MASTLETT");
    QDir(tree->path()).mkpath("../PRNLETT");
    const struct {
        const char* setting;
        const char* master;
        const char* print;
        const char* refused; // the message when the engine is not made
    } cases[] = {
        {"MASTLETT\\", "MASTLETT", "PRNLETT", nullptr},
        {"..\\MASTLETT\\", "..\\MASTLETT", "..\\PRNLETT", nullptr},
        {"C:\\LETTERS\\", "C:\\LETTERS", "C:PRNLETT", "MASTER LETTER Directory not found at C:\\LETTERS"},
        {"NOSUCH\\", "NOSUCH", "PRNLETT", "MASTER LETTER Directory not found at NOSUCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        goApp->cmastlettdirwithpath = QString::fromLatin1(c.setting);
        holeword probe;
        // Earlier messages are dropped so that the text checked below belongs to this case. Both
        // paths are compared even where Init fails, since they are set before the folder is found
        // missing.
        ui.messageBox.forget();
        EXPECT_EQ(probe.Init(), c.refused == nullptr);
        EXPECT_EQ(probe.cmasterletterpath, c.master);
        EXPECT_EQ(probe.cprintletterpath, c.print);
        if (c.refused) EXPECT_EQ(ui.messageBox.last().text, c.refused);
    }
    QDir(tree->path()).rmdir("../MASTLETT");
    QDir(tree->path()).rmdir("../PRNLETT");
}

TEST_F(Holeword, AStartedWordProcessorRefreshesTheTemplateUnlessItIsOpen) {
    // With the letter template gone, a file of that name after the start can only be the copy made
    // from TarvoInc.dotx.
    QFile::remove(master("TARVO.dotx"));
    holeword& e = engine();
    // The two differ after a start: lapprunning says whether a word processor was already running,
    // apprunning whether the engine has one now.
    EXPECT_FALSE(e.lapprunning);
    EXPECT_TRUE(e.apprunning());
    EXPECT_EQ(readBytes(master("TARVO.dotx")), readBytes(master("TarvoInc.dotx")));
    // The object is deleted so that the next engine() goes through its start again and looks at
    // the template afresh.
    delete goWordObj;

    // Another user has the template open: it stays as it is.
    FakeDocumentServer::writeDocument(master("TARVO.dotx"), {"the template as it was"});
    // The owner file is what marks the template as open. Its name ends in .DOT although the
    // template itself ends in .dotx.
    FakeDocumentServer::writeDocument(master("~$TARVO.DOT"), {"owner"});
    engine();
    EXPECT_EQ(FakeDocumentServer::readDocument(master("TARVO.dotx")), QStringList{"the template as it was"});
    delete goWordObj;

    // A word processor already running is used as it is.
    QFile::remove(master("~$TARVO.DOT"));
    word->windows = 1;
    EXPECT_TRUE(engine().lapprunning);
    // The owner file is gone by now, so the template stays unchanged for the other reason: with a
    // word processor already running, the start does not copy it.
    EXPECT_EQ(FakeDocumentServer::readDocument(master("TARVO.dotx")), QStringList{"the template as it was"});
}

TEST_F(Holeword, WithoutAWordProcessorTheEngineExistsAndSaysSo) {
    word->unavailableReason = "LibreOffice is not installed.";
    holeword& e = engine();
    // The engine is still made, with a null ooleapp, so callers have to ask apprunning() before
    // they count on a word processor.
    EXPECT_EQ(e.ooleapp, nullptr);
    EXPECT_FALSE(e.apprunning());
    EXPECT_EQ(ui.messageBox.last().text, "Error while loading object MS Word.");
    EXPECT_EQ(ui.messageBox.last().style, 16);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Could not load Microsoft Word.");
}

TEST_F(Holeword, TheMergeFieldsAreTheTypesOnceEachInOrderOfFirstUse) {
    // This list decides what counts as a merge field. The letter uses tenantname twice, holds xyz,
    // which is not in the list, and has a page number field.
    goApp->aDataFields = {"tenantname", "unitaddress"};
    writeLetter(master("NOTICE01.docx"), {"tenantname", "tenantname", "unitaddress", "xyz"}, {"FIELD PAGE "});
    holeword& e = engine();
    e.openfile("NOTICE01", true);
    // Both counts read the open letter, so openfile comes first. getmergecode drops the repeat,
    // xyz and the page field and leaves 2. countmergefieldsofdoc counts all fields as they stand:
    // four merge fields and one page field make 5.
    EXPECT_EQ(e.getmergecode(), 2);
    EXPECT_EQ(e.amergefield, (QList<QStringList>{{"tenantname", ""}, {"unitaddress", ""}}));
    EXPECT_EQ(e.countmergefieldsofdoc(), 5);
}

TEST_F(Holeword, AMergePrintMergesTheTickedRowsAndLeavesNothingBehind) {
    openTenants();
    goApp->aDataFields = {"cfstname", "clstname", "cadd1", "dmovein", "nwlfrent"};
    // clstname is used twice here, yet it gets only one column in the files below, unlike in the
    // one-record merge of coleword.
    writeLetter(master("WELCOME1.docx"), {"clstname", "cadd1", "dmovein", "nwlfrent", "clstname"});
    holeword& e = engine();
    // The listings are taken after the engine is made, since its start can write a template into
    // the master folder, and before the print, so that they can be compared with what is left
    // afterwards.
    const QStringList masterBefore = filesIn("MASTLETT"), printBefore = filesIn("PRNLETT");
    // The engine is given the session in which the test opened its cursors.
    e.ndatasession = &rt::DataSession::current();
    word->calls.clear();
    ASSERT_TRUE(e.mergeprint("WELCOME1"));

    // The size is asserted before single calls are read by index. On a failure the whole list of
    // calls is printed.
    ASSERT_EQ(word->calls.size(), 6) << word->calls.join('\n').toStdString();
    // The working copy is made in the master folder under a name starting with F, so what is
    // opened is never the letter itself.
    EXPECT_TRUE(word->calls[0].startsWith("open " + tree->file("MASTLETT/F")));
    EXPECT_TRUE(word->calls[0].endsWith(".docx"));
    EXPECT_EQ(word->calls[1], "fieldCodes");
    // The engine made these two names itself and still holds them after the print, although the
    // files are deleted by then.
    const QString header = tree->file("PRNLETT/") + e.cheaderfilename, data = tree->file("PRNLETT/") + e.cdatafilename;
    // Two of the three rows are ticked, so the range is 1-2. The line of blanks that ends the data
    // file would be record 3 and is left out.
    EXPECT_EQ(word->calls[2], "merge " + header + " " + data + " sep=9 records=1-2 blanks=drop");
    // The window is hidden before the print and minimized after it. What is printed is the merged
    // result, not the letter with its field names.
    EXPECT_EQ(word->calls.mid(3), (QStringList{"window Hide", "print (merged) copies=1", "window Minimize"}));
    EXPECT_EQ(e.ntotdatarec, 2);

    ASSERT_EQ(word->mergedFiles.size(), 1);
    // The recorded bytes are compared because the merge files no longer exist on disk at this
    // point.
    EXPECT_EQ(word->mergedFiles[0].first, QByteArray("clstname\tcadd1\tdmovein\tnwlfrent\r\n \t \t \t\r\n"));
    // TAB, CR and the punctuation the merge misreads become blanks; a date arrives as its text.
    EXPECT_EQ(QString::fromLatin1(word->mergedFiles[0].second), QString("Alvarez\tApt   5 B\t12 01 26\t12.50\r\n"
                                                      "Brennan\t7 Oak  rear\t01 31 24\t0\r\n"
                                                      " \t \t \t\r\n"));
    EXPECT_TRUE(word->printedTexts[0].contains("clstname=Alvarez"));
    // The working copy and the merge files are gone; the letter is as it was.
    EXPECT_EQ(filesIn("MASTLETT"), masterBefore);
    EXPECT_EQ(filesIn("PRNLETT"), printBefore);
}

TEST_F(Holeword, PrintFilesOfNoFieldAndOfOneField) {
    openTenants();
    goApp->aDataFields = {"cfstname"};
    writeLetter(master("PLAIN001.docx"), {});
    holeword& e = engine();
    ASSERT_TRUE(e.mergeprint("PLAIN001"));
    ASSERT_EQ(word->mergedFiles.size(), 1);
    // A letter without fields still goes through the merge. The header has one blank name and the
    // filler ZZZ, and the data has one row for a dummy field.
    EXPECT_EQ(word->mergedFiles[0].first, QByteArray(" \tZZZ\r\n \t\r\n"));
    EXPECT_EQ(word->mergedFiles[0].second, QByteArray(" \t\r\n \t\r\n\r\n"));
    // The cursor the data file is written from stays open after the print, so its fields can be
    // looked at here.
    rt::Cursor* data = rt::DataSession::current().cursor("cPrnData");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->fields().size(), 1);
    EXPECT_EQ(data->fields()[0].name.toLower(), "ldummy");

    writeLetter(master("ONEFIELD.docx"), {"cfstname"});
    ASSERT_TRUE(e.mergeprint("ONEFIELD"));
    // With one field the second column is left empty instead of being named ZZZ, but the tab is
    // still there in each line. Index 1 is the second merge of this test.
    EXPECT_EQ(word->mergedFiles[1].first, QByteArray("cfstname\t\r\n \t\r\n"));
    EXPECT_EQ(word->mergedFiles[1].second, QByteArray("Maria\t\r\nThomas\t\r\n \t\r\n"));
}

TEST_F(Holeword, AMissingMasterLetterIsANoteAndNothingElse) {
    holeword& e = engine();
    // Starting the engine can record calls of its own. After this line the list must stay empty,
    // which shows that the missing letter is found before the server is asked for anything.
    word->calls.clear();
    EXPECT_FALSE(e.mergeprint("NOSUCH01"));
    EXPECT_TRUE(word->calls.isEmpty());
    EXPECT_EQ(ui.waitWindow.shown().last().text, "File not found");
}

TEST_F(Holeword, TheDataSourcesAreJoinedByTheirKey) {
    openTenants();
    // The units stand in the other order and none is ticked here. The match therefore has to go by
    // cid, with the ticks and the row order taken from cFirst: 000001 gives Alvarez with A-101,
    // 000003 gives Brennan with SRO-12.
    openSource("v_unit", {{"cid", Type::Character, 6}, {"lselected", Type::Logical}, {"cunitno", Type::Character, 10}},
               {{Value::character("000003", 6), Value(false), Value::character("SRO-12", 10)},
                {Value::character("000001", 6), Value(false), Value::character("A-101", 10)}});
    goApp->adatasources = {"cFirst", "v_unit"};
    goApp->aDataFields = {"clstname", "cunitno"};
    writeLetter(master("UNITLETT.docx"), {"clstname", "cunitno"});
    ASSERT_TRUE(engine().mergeprint("UNITLETT"));
    EXPECT_EQ(word->mergedFiles[0].second, QByteArray("Alvarez\tA 101\r\nBrennan\tSRO 12\r\n \t\r\n"));
}

// The inspection results page reads the sample inspections of the housing database; the outside
// procedures that requery them stand in here where the housing procedure file has none.
void provideInspectionProcedures() {
    // Each procedure is added only where none of that name exists, so a procedure registered
    // before this test keeps its place.
    rt::ProcedureRegistry& r = rt::ProcedureRegistry::instance();
    if (!r.exists("inspectioncidunitidrequery"))
        r.add(QString(), "inspectioncidunitidrequery", [](const QList<Value>& a) {
            rt::Parameters p;
            rt::setParameter(p, "vp_cid", Value(a.value(0).toString().trimmed()));
            rt::setParameter(p, "vp_cunitid", Value(a.value(1).toString().trimmed()));
            // Narrows v_inspunit to the inspection of one tenant and unit. The procedure below
            // reads cid from this cursor, so it has to run after this one.
            rt::DataSession::current().cursor("v_inspunit")->requery(p);
            return Value(true);
        });
    if (!r.exists("commgetinspitemlist"))
        r.add(QString(), "commgetinspitemlist", [](const QList<Value>&) {
            rt::DataSession& s = rt::DataSession::current();
            rt::Parameters p;
            rt::setParameter(p, "vp_cinspectid", Value(s.cursor("v_inspunit")->value("cid").toString().trimmed()));
            s.cursor("v_inspection")->requery(p);
            return Value(true);
        });
}

// Opens a view under its alias with blank parameters. The rows a letter needs come later, when the
// procedures requery the view with the keys of its record.
void openView(rt::Database& db, const char* view, const char* alias, const QStringList& parameters) {
    rt::Parameters p;
    for (const QString& name : parameters) rt::setParameter(p, name, Value(QString()));
    rt::DataSession::current().open(rt::Cursor::view(db, view, p), alias);
}

TEST_F(Holeword, ANotificationMergePrintsEachLetterWithItsInspectionResults) {
    provideInspectionProcedures();
    // Agency, units and inspection items come from the sample database, so the expected lines
    // below depend on its contents. Only the tenants are made up in this test.
    rt::Database& db = rt::DataSession::current().openDatabase(tree->file("DATA/TARVO.DBC"));
    openView(db, "lv_Agency", "v_agency", {});
    openView(db, "lv_inspunit", "v_inspunit", {"vp_cid", "vp_cunitid"});
    openView(db, "lv_inspection", "v_inspection", {"vp_cinspectid"});
    const QList<FieldInfo> fields = {{"cid", Type::Character, 6},          {"lselected", Type::Logical},
                                     {"tenantname", Type::Character, 40}, {"inspectorname", Type::Character, 40},
                                     {"dateofinspection", Type::Date},    {"cdecision", Type::Character, 1},
                                     {"tenantphoneno", Type::Character, 13}};
    // Each row takes another path through the page: the first passed and has a phone number, the
    // second failed and has a null one, and the third has a blank tenant name and is printed as a
    // vacant unit.
    const QList<QList<Value>> rows = {
        {Value::character("000001", 6), Value(true), Value::character("Maria Alvarez", 40),
         Value::character("Paula Hendricks", 40), Value(QDate(2026, 3, 12)), Value::character("P", 1),
         Value::character("(410)555-0101", 13)},
        {Value::character("000002", 6), Value(true), Value::character("Linh Nguyen", 40),
         Value::character("Mark Ostrowski", 40), Value(QDate(2026, 6, 3)), Value::character("F", 1),
         Value::null(Type::Character)},
        {Value::character("000003", 6), Value(true), Value::character("", 40), Value::character("Paula Hendricks", 40),
         Value(QDate(2026, 12, 2)), Value::character("P", 1), Value::null(Type::Character)}};
    openSource("cFirst", fields, rows);
    openSource("cMerge", fields, rows);
    goApp->adatasources = {"cFirst"};
    goApp->aDataFields = {"tenantname"};
    writeLetter(master("INSPNOTE.docx"), {"tenantname"});
    QStringList pages;
    // The hook stands in for the printer and reads the page while it is being printed, so the test
    // does not rely on the file being there later. It holds a reference to the local list pages.
    holeword::printTextFile() = [&](const QString& path) { pages << QString::fromLatin1(readBytes(path)); };
    // The last menu prompt is what makes this a notification print, with a separate merge for each
    // record.
    rt::ui::MenuSystem::setLastPrompt("Inspection Notification Letters");
    // The result is kept and asserted only after the prompt and the hook are put back. A failing
    // ASSERT leaves the function at once, and the hook would then outlive the list it refers to.
    const bool printed = engine().mergeprint("INSPNOTE");
    rt::ui::MenuSystem::setLastPrompt(QString());
    holeword::printTextFile() = nullptr;
    ASSERT_TRUE(printed);

    const QStringList merges = word->callsNamed("merge");
    ASSERT_EQ(merges.size(), 3);
    // The records are merged one at a time, as 1-1, 2-2 and 3-3, where the ordinary merge print
    // sends one range for all ticked rows. That lets each letter be followed by its own results
    // page.
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(merges[r - 1].endsWith(QString("records=%1-%1 blanks=drop").arg(r)));
    EXPECT_EQ(word->callsNamed("print").size(), 3);
    ASSERT_EQ(pages.size(), 3);
    // Lines are counted from 0. value() gives an empty string past the end, so a page that is too
    // short fails the comparison instead of reading outside the list.
    const auto row = [](const QString& page, int n) { return page.split("\r\n").value(n); };
    const QString at40(40, ' ');
    EXPECT_EQ(row(pages[0], 2), at40 + "State Highway Safety Office");
    EXPECT_EQ(row(pages[0], 5), at40 + "Riverton, MN 55101-1234");
    EXPECT_EQ(row(pages[0], 16), "Maria Alvarez");
    EXPECT_EQ(row(pages[0], 19), "(410)555-0101");
    EXPECT_EQ(row(pages[0], 20), QString(90, '-'));
    EXPECT_EQ(row(pages[0], 22), at40 + "Inspection passed");
    EXPECT_EQ(row(pages[1], 12), "Inspector: Mark Ostrowski" + QString(30, ' ') + "Inspection Date: 06/03/26");
    // The phone number is null, and its line stays on the page as an empty one, so the lines below
    // keep their places.
    EXPECT_EQ(row(pages[1], 19), "");
    EXPECT_EQ(row(pages[1], 22), "");
    // Two commented items of two groups; the item without a comment prints nothing.
    EXPECT_EQ(row(pages[1], 23), "    Electrical");
    EXPECT_EQ(row(pages[1], 24), "      1.    Outlets and switchesFail    Kitchen outlet cover plate missing; replace.");
    EXPECT_EQ(row(pages[1], 26), "    Windows");
    EXPECT_EQ(row(pages[1], 27).left(28), "      1.    Window condition");
    // The count closes the page: an item without a comment, if printed, would add lines after the
    // second group.
    EXPECT_EQ(pages[1].split("\r\n").size(), 29);
    EXPECT_EQ(row(pages[2], 16), "****** VACANT UNIT ******");
    // Each page is of the record its letter was: cMerge has moved past the third.
    EXPECT_TRUE(rt::DataSession::current().cursor("cMerge")->eof());
}

TEST_F(Holeword, ANewMasterLetterIsMadeFromItsTemplateWithTheTypesHeader) {
    // The captions are parted by a comma and a line break. Both must go, so that the header has
    // two clean names with a tab between them.
    openSource("v_LettType", {{"mcaptions", Type::Memo}}, {{Value::memo("tenantname,\r\nunitaddress")}});
    holeword& e = engine();
    e.ndatasession = &rt::DataSession::current();
    word->calls.clear();
    // The caption is kept for comparison, because authoring has to leave the main window's title
    // as it found it.
    const QString caption = window->windowTitle();
    ASSERT_TRUE(e.generatemasterfile("NEWLET01", ""));
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(readBytes(master("NEWLET01.HED")), QByteArray("tenantname\tunitaddress\r\n \t\r\n"));
    // The new letter gets a template of its own, copied byte for byte from TarvoInc.dotx, and the
    // document is then made from that copy.
    EXPECT_EQ(readBytes(master("NEWLET01.dotx")), readBytes(master("TarvoInc.dotx")));
    // The new document is saved under its name before it is opened for editing, so the edit call
    // has a file to work on.
    EXPECT_EQ(word->calls, (QStringList{"window Show", "newFromTemplate " + master("NEWLET01.dotx"),
                                        "saveAs " + master("NEWLET01.docx"), "window Show", "window Maximize",
                                        "edit " + master("NEWLET01.docx"), "window Minimize"}));
    EXPECT_TRUE(QFile::exists(master("NEWLET01.docx")));

    // Opened again, the letter is not made anew.
    word->calls.clear();
    ASSERT_TRUE(e.generatemasterfile("NEWLET01", ""));
    // Only the first two calls are compared: the second is now a plain open, where the first round
    // made the letter from its template.
    EXPECT_EQ(word->calls.mid(0, 2), (QStringList{"window Show", "open " + master("NEWLET01.docx")}));
}

TEST_F(Holeword, AuthoringRefusesALetterInUseAndAMissingBasedOnLetter) {
    openSource("v_LettType", {{"mcaptions", Type::Memo}}, {{Value::memo("")}});
    holeword& e = engine();
    // The owner file's name is the document's with its first two letters replaced by ~$, so
    // BUSYLET1 is marked by ~$SYLET1.
    FakeDocumentServer::writeDocument(master("~$SYLET1.dotx"), {"owner"});
    word->calls.clear();
    // The call returns true although nothing was made, so a caller cannot tell a letter in use
    // from an authored one by the result alone. The check comes first: no server call is made and
    // no header is written.
    EXPECT_TRUE(e.generatemasterfile("BUSYLET1", ""));
    EXPECT_EQ(ui.messageBox.last().text, "File is being in use by someone else. Please retry later.");
    EXPECT_TRUE(word->calls.isEmpty());
    EXPECT_FALSE(QFile::exists(master("BUSYLET1.HED")));

    // Here the header is written before the base letter is looked for, so COPYLET1.HED exists
    // after the refusal while COPYLET1.docx does not.
    EXPECT_FALSE(e.generatemasterfile("COPYLET1", "NOSUCH01"));
    EXPECT_EQ(ui.messageBox.last().text, "Could not find master letter file NOSUCH01.docx in path MASTLETT");
    EXPECT_FALSE(QFile::exists(master("COPYLET1.docx")));
    // A type whose caption list is empty gives an empty header line.
    EXPECT_EQ(readBytes(master("COPYLET1.HED")), QByteArray("\r\n \t\r\n"));
}

TEST_F(Holeword, ALetterTemplateThatIsMissingGivesABlankLetter) {
    openSource("v_LettType", {{"mcaptions", Type::Memo}}, {{Value::memo("cname")}});
    // Without the common template there is nothing to copy for the new letter. The user is told,
    // and the work goes on with a document made from no template, so the call still succeeds.
    QFile::remove(master("TarvoInc.dotx"));
    holeword& e = engine();
    word->calls.clear();
    ASSERT_TRUE(e.generatemasterfile("BLANK001", ""));
    EXPECT_EQ(ui.messageBox.last().text, "Master template not found in master letter\tdirectory");
    // The recorded call ends in a blank because the template name after it is empty.
    EXPECT_TRUE(word->calls.contains("newFromTemplate "));
    // The header does not depend on the template and is written as usual. A single caption gets
    // neither a ZZZ column nor a closing tab here, unlike in the merge files.
    EXPECT_EQ(readBytes(master("BLANK001.HED")), QByteArray("cname\r\n \t\r\n"));
}

} // namespace
