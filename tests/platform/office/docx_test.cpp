// The .docx documents of the letters, read, changed and written in-process: field codes in
// document order, bookmarks and insertion, prompt removal, the merge of records, and damaged
// files refused with a clear error.
#include "docxfixture.h"

#include "platform/office/docxserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace docxtest;
using rt::office::DocxServer;
using rt::office::MergeRequest;

// Each test gets its own temporary folder, removed afterwards, and a server given no office
// programs, so documents must be handled in-process.
struct Docx : ::testing::Test {
    QTemporaryDir dir;
    DocxServer server{rt::office::OfficePrograms{}};

    QString file(const QString& name) const { return dir.filePath(name); }
    // Writes a letter with this body and returns its path. The default name is reused, so a second
    // call in one test overwrites the first letter.
    QString letter(const QString& body, const QString& name = "LETTER.docx") {
        writeFile(file(name), docx(body));
        return file(name);
    }
    // The saved copy of a document, read back as paragraphs.
    QStringList saved(rt::office::Document& d, const QString& name = "OUT.docx") {
        // saveAs also moves the document's own path to the new file. Later checks that read
        // OUT.docx see whichever document was saved last.
        d.saveAs(file(name));
        return paragraphs(file(name));
    }
    // The header file holds the field names and the data file the records. Both are written as raw
    // bytes, so a test controls their encoding and line ends.
    void mergeFiles(const QByteArray& header, const QByteArray& data) {
        writeFile(file("M.HED"), header);
        writeFile(file("M.DTA"), data);
    }
    // Record numbers start at 1 and the range includes both ends. keepBlankLines is left at its
    // default, which keeps them.
    MergeRequest request(int first, int last) const {
        return {file("M.HED"), file("M.DTA"), u'\t', first, last};
    }
};

TEST_F(Docx, FieldCodesComeInDocumentOrderWhateverTheirForm) {
    // An IF field with a merge field inside its code, between " IF " and the comparison, so the
    // two sets of begin and end marks are nested.
    const QString ifField =
        R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> IF </w:instrText></w:r>)" +
        complexField("v_unit__cbed") +
        R"(<w:r><w:instrText> = "2" "two" "" </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
        R"(<w:r><w:t>two</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
    auto d = server.open(
        letter(paragraph(text("Dear ") + simpleField("v_tenant__cname") + text(",")) +
               paragraph(splitField("v_unit__caddr") + R"(<w:fldSimple w:instr=" PAGE "/>)") +
               paragraph(complexField("v_tenant__cname") + ifField)));
    // The outer field comes first because it begins first, and its code leaves out the nested one,
    // hence the two spaces after IF. The split field is joined again from " MERGE", "FIELD v_u"
    // and "nit__caddr ".
    EXPECT_EQ(
        d->fieldCodes(),
        (QStringList{" MERGEFIELD v_tenant__cname ", " MERGEFIELD v_unit__caddr ", " PAGE ",
                     " MERGEFIELD v_tenant__cname \\* MERGEFORMAT ", " IF  = \"2\" \"two\" \"\" ",
                     " MERGEFIELD v_unit__cbed \\* MERGEFORMAT "}));
    EXPECT_EQ(d->path(), file("LETTER.docx"));
}

TEST_F(Docx, ADocumentSavedAndOpenedAgainKeepsItsFieldsTextAndOtherParts) {
    // The package is put together by hand to include a picture that the document never refers to;
    // saving must carry over such parts too.
    QList<rt::office::ZipEntry> entries{
        {"[Content_Types].xml", QString::fromLatin1(kContentTypes).arg("document").toUtf8()},
        {"_rels/.rels", kRelations},
        {"word/document.xml",
         documentXml(paragraph(text("A &amp; B ") + splitField("cname"))).toUtf8()},
        {"word/media/logo.png", QByteArray("\x89PNG\r\n\x1a\n binary\0bytes", 24)}};
    writeFile(file("IN.docx"), zip(entries));
    auto d = server.open(file("IN.docx"));
    d->saveAs(file("COPY.docx"));
    EXPECT_EQ(d->path(), file("COPY.docx"));
    auto again = server.open(file("COPY.docx"));
    EXPECT_EQ(again->fieldCodes(), (QStringList{" MERGEFIELD cname "}));
    // The text holds a plain "&", so the entity was neither lost nor escaped a second time on the
    // way through the server.
    EXPECT_EQ(paragraphs(file("COPY.docx")), (QStringList{"A & B «cname»"}));
    EXPECT_EQ(part(file("COPY.docx"), "word/media/logo.png"), entries[3].data);
}

TEST_F(Docx, BookmarksAreListedInOrderAndTakeTextInTheFormattingAroundThem) {
    // Three places for a bookmark: inside a paragraph, between paragraphs, and around a whole
    // paragraph. Word keeps _GoBack for itself as a hidden bookmark, so it is not listed.
    auto d = server.open(letter(
        paragraph(
            text("To: ") +
            R"(<w:bookmarkStart w:id="0" w:name="v_tenant__cname"/><w:bookmarkEnd w:id="0"/>)" +
            R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve"> (tenant)</w:t></w:r>)") +
        R"(<w:bookmarkStart w:id="1" w:name="_GoBack"/><w:bookmarkEnd w:id="1"/>)" +
        R"(<w:bookmarkStart w:id="2" w:name="Notes"/>)" + paragraph(text("end")) +
        R"(<w:bookmarkEnd w:id="2"/>)"));
    EXPECT_EQ(d->bookmarks(), (QStringList{"v_tenant__cname", "Notes"}));
    // Bookmark names match without regard to case, and the markup characters in the value must
    // come out as text.
    EXPECT_TRUE(d->insertAtBookmark("V_TENANT__CNAME", "Ann <Lee> & \"Co\""));
    // This bookmark starts outside any paragraph, so the text goes to the start of the next one. A
    // newline becomes a line break and not a new paragraph, so the count stays at two.
    EXPECT_TRUE(d->insertAtBookmark("Notes", "line one\nline\ttwo"));
    EXPECT_FALSE(d->insertAtBookmark("nowhere", "x"));
    EXPECT_EQ(saved(*d),
              (QStringList{"To: Ann <Lee> & \"Co\" (tenant)", "line one\nline\ttwoend"}));
    // The paragraph reader shows no formatting, so the XML itself is checked: the new run has the
    // bold of the run after the bookmark, not the plain style of "To: " before it.
    const QByteArray xml = part(file("OUT.docx"), "word/document.xml");
    EXPECT_TRUE(xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Ann "
                             "&lt;Lee&gt; &amp; &quot;Co&quot;</w:t></w:r>"))
        << xml.toStdString();
}

// A prompt runs from "{<" to ">}". In the second case the marks are spread over four runs: "{<x>}"
// and "{<y>}" go, leaving "A", "B " and "C". A prompt may reach into the next paragraph, which
// leaves both paragraphs standing, but a mark cut in two by a paragraph end is no mark, and one
// without an end is left alone.
TEST_F(Docx, PromptStretchesGoWhereverTheirMarksAreSplit) {
    struct Case {
        QString body;
        int removed;
        QStringList after;
    } cases[] = {
        {paragraph(text("Dear {&lt;name&gt;} Smith")), 1, {"Dear  Smith"}},
        {paragraph(text("A{") + text("&lt;x") + text("&gt;") + text("}B {&lt;y&gt;}C")),
         2,
         {"AB C"}},
        {paragraph(text("keep {&lt;no end")), 0, {"keep {<no end"}},
        {paragraph(text("{&lt;a&gt;}{&lt;b")) + paragraph(text("c&gt;}")), 2, {"", ""}},
        {paragraph(text("{")) + paragraph(text("&lt;x&gt;}")), 0, {"{", "<x>}"}},
    };
    for (const Case& c : cases) {
        auto d = server.open(letter(c.body));
        // The count is the number of prompts, not of runs or paragraphs touched.
        EXPECT_EQ(d->removePrompts(), c.removed) << c.body.toStdString();
        EXPECT_EQ(saved(*d), c.after) << c.body.toStdString();
    }
}

TEST_F(Docx, AMergeGivesTheBodyOncePerRecordWithItsValuesAsText) {
    // The second record holds markup and something that looks like a field, to show that values
    // are never interpreted. The byte E9 in the third must be read as é, so the data is in a
    // single-byte Western encoding, not UTF-8.
    mergeFiles("v_tenant__cname\tv_unit__caddr\tnotes\r\n \t \t\r\n",
               "Ann Lee\t4 Elm St\tx\r\n<b>Bo</b> & \"Ray\"\t{ MERGEFIELD v_unit__caddr "
               "}\t\r\nCy\xe9 Doe\t9 Oak\t\r\n \t \t\r\n");
    auto d = server.open(letter(
        paragraph(text("Dear ") + simpleField("v_tenant__cname") + text(",")) +
        R"(<w:bookmarkStart w:id="5" w:name="top"/><w:bookmarkEnd w:id="5"/>)" +
        paragraph(splitField("v_unit__caddr") + text(" / ") + complexField("V_TENANT__CNAME")) +
        paragraph(text("Ref ") + complexField("xyz") + simpleField("other"))));
    auto merged = d->merge(request(1, 3));
    ASSERT_TRUE(merged.document);
    EXPECT_EQ(merged.records, 3);
    // Each unknown name is reported once, although three records met it, and its field leaves no
    // text, as "Ref " shows.
    EXPECT_EQ(merged.unknownFields, (QStringList{"xyz", "other"}));
    EXPECT_TRUE(merged.document->path().isEmpty());
    EXPECT_TRUE(merged.document->fieldCodes().isEmpty());
    // Bookmark names have to be unique within a document, so later copies cannot repeat them.
    EXPECT_EQ(merged.document->bookmarks(), (QStringList{"top"})); // in the first copy only
    // The page break closes the last paragraph of every copy except the final one, so no empty
    // page follows. V_TENANT__CNAME found its value in spite of the different case.
    EXPECT_EQ(saved(*merged.document),
              (QStringList{
                  "Dear Ann Lee,", "4 Elm St / Ann Lee", "Ref <page>", "Dear <b>Bo</b> & \"Ray\",",
                  "{ MERGEFIELD v_unit__caddr } / <b>Bo</b> & \"Ray\"", "Ref <page>",
                  QString::fromUtf8("Dear Cy\u00e9 Doe,"), "9 Oak / Cy\u00e9 Doe", "Ref "}));
    // The letter itself is unchanged.
    EXPECT_EQ(d->fieldCodes().size(), 5);

    // A range: records 2 to the end of the data (the closing blank row is a record of its own).
    auto tail = d->merge(request(2, 99));
    // The upper limit is cut to the data: records 2, 3 and 4 remain. Each copy has three
    // paragraphs, so index 6 opens the copy of the blank record, whose value is one space and
    // gives "Dear", two spaces and a comma.
    EXPECT_EQ(tail.records, 3);
    EXPECT_EQ(saved(*tail.document, "TAIL.docx").at(6), "Dear  ,");
}

TEST_F(Docx, BlankLinesOfEmptyFieldsAreLeftOutWhenAsked) {
    // The record gives "x" for a and nothing for b, so the second paragraph of the letter comes
    // out empty.
    mergeFiles("a\tb\r\n", "x\t\r\n");
    auto d = server.open(letter(paragraph(simpleField("a")) + paragraph(complexField("b")) +
                                paragraph(simpleField("b") + text("!"))));
    EXPECT_EQ(saved(*d->merge(request(1, 1)).document), (QStringList{"x", "", "!"}));
    MergeRequest suppress = request(1, 1);
    // Only a paragraph left with no text at all is dropped. The third also holds the empty field,
    // but its "!" keeps it.
    suppress.keepBlankLines = false;
    EXPECT_EQ(saved(*d->merge(suppress).document), (QStringList{"x", "!"}));
}

TEST_F(Docx, ATemplateGivesANewDocumentAndABlankOneNeedsNone) {
    // The last argument puts "template" into the content type of the main part, which is what
    // marks the package as a template.
    writeFile(file("MASTER.dotx"), docx(paragraph(text("Letterhead")), "template"));
    auto fromTemplate = server.newFromTemplate(file("MASTER.dotx"));
    // The new document has no path, so it is not tied to the template and needs saveAs to get a
    // file.
    EXPECT_TRUE(fromTemplate->path().isEmpty());
    EXPECT_EQ(saved(*fromTemplate, "NEW.docx"), (QStringList{"Letterhead"}));
    // The content type must change from template to document, because the extension and the
    // declared type of a saved .docx have to agree.
    EXPECT_TRUE(part(file("NEW.docx"), "[Content_Types].xml")
                    .contains("wordprocessingml.document.main+xml"));
    auto blank = server.newFromTemplate(QString());
    // A blank document still has one empty paragraph, and the next line shows that it can be
    // opened again.
    EXPECT_EQ(saved(*blank, "BLANK.docx"), (QStringList{""}));
    EXPECT_TRUE(server.open(file("BLANK.docx"))->fieldCodes().isEmpty());
}

TEST_F(Docx, DamagedFilesGiveAClearErrorAndNoCrash) {
    const QByteArray goodTypes = QString::fromLatin1(kContentTypes).arg("document").toUtf8();
    // The message is only a part of the expected text, so the wording around it may change. Each
    // case fails at a different stage, from the bytes of the archive to the contents of the body.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"text", "Dear tenant, this is no zip", "the file is not a zip archive"},
        {"empty", "", "the file is empty"},
        {"a legacy file under a .docx name",
         QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'), "legacy"},
        {"no document part", zip({{"[Content_Types].xml", goodTypes}, {"_rels/.rels", kRelations}}),
         "word/document.xml is missing"},
        {"no parts list", zip({{"[Content_Types].xml", goodTypes}}),
         "no document part (word/document.xml)"},
        {"a huge entry",
         zip({{"_rels/.rels", kRelations}, {"word/document.xml", QByteArray((64 << 20) + 1, ' ')}}),
         "is too large"},
        {"bad XML",
         zip({{"_rels/.rels", kRelations}, {"word/document.xml", "<w:document><w:body>"}}),
         "not well-formed"},
        {"a document type",
         zip({{"_rels/.rels", kRelations},
              {"word/document.xml", R"(<!DOCTYPE d [<!ENTITY a "aaaa">]><d>&a;</d>)"}}),
         "document type"},
        {"no body",
         zip({{"_rels/.rels", kRelations},
              {"word/document.xml",
               R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)"}}),
         "has no body"},
        {"truncated", docx(paragraph(text("x"))).left(60), "is not a document that can be read"},
    };
    for (const Case& c : cases) {
        writeFile(file("BAD.docx"), c.bytes);
        try {
            server.open(file("BAD.docx"));
            // Does not end the test, so one file that is wrongly accepted does not hide the
            // results of the cases after it.
            ADD_FAILURE() << c.what << " was read";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::DocumentServer) << c.what;
            EXPECT_TRUE(e.message().contains(c.message))
                << c.what << ": " << e.message().toStdString();
        }
    }
    try {
        // A missing file has its own error number, so a caller can tell it from a damaged one.
        server.open(file("MISSING.docx"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
    }
}

TEST_F(Docx, MacrosAreUnknownAndTheLogSaysSo) {
    // A Qt message handler is a plain function pointer, so the lambda can capture nothing and the
    // list has to be static. It is cleared because it would keep its lines if the test ran again
    // in the same process.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    EXPECT_EQ(server.runMacro("PrintEnvelope"), rt::office::MacroOutcome::Unknown);
    // The old handler goes back before the checks, since a failed ASSERT leaves the test at once
    // and would keep this one installed.
    qInstallMessageHandler(before);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("PrintEnvelope")) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("runs no macros")) << logged[0].toStdString();
    EXPECT_FALSE(server.unavailable().isEmpty()); // no LibreOffice given to this server
}

// A letter is the user's file and may carry any number of marks: the copies of a merge drop
// their bookmarks in time proportional to the letter, so that a letter of many marks is merged in
// seconds, not hours.
TEST_F(Docx, ALetterOfManyBookmarksMergesInItsTime) {
    QString marks;
    // Each pass puts its number into both ids and the name, giving b0 to b99999 without repeats.
    for (int i = 0; i < 100000; ++i)
        marks += QStringLiteral(R"(<w:bookmarkStart w:id="%1" w:name="b%1"/><w:bookmarkEnd w:id="%1"/>)").arg(i);
    mergeFiles("a\tb\r\n \t\r\n", "x\ty\r\nz\tw\r\nu\tv\r\n");
    auto d = server.open(letter(paragraph(text("Dear ") + marks + simpleField("a"))));
    QElapsedTimer clock;
    // Only the merge is timed; building, writing and opening the letter are done by now.
    clock.start();
    auto merged = d->merge(request(1, 3));
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_EQ(merged.records, 3);
    EXPECT_EQ(merged.document->bookmarks().size(), 100000); // in the first copy only
    EXPECT_EQ(saved(*merged.document), (QStringList{"Dear x<page>", "Dear z<page>", "Dear u"}));
}

} // namespace

// Text put in at the insertion point goes at the start of the first paragraph, each piece after
// the one before, in the formatting of the text it stands before; a body without a paragraph
// gets one before its section properties.
TEST_F(Docx, TextGoesInAtTheInsertionPointWhichFollowsIt) {
    // The first run is italic so that the XML check can tell whether inserted text takes over its
    // formatting.
    auto d = server.open(letter(paragraph(R"(<w:r><w:rPr><w:i/></w:rPr><w:t>Dear tenant</w:t></w:r>)") +
                                paragraph(text("second"))));
    d->insertText("Ann & ");
    // The second piece lands behind the first and still ahead of "Dear"; had the insertion point
    // stayed at the start, "Lee" would come before "Ann".
    d->insertText("Lee\tto ");
    EXPECT_EQ(saved(*d), (QStringList{"Ann & Lee\tto Dear tenant", "second"}));
    const QByteArray xml = part(file("OUT.docx"), "word/document.xml");
    EXPECT_TRUE(xml.contains("<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">Ann &amp; </w:t></w:r>"))
        << xml.toStdString();

    auto empty = server.open(letter(R"(<w:sectPr/>)", "EMPTY.docx"));
    empty->insertText("only line");
    // This overwrites the OUT.docx of the first letter, so its XML had to be read before this
    // line.
    EXPECT_EQ(saved(*empty), QStringList{"only line"});
    EXPECT_TRUE(part(file("OUT.docx"), "word/document.xml").contains("</w:p><w:sectPr"));
}
