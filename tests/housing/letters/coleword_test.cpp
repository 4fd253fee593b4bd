// The word processor object and its two earlier forms over the recording document server: working
// copies, printing, the one-record merge and its files, bookmarks, macros, master letters.
#include "letterfixture.h"

#include "platform/ui/messageboxstyle.h"
#include "support/smalldisk.h"

#include <QRegularExpression>

namespace {

using rt::FieldInfo;
using rt::Type;
using rt::Value;

// Sets up a word object the way the tests need it: Init first, then the two letter folders and the
// extension. EXPECT_TRUE does not stop the test, so a failed Init is reported and the test still
// runs on. The folder names are relative and appear as they stand in the messages the tests
// compare.
template <class Word>
struct Made {
    Word word;
    explicit Made(const QString& extension = ".docx") {
        EXPECT_TRUE(word.Init());
        word.cmasterletterpath = "MASTLETT";
        word.cprintletterpath = "PRNLETT";
        word.cfileextension = extension;
    }
};

// Opens one row under the alias v_t. A merge field or bookmark names its value as alias, two
// underscores, field: v_t__cname is field cname of cursor v_t.
struct Coleword : LetterFixture {
    void openTenant() {
        // One field of each type the merge formats differently. The name is shorter than its 10
        // places, so trimmed and padded output can be told apart, and the memo holds line breaks
        // for the same purpose.
        openSource("v_t",
                   {{"cname", Type::Character, 10}, {"nrent", Type::Numeric, 8, 2}, {"dmove", Type::Date},
                    {"lflag", Type::Logical}, {"mnote", Type::Memo}, {"ycash", Type::Currency}},
                   {{Value::character("abc", 10), Value(7.0, 2), Value(QDate(2001, 1, 31)), Value(true),
                     Value::memo(QString("first line\nsecond line\nthird")), Value::currency(125000)}});
    }
};

TEST_F(Coleword, WorkingCopiesOfAMasterLetter) {
    writeLetter(master("LETTER01.docx"), {"v_t__cname"});
    Made<coleword> m;
    // The recording is emptied so that the lists compared below hold only what openfile did.
    word->calls.clear();
    // Without a name nothing is opened. The note is shown with noWait off.
    EXPECT_FALSE(m.word.openfile());
    EXPECT_EQ(ui.waitWindow.shown().last().text, "File not found");
    EXPECT_FALSE(ui.waitWindow.shown().last().options.noWait);

    // With true the letter comes from the master folder, and the third argument is the stem of the
    // copy. The saveAs right after the open moves the work to the print folder, so later changes
    // go to QUEUE001.docx and not to the master.
    ASSERT_TRUE(m.word.openfile("LETTER01", true, "QUEUE001"));
    EXPECT_EQ(m.word.cfilename, "QUEUE001.docx");
    EXPECT_EQ(word->calls, (QStringList{"open " + master("LETTER01.docx"), "saveAs " + printed("QUEUE001.docx")}));

    // A letter made before under that name is replaced only when the user says so.
    FakeDocumentServer::writeDocument(printed("QUEUE001.docx"), {"the letter as the user left it"});
    word->calls.clear();
    EXPECT_FALSE(m.word.openfile("LETTER01", true, "QUEUE001"));
    EXPECT_EQ(ui.messageBox.last().text,
              "The letter PRNLETT\\QUEUE001.docx exists already. Do you want to replace it?");
    EXPECT_EQ(ui.messageBox.last().style, 292);
    // The question has to come before the server is touched: on a refusal no call is recorded and
    // the user's text is still in the file.
    EXPECT_TRUE(word->calls.isEmpty());
    EXPECT_EQ(FakeDocumentServer::readDocument(printed("QUEUE001.docx")), QStringList{"the letter as the user left it"});
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_TRUE(m.word.openfile("LETTER01", true, "QUEUE001"));
    EXPECT_EQ(word->calls.last(), "saveAs " + printed("QUEUE001.docx"));

    // Without a stem the object makes one of eight capitals or digits, so the test can check only
    // its pattern.
    ASSERT_TRUE(m.word.openfile("LETTER01", true));
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{8}\\.docx$").match(m.word.cfilename).hasMatch()) << m.word.cfilename.toStdString();

    // With false the stem is looked up in the print folder and that file itself is opened, with no
    // further copy. The texts for a missing working copy and a missing master differ, so both are
    // compared in full.
    ASSERT_TRUE(m.word.openfile("QUEUE001", false));
    EXPECT_EQ(word->calls.last(), "open " + printed("QUEUE001.docx"));
    EXPECT_FALSE(m.word.openfile("NOCOPY01", false));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "File not found.");
    EXPECT_FALSE(m.word.openfile("NOSUCH01", true));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Letter not found in master letter directory :: from WFWInit()");

    // The oldest form always names its copy afresh and says "File not found" without a stop.
    Made<oldcoleword> old;
    ASSERT_TRUE(old.word.openfile("LETTER01", true, "QUEUE002"));
    EXPECT_NE(old.word.cfilename, "QUEUE002.docx");
    EXPECT_FALSE(old.word.openfile("NOCOPY01", false));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "File not found");
}

TEST_F(Coleword, PrintingSendsOnePrintPerCopy) {
    writeLetter(master("LETTER01.docx"), {});
    Made<coleword> m;
    ASSERT_TRUE(m.word.openfile("LETTER01", true, "QUEUE001"));
    // A count below one still gives one print: 0 and -2 each send one. A count of 3 is sent as
    // three calls of copies=1, not as one call of copies=3.
    const struct {
        int asked, sent;
    } cases[] = {{0, 1}, {-2, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        word->calls.clear();
        m.word.printfile(c.asked);
        EXPECT_EQ(word->calls, QStringList(c.sent, "print " + printed("QUEUE001.docx") + " copies=1")) << c.asked;
    }
}

TEST_F(Coleword, TheOneRecordMergeWritesItsFilesAndMergesRecordOne) {
    openTenant();
    // The letter repeats v_t__cname and holds nofield, which names no cursor. Both stay as
    // columns: the files follow the document field by field, and nofield gets an empty value.
    writeLetter(master("LETTER01.docx"), {"v_t__cname", "v_t__nrent", "nofield", "v_t__cname", "v_t__dmove"});
    Made<coleword> m;
    ASSERT_TRUE(m.word.openfile("LETTER01", true, "QUEUE001"));
    word->calls.clear();
    ASSERT_TRUE(m.word.merge());
    // The header file is the names parted by tabs, then a line of blanks with as many columns:
    // five names give four blank-and-tab pairs and a line end.
    EXPECT_EQ(readBytes(printed("QUEUE001.HED")),
              QByteArray("v_t__cname\tv_t__nrent\tnofield\tv_t__cname\tv_t__dmove\r\n \t \t \t \t\r\n"));
    // Values are trimmed here: the name loses its padding, 7.00 becomes 7 and the date is written
    // month first with a two-digit year. The empty value of nofield shows as two tabs in a row.
    EXPECT_EQ(readBytes(printed("QUEUE001.DTA")), QByteArray("abc\t7\t\tabc\t01/31/01\r\n \t \t \t \t\r\n"));
    // sep=9 is the character code of the tab that parts the columns. Only record 1 is merged, so
    // the line of blanks after it never becomes a letter.
    EXPECT_EQ(word->calls, (QStringList{"fieldCodes", "merge " + printed("QUEUE001.HED") + " " + printed("QUEUE001.DTA") +
                                                          " sep=9 records=1-1 blanks=keep"}));
    // The letter shown, printed and saved is the merged one.
    m.word.printfile();
    // printfile after merge must send the merged text. The file on disk is read only after
    // closefile, which is the step that saves it.
    EXPECT_TRUE(word->printedTexts.last().contains("v_t__cname=abc"));
    m.word.closefile();
    EXPECT_TRUE(FakeDocumentServer::readDocument(printed("QUEUE001.docx")).join('\n').contains("v_t__nrent=7"));
}

TEST_F(Coleword, OneFieldNoDocumentAndFieldsTheCallerLeft) {
    openTenant();
    writeLetter(master("LETTER01.docx"), {"v_t__lflag"});
    Made<coleword> m;
    // A single field gets a second column, ZZZ, in the header and in the data, so that both files
    // still have a tab in each line. A logical is written as the word True.
    ASSERT_TRUE(m.word.openfile("LETTER01", true, "ONEFIELD"));
    ASSERT_TRUE(m.word.merge());
    EXPECT_EQ(readBytes(printed("ONEFIELD.HED")), QByteArray("v_t__lflag\tZZZ\r\n \t\r\n"));
    EXPECT_EQ(readBytes(printed("ONEFIELD.DTA")), QByteArray("True\tZZZ\r\n \t\r\n"));

    // Fields handed over by the caller are merged as they are, once.
    m.word.nnoofmergefield = 1;
    // A count above zero makes merge take these pairs instead of reading the letter's own fields,
    // so v_t__lflag is not in the files this time. The count is back at 0 afterwards, and the next
    // merge reads the document again.
    m.word.amergefield = {{"v_t__ycash", ""}, {"v_t__mnote", ""}};
    ASSERT_TRUE(m.word.merge());
    EXPECT_EQ(m.word.nnoofmergefield, 0);
    // The currency was built from 125000 ten-thousandths and comes out as 12.50. The memo keeps
    // its line breaks in this file, which the bookmarks further down do not.
    EXPECT_EQ(readBytes(printed("ONEFIELD.DTA")), QByteArray("12.50\tfirst line\nsecond line\nthird\r\n \t\r\n"));

    // With no document in hand both files are written and nothing is merged.
    m.word.closefile();
    word->calls.clear();
    m.word.nnoofmergefield = 1;
    // The merge files take their stem from cfilename, so it is set by hand here, where no document
    // has been opened to give one.
    m.word.cfilename = "NODOC001.docx";
    ASSERT_TRUE(m.word.merge());
    EXPECT_TRUE(QFile::exists(printed("NODOC001.DTA")));
    EXPECT_TRUE(word->callsNamed("merge").isEmpty());

    // A document without merge fields merges nothing and keeps the rows it had.
    writeLetter(master("PLAIN001.docx"), {});
    ASSERT_TRUE(m.word.openfile("PLAIN001", true));
    EXPECT_FALSE(m.word.merge());
    // These are the two pairs handed over earlier in this test. The steps depend on one another
    // and cannot be reordered.
    EXPECT_EQ(m.word.amergefield.size(), 2);
}

TEST_F(Coleword, TheEarlierFormsMergeTheirOwnWay) {
    openTenant();
    // The text line holds one passage in {< >}, for the form whose first call is removePrompts.
    writeLetter(master("LETTER01.docx"), {"v_t__cname", "v_t__nrent", "v_t__dmove"}, {"Dear {<name of the tenant>} x"});
    Made<coldoleword> older;
    ASSERT_TRUE(older.word.openfile("LETTER01", true, "OLDER001"));
    word->calls.clear();
    ASSERT_TRUE(older.word.merge());
    EXPECT_EQ(word->calls.value(0), "removePrompts");
    EXPECT_TRUE(word->calls.last().endsWith("blanks=drop"));
    // This form writes values at their full width: the name is padded to 10 places, the number is
    // set right in 10, and the date is year, month, day without separators. The oldest form and
    // the newest keep blank lines, while this one asks for them to be dropped.
    EXPECT_EQ(readBytes(printed("OLDER001.DTA")), QByteArray("abc       \t         7\t20010131\r\n \t \t\r\n"));

    Made<oldcoleword> oldest;
    ASSERT_TRUE(oldest.word.openfile("LETTER01", true));
    // The object chose this name itself, so it is read before the merge, which closes the
    // document.
    const QString copy = printed(oldest.word.cfilename);
    word->calls.clear();
    ASSERT_TRUE(oldest.word.merge());
    EXPECT_EQ(word->calls.value(0), "fieldCodes");
    EXPECT_TRUE(word->calls.value(1).endsWith("blanks=keep"));
    EXPECT_EQ(word->calls.value(2), "saveAs " + copy); // closed with its changes saved
    EXPECT_EQ(oldest.word.activeDocument(), nullptr);
}

TEST_F(Coleword, BookmarksAreFilledFromTheirFields) {
    openTenant();
    // The last two bookmarks have no value to give: plain has no alias and v_t__nosuch names no
    // field of the cursor. Neither may lead to an insertion.
    FakeDocumentServer::writeDocument(master("BOOKMK01.docx"),
                                      {"BOOKMARK v_t__mnote", "BOOKMARK v_t__cname", "BOOKMARK v_t__nrent",
                                       "BOOKMARK v_t__dmove", "BOOKMARK v_t__lflag", "BOOKMARK v_t__ycash",
                                       "BOOKMARK plain", "BOOKMARK v_t__nosuch"});
    Made<coleword> m;
    ASSERT_TRUE(m.word.openfile("BOOKMK01", true, "BOOKMK01"));
    word->calls.clear();
    m.word.findandreplace();
    // The insertions follow the order of the bookmarks in the document. Each line break of the
    // memo becomes two blanks, the name keeps its padding, and the currency has four decimals,
    // unlike the 12.50 of the merge file.
    EXPECT_EQ(word->calls, (QStringList{"bookmarks", "insertAtBookmark v_t__mnote: first line  second line  third",
                                        "insertAtBookmark v_t__cname: abc       ",
                                        "insertAtBookmark v_t__nrent:          7",
                                        "insertAtBookmark v_t__dmove: 20010131", "insertAtBookmark v_t__lflag: True",
                                        "insertAtBookmark v_t__ycash:   12.5000"}));
}

TEST_F(Coleword, MacrosAndQueuedLetters) {
    Made<coleword> m;
    word->failingMacro = "Broken";
    // A macro that is not there gives a note and still returns true; one that fails while running
    // returns false. Both names are sent to the server, as the list at the end shows.
    EXPECT_TRUE(m.word.runmacro("NoSuchMacro"));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Macro not found ...");
    EXPECT_FALSE(m.word.runmacro("Broken"));
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Error to run macro ...");
    EXPECT_EQ(word->callsNamed("macro"), (QStringList{"macro NoSuchMacro", "macro Broken"}));

    // Made while no word processor ran: a queued letter is refused.
    EXPECT_FALSE(m.word.openprintqueuefile(printed("FOLDER.txt")));
    EXPECT_EQ(ui.messageBox.last().text, "Object OLE word not exist.");
    // The open window has to be there before the second object is made, because lapprunning is
    // found when the object starts.
    word->windows = 1;
    Made<coleword> running;
    ASSERT_TRUE(running.word.lapprunning);
    // A name of blanks counts as empty and has a message of its own, apart from that of a missing
    // file.
    EXPECT_FALSE(running.word.openprintqueuefile("  "));
    EXPECT_EQ(ui.messageBox.last().text, "File name can't Empty.");
    EXPECT_FALSE(running.word.openprintqueuefile(printed("NOSUCH.docx")));
    EXPECT_EQ(ui.messageBox.last().text, "File not found.");
}

TEST_F(Coleword, TheHeaderOfAMasterLetterAndItsAuthoring) {
    openSource("cNames", {{"cfield", Type::Character, 20}}, {{Value::character("cname", 20)}});
    Made<coleword> m;
    // The header is built from the rows of a cursor, one name to a row. One name again gets the
    // ZZZ column, but no line of blanks follows.
    ASSERT_TRUE(m.word.generateheader("cNames", "cfield", "MASTLETT\\ONE.HED"));
    EXPECT_EQ(readBytes(master("ONE.HED")), QByteArray("cname\tZZZ\r\n"));
    openSource("cNames", {{"cfield", Type::Character, 20}},
               {{Value::character(" a ", 20)}, {Value::character("b", 20)}});
    Made<coldoleword> older;
    ASSERT_TRUE(older.word.generateheader("cNames", "cfield", "MASTLETT\\TWO.HED"));
    // Two names need no ZZZ column. Each is trimmed, so " a " is written as a, and a line of
    // blanks ends the file.
    EXPECT_EQ(readBytes(master("TWO.HED")), QByteArray("a\tb\r\n \t\r\n"));
    openSource("cNames", {{"cfield", Type::Character, 20}}, {});
    // With no rows there is no name to write, so the call fails with a message.
    EXPECT_FALSE(m.word.generateheader("cNames", "cfield", "MASTLETT\\NONE.HED"));
    EXPECT_EQ(ui.messageBox.last().text, "Merge codes not found.");

    // An existing letter is opened for editing and nothing is saved.
    writeLetter(master("LETTER01.docx"), {});
    word->calls.clear();
    ASSERT_TRUE(m.word.generatemasterfile("cNames", "cfield", "LETTER01", ""));
    // The list has no saveAs: the letter is opened and handed to the user, and the object writes
    // nothing itself.
    EXPECT_EQ(word->calls, (QStringList{"open " + master("LETTER01.docx"), "window Maximize", "edit " + master("LETTER01.docx")}));
    // The user's edits in the word processor are the letter now: closing what is in hand later
    // does not write the copy opened before them over the letter.
    writeLetter(master("LETTER01.docx"), {"v_t__cname"}, {"as the user saved it"});
    const QByteArray edited = readBytes(master("LETTER01.docx"));
    m.word.closefile();
    EXPECT_EQ(readBytes(master("LETTER01.docx")), edited);
    // A letter based on one that is missing: its message, and nothing is made.
    EXPECT_FALSE(m.word.generatemasterfile("cNames", "cfield", "LETTER02", "NOSUCH01"));
    EXPECT_EQ(ui.messageBox.last().text, "Could not find master letter file NOSUCH01.docx in path MASTLETT");
    // The missing base letter has to be noticed before either file of the new letter is made.
    EXPECT_FALSE(QFile::exists(master("LETTER02.docx")));
    EXPECT_FALSE(QFile::exists(master("LETTER02.HED")));
    // Based on an existing letter: its document and header are copied under the new stem.
    QFile::copy(master("TWO.HED"), master("LETTER01.HED"));
    ASSERT_TRUE(m.word.generatemasterfile("cNames", "cfield", "LETTER03", "LETTER01"));
    // The a and b come from the header given to LETTER01 just above, which shows that the base
    // letter's header was copied and not built from cNames.
    EXPECT_EQ(readBytes(master("LETTER03.HED")), QByteArray("a\tb\r\n \t\r\n"));
    EXPECT_EQ(word->calls.last(), "edit " + master("LETTER03.docx"));
    writeLetter(master("LETTER03.docx"), {}, {"the user's new letter"});
    const QByteArray written = readBytes(master("LETTER03.docx"));
    m.word.closefile();
    EXPECT_EQ(readBytes(master("LETTER03.docx")), written);
}

} // namespace

// The copy that replaces a letter's template or working copy: a copy that cannot be written
// (a full disk) leaves the file it was to replace as it was.
struct CopyingWord : coleword {
    using coleword::copyOver;
};

// copyOver is reached through CopyingWord, whose using declaration makes it callable here. The
// source is larger than the old file, and the disk is filled after both are in place, so the copy
// finds no room.
TEST(CopyOver, ACopyThatFailsLeavesTheOldFile) {
    SmallDisk disk(256);
    SKIP_WITHOUT_SMALL_DISK(disk);
    disk.put("TarvoInc.dotx", QByteArray(32 * 1024, 't'));
    disk.put("LEASE001.dotx", "the letter's own template");
    disk.fill();
    EXPECT_FALSE(CopyingWord::copyOver(disk.file("TarvoInc.dotx"), disk.file("LEASE001.dotx")));
    EXPECT_EQ(disk.bytesOf("LEASE001.dotx"), QByteArray("the letter's own template"));
    // Only the two files may be left: a partly written copy under some third name would show in
    // this list. It is sorted because the order of a directory listing is not fixed.
    QStringList names = disk.names();
    names.sort();
    EXPECT_EQ(names, QStringList({"LEASE001.dotx", "TarvoInc.dotx"}));
    disk.makeRoom();
    // The same call with the same files works once there is room, so the refusal above came from
    // the full disk and not from the paths.
    EXPECT_TRUE(CopyingWord::copyOver(disk.file("TarvoInc.dotx"), disk.file("LEASE001.dotx")));
    EXPECT_EQ(disk.bytesOf("LEASE001.dotx"), QByteArray(32 * 1024, 't'));
}

// Without a word processor the object exists with none loaded: a call that needs it is refused
// with the document server's error instead of being made on nothing.
TEST_F(Coleword, WithoutAWordProcessorACallIsRefusedNotMadeOnNothing) {
    writeLetter(master("LETTER01.docx"), {});
    FakeDocumentServer::writeDocument(printed("QUEUE001.docx"), {"a queued letter"});
    word->unavailableReason = QStringLiteral("LibreOffice is not installed.");
    // Made cannot be used here because it expects Init to succeed. The folder and extension it
    // would set are given by hand below.
    struct {
        coleword word;
    } m;
    EXPECT_FALSE(m.word.Init());
    m.word.cprintletterpath = "PRNLETT";
    m.word.cfileextension = ".docx";
    EXPECT_FALSE(m.word.apprunning());
    // A try block is used so that the error's number can be checked as well as the throw.
    // ADD_FAILURE reports the case in which openfile returns normally.
    try {
        m.word.openfile("QUEUE001", false);
        ADD_FAILURE() << "the letter was opened without a word processor";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::DocumentServer);
    }
    EXPECT_NO_THROW(m.word.printfile(2)); // nothing is open: nothing to print
    EXPECT_EQ(FakeDocumentServer::readDocument(printed("QUEUE001.docx")), QStringList{"a queued letter"});
}

TEST_F(Coleword, InsertedTextGoesToTheOpenLetter) {
    writeLetter(master("LETTER01.docx"), {});
    Made<coleword> m;
    // Inserting with no open letter throws, while printfile in the test above does nothing in that
    // case.
    EXPECT_THROW(m.word.inserttext("nothing open"), rt::Error);
    ASSERT_TRUE(m.word.openfile("LETTER01", true, "QUEUE001"));
    word->calls.clear();
    m.word.inserttext("Dear ");
    m.word.inserttext("Ann");
    EXPECT_EQ(word->calls, (QStringList{"insertText: Dear ", "insertText: Ann"}));
    m.word.closefile();
    const QStringList lines = FakeDocumentServer::readDocument(printed("QUEUE001.docx"));
    ASSERT_GE(lines.size(), 2);
    // The two texts stand at the head of the saved letter in the order of the calls. The size is
    // asserted first so that a short file is reported as such.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"TEXT Dear ", "TEXT Ann"}));
}
