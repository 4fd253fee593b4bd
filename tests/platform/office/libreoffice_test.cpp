// The letters through LibreOffice: a merged letter turned into PDF and printed to the tests'
// CUPS queue, a legacy .doc converted once, and the programs started with their arguments as a
// list, stopped when they take too long, and their failures reported. LibreOffice starts slowly:
// the suite merges and converts its letter once and every case reads that one PDF.
#include "docxfixture.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include "platform/office/docxserver.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace docxtest;
using rt::office::DocxServer;
using rt::office::OfficePrograms;

// Skips without LibreOffice, or fails under CI, where ./test has installed it.
QString needLibreOffice() {
    // An empty answer means the program was found; any other answer is the reason, and both the
    // macro below and SetUpTestSuite go by that.
    if (!OfficePrograms::installed().office.isEmpty()) return QString();
    return "LibreOffice is not installed (package libreoffice-writer-nogui)";
}

// A macro and not a function, because FAIL and GTEST_SKIP return from the function they stand in:
// in a helper they would end only the helper, and the case would run on.
#define REQUIRE_LIBREOFFICE()                                                                      \
    if (const QString why = needLibreOffice(); !why.isEmpty()) {                                   \
        if (qEnvironmentVariable("CI") == "true") FAIL() << why.toStdString();                     \
        GTEST_SKIP() << why.toStdString();                                                         \
    }

// Gives the text of one page, counted from 1. The same number as first and last page limits
// pdftotext to it, and "-" sends the text to standard output, which run() puts in out. Runs of
// white space become one blank, so that a sentence broken over two lines of the page still
// matches.
QString pageText(const QString& pdf, int page) {
    QString out;
    printtest::run("pdftotext",
                   {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"}, 30, &out);
    return out.simplified();
}

// A stand-in program: a shell script of the test's own.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Tenant and address, in the order of the columns. The data file and the expected texts both come
// from here, so record n must appear on page n. The second name holds "<", ">" and "&", which mean
// something in the XML of a .docx: it reaches the page whole only if the merge escapes it.
const char* kRecords[][2] = {
    {"Ann Lee", "4 Elm Street"}, {"Bo <Ray> & Co", "17 Oak Avenue"}, {"Cy Doe", "9 Pine Road"}};

// The cases share one folder, server, merged letter and PDF through the static members, and none
// of them may change these. What goes wrong while they are made is kept in failure, where SetUp
// finds it before each case.
struct ThroughLibreOffice : ::testing::Test {
    static inline QTemporaryDir* dir = nullptr;
    static inline DocxServer* server = nullptr;
    // Emptied by hand in TearDownTestSuite, before the server and the folder go; left to itself, a
    // static member would outlive both until the program ends.
    static inline std::unique_ptr<rt::office::Document> merged;
    static inline QString pdf;
    static inline QString failure;

    // Runs once before the first case. Without LibreOffice it leaves dir and server null, which
    // does no harm because SetUp then skips or fails each case before its body uses them.
    static void SetUpTestSuite() {
        if (!needLibreOffice().isEmpty()) return;
        dir = new QTemporaryDir;
        server = new DocxServer;
        try {
            writeFile(dir->filePath("LEASE.docx"),
                      docx(paragraph(text("Dear ") + simpleField("v_tenant__cname") + text(",")) +
                           paragraph(text("Your unit at ") + splitField("v_unit__caddr") +
                                     text(" is ready."))));
            // One line a record, the columns parted by a tab: the first is "Ann Lee", a tab, "4
            // Elm Street", then CR LF.
            QByteArray data;
            for (const auto& r : kRecords)
                data += QByteArray(r[0]) + "\t" + r[1] + "\r\n";
            // The header file names the fields in the order of the data's columns. Both files end
            // with a row of blanks; the data's is a fourth row after the three records, and the
            // count of three pages checked below shows that it makes no letter.
            writeFile(dir->filePath("L.HED"), "v_tenant__cname\tv_unit__caddr\r\n \t\r\n");
            writeFile(dir->filePath("L.DTA"), data + " \t\r\n");
            auto letter = server->open(dir->filePath("LEASE.docx"));
            merged = letter->merge({dir->filePath("L.HED"), dir->filePath("L.DTA"), u'\t', 1, 3})
                         .document;
            pdf = dir->filePath("merged.pdf");
            server->exportPdf(*merged, pdf);
        } catch (const rt::Error& e) {
            // Kept rather than reported here, so that each case fails in SetUp with this message
            // instead of working on a PDF that was never made.
            failure = e.message();
        }
    }
    // Also runs when nothing was set up: resetting an empty pointer and deleting null do nothing.
    // Deleting the QTemporaryDir removes the folder with the letter and its PDF.
    static void TearDownTestSuite() {
        merged.reset();
        delete server;
        delete dir;
    }
    // The check for the program comes first, since without it failure is empty and the second
    // check would pass. A skip or a fatal failure here keeps the body of the case from running.
    void SetUp() override {
        REQUIRE_LIBREOFFICE();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
};

TEST_F(ThroughLibreOffice, AMergeOfThreeRecordsGivesAPdfOfThreeLettersEachWithItsValues) {
    ASSERT_EQ(testpdf::pdfPageCount(pdf), 3);
    // Pages count from 1 and records from 0: page 2 must hold "Dear Bo <Ray> & Co," and "Your unit
    // at 17 Oak Avenue is ready." Looking page by page shows a value that landed in another
    // tenant's letter, which the text of the whole PDF would hide.
    for (int page = 1; page <= 3; ++page) {
        const QString text = pageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Dear %1,").arg(kRecords[page - 1][0])))
            << page << ": " << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Your unit at %1 is ready.").arg(kRecords[page - 1][1])))
            << page << ": " << text.toStdString();
    }
}

TEST_F(ThroughLibreOffice, CopiesOfAMergedLetterPrintToTheQueue) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    // A skip or failure inside requireQueue returns only from that function, so the case has to
    // stop itself before it prints.
    if (IsSkipped() || HasFatalFailure()) return;
    server->print(*merged, 2);
    const QString printed = queue.waitForPdf(90);
    ASSERT_FALSE(printed.isEmpty()) << queue.diagnosis().toStdString();
    const QString text = testpdf::pdfText(printed);
    for (const auto& r : kRecords)
        EXPECT_TRUE(text.contains(QString::fromUtf8(r[0]))) << text.toStdString();
    EXPECT_EQ(testpdf::pdfPageCount(printed), 3);
    // cups-pdf writes the document once; the scheduler's page log counts the copies' pages.
    const QString pageLog =
        QFileInfo(qEnvironmentVariable("QV_CUPS_SERVER")).path() + "/log/page_log";
    QString logged;
    // The log may be written later than the PDF, so it is read again every 200 ms, for 10 seconds
    // at most, until the queue's name turns up.
    for (int i = 0; i < 50 && !logged.contains(queue.name()); ++i, QThread::msleep(200))
        logged = QString::fromUtf8(readFile(pageLog));
    // The fields are the queue, the user, the job's number, the time in square brackets and the
    // total of pages. The blank after the 6 keeps a total such as 60 from matching.
    EXPECT_TRUE(
        logged.contains(QRegularExpression(queue.name() + " \\S+ \\d+ \\[[^]]*\\] total 6 ")))
        << logged.toStdString(); // two copies of three letters
}

TEST_F(ThroughLibreOffice, ALegacyLetterAndTemplateAreConvertedOnceBesideThemselves) {
    // A legacy .doc of a letter and a legacy .dot of its template, of one stem with a blank in
    // it, made by LibreOffice itself.
    QTemporaryDir work;
    const QString docx = work.filePath("old letter.docx"), dotx = work.filePath("old letter.dotx");
    // The local variable docx hides the function of that name, so the function is called with its
    // namespace.
    writeFile(docx, docxtest::docx(paragraph(text("Legacy letter for the tenant"))));
    writeFile(dotx, docxtest::docx(paragraph(text("Letterhead of the template")), "template"));
    for (const auto& [from, format] : {std::pair{docx, "doc"}, std::pair{dotx, "dot"}}) {
        // With a profile folder of its own, this run does not meet a LibreOffice that is already
        // open under the user's profile, which would take the request over.
        ASSERT_TRUE(
            printtest::run(OfficePrograms::installed().office,
                           {"-env:UserInstallation=file://" + work.filePath("profile"),
                            "--headless", "--convert-to", format, "--outdir", work.path(), from},
                           180));
        // The source goes, so that a .docx or .dotx found later can only be the server's own
        // conversion.
        QFile::remove(from);
    }
    const QString doc = work.filePath("old letter.doc"), dot = work.filePath("old letter.dot");
    ASSERT_TRUE(QFileInfo(doc).isFile() && QFileInfo(dot).isFile());

    auto opened = server->open(doc);
    EXPECT_EQ(opened->path(), docx);
    EXPECT_EQ(paragraphs(docx).join(' ').simplified(), "Legacy letter for the tenant");
    // A new letter has no path until it is saved, though the converted template stays on disk
    // beside the .dot.
    auto fresh = server->newFromTemplate(dot);
    EXPECT_TRUE(fresh->path().isEmpty());
    ASSERT_TRUE(QFileInfo(dotx).isFile());
    EXPECT_EQ(paragraphs(dotx).join(' ').simplified(), "Letterhead of the template");
    fresh->saveAs(work.filePath("new.docx"));
    EXPECT_EQ(paragraphs(work.filePath("new.docx")).join(' ').simplified(),
              "Letterhead of the template");
    // The main part must be declared as a document: a plain copy of the .dotx would still carry
    // the template's content type.
    EXPECT_TRUE(part(work.filePath("new.docx"), "[Content_Types].xml")
                    .contains("wordprocessingml.document.main+xml"));

    // The second open finds the converted files and converts nothing: this server has no
    // LibreOffice to convert with.
    const QDateTime written = QFileInfo(docx).lastModified();
    DocxServer noOffice{OfficePrograms{}};
    EXPECT_EQ(noOffice.open(doc)->path(), docx);
    EXPECT_EQ(noOffice.newFromTemplate(dot)->fieldCodes(), QStringList());
    EXPECT_EQ(QFileInfo(docx).lastModified(), written);
}

// The programs themselves, each a stand-in: no LibreOffice is needed.
struct OfficePrograms_ : ::testing::Test {
    QTemporaryDir dir;
    // The reader has no programs, so opening a .docx needs none. The letter outlives the reader
    // that opened it, and the cases hand it to servers of their own.
    std::unique_ptr<rt::office::Document> letter() {
        DocxServer reader{OfficePrograms{}};
        writeFile(dir.filePath("L.docx"), docx(paragraph(text("x"))));
        return reader.open(dir.filePath("L.docx"));
    }
};

TEST_F(OfficePrograms_, AProgramThatFailsOrHangsIsReportedAndStopped) {
    auto d = letter();
    struct Case {
        QByteArray body;
        const char* message;
    } cases[] = {
        {"echo 'Error: source file could not be loaded' >&2; exit 1\n",
         "failed (exit code 1): Error: source file could not be loaded"},
        {"exit 0\n", "wrote no pdf file"},
        // The office's start program runs the office as its child: both are stopped.
        {"sleep 30 & echo $! > '" + dir.filePath("child").toUtf8() + "'; sleep 30\n",
         "did not finish within 1 seconds"},
    };
    for (const Case& c : cases) {
        // The limit of 1 second is what ends the third script, which would otherwise sleep for 30.
        DocxServer server{OfficePrograms{script(dir, "soffice", c.body), "/usr/bin/lp", 1, 1}};
        QElapsedTimer t;
        t.start();
        try {
            server.exportPdf(*d, dir.filePath("out.pdf"));
            // Not FAIL, which would leave the case and skip the scripts that remain.
            ADD_FAILURE() << c.message;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::DocumentServer);
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        // Far above the limit of 1 second, to allow for a slow machine, yet far below the 30
        // seconds that a server waiting for the script would take.
        EXPECT_LT(t.elapsed(), 10000) << c.message;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.pdf")));
    }
    // The third script wrote the process number of its background sleep here; without it there is
    // nothing to look for below.
    const QString child = QString::fromLatin1(readFile(dir.filePath("child"))).trimmed();
    ASSERT_FALSE(child.isEmpty());
    bool gone = false;
    // The child may take a moment to end after it is stopped, so it is looked at for up to 5
    // seconds.
    for (int i = 0; i < 50 && !gone; ++i, QThread::msleep(100)) {
        const QByteArray stat = readFile("/proc/" + child + "/stat");
        // The state is the letter after the program's name, which stands in parentheses and may
        // hold some itself, hence the search for the last one: in "123 (sleep) S 1" it is S. Z is
        // a process that has ended but was not yet collected by its parent, and counts as gone.
        gone = stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
    }
    EXPECT_TRUE(gone) << "the stand-in's child " << child.toStdString() << " still runs";
}

TEST_F(OfficePrograms_, ProgramsGetTheirArgumentsAsAListWithAbsolutePaths) {
    // Each stand-in writes its arguments one a line, and makes the file LibreOffice would.
    const QString args = dir.filePath("args");
    // The quoted "$@" keeps an argument with blanks on one line. The last argument is the file,
    // and its copy stands for the converted one: /x/document.docx gives /x/document.pdf. Each run
    // overwrites the list, so it holds the arguments of the latest run only.
    const QString office =
        script(dir, "soffice",
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args.toUtf8() +
                   "'\n"
                   "for a in \"$@\"; do last=\"$a\"; done\n"
                   "cp \"$last\" \"${last%.docx}.pdf\" 2>/dev/null; exit 0\n");
    // Writes to a list of its own, since print() runs both programs and the second would overwrite
    // the first one's arguments.
    const QString lp =
        script(dir, "lp",
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args.toUtf8() + ".lp'\n");
    DocxServer server{OfficePrograms{office, lp, 30, 30}};
    auto d = letter();
    server.print(*d, 3, "qv_queue");
    const QStringList convert = QString::fromUtf8(readFile(args)).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(convert.size(), 6);
    EXPECT_TRUE(convert[0].startsWith("-env:UserInstallation=file:///"))
        << convert[0].toStdString();
    EXPECT_TRUE(convert.contains("--headless"));
    // Taken as a pair, because the format must follow its option directly.
    EXPECT_EQ(convert.mid(convert.indexOf("--convert-to"), 2),
              (QStringList{"--convert-to", "pdf"}));
    EXPECT_TRUE(convert.last().startsWith('/') && convert.last().endsWith("/document.docx"))
        << convert.last().toStdString();
    const QStringList printed =
        QString::fromUtf8(readFile(args + ".lp")).split('\n', Qt::SkipEmptyParts);
    // Exactly six: "--" ends the options, so the file after it cannot be taken for one.
    ASSERT_EQ(printed.size(), 6);
    EXPECT_EQ(printed.mid(0, 5), (QStringList{"-n", "3", "-d", "qv_queue", "--"}));
    EXPECT_TRUE(printed[5].startsWith('/') && printed[5].endsWith("/document.pdf"))
        << printed[5].toStdString();
    // Every run converts in a folder of its own, gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(printed[5]));
    // A printer's name that could be read as an option is refused.
    EXPECT_THROW(server.print(*d, 1, "-h"), rt::Error);

    // An editing window gets the file by its absolute path, whatever its name begins with.
    writeFile(dir.filePath("-x letter.docx"), docx(paragraph(text("x"))));
    server.edit(dir.filePath("-x letter.docx"));
    for (int i = 0; i < 100 && server.openWindows() != 0; ++i)
        QThread::msleep(50);
    const QStringList edited = QString::fromUtf8(readFile(args)).split('\n', Qt::SkipEmptyParts);
    // An absolute path begins with "/", so "-x letter.docx" does not reach the program as an
    // option.
    EXPECT_EQ(edited.last(), QFileInfo(dir.filePath("-x letter.docx")).absoluteFilePath());
    EXPECT_TRUE(edited.contains("--writer"));
    EXPECT_FALSE(edited.contains("--headless"));
}

TEST_F(OfficePrograms_, AnEditingWindowCountsUntilItsProgramEnds) {
    DocxServer server{OfficePrograms{script(dir, "soffice", "sleep 1\n"), QString()}};
    writeFile(dir.filePath("L.docx"), docx(paragraph(text("x"))));
    EXPECT_EQ(server.openWindows(), std::optional<int>(0));
    server.edit(dir.filePath("L.docx"));
    // The same letter again: the count is of running programs, not of different files.
    server.edit(dir.filePath("L.docx"));
    EXPECT_EQ(server.openWindows(), std::optional<int>(2));
    QElapsedTimer t;
    t.start();
    // An empty optional also differs from 0, so the loop ends early only on a true count of 0.
    while (server.openWindows() != 0 && t.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_EQ(server.openWindows(), std::optional<int>(0));
    // Less than the script's full second, because both programs were started before the timer was.
    EXPECT_GE(t.elapsed(), 700);
    EXPECT_THROW(server.edit(dir.filePath("NONE.docx")), rt::Error);
    // Without LibreOffice there is no word processor at all.
    DocxServer none{OfficePrograms{}};
    // No value, unlike the 0 above, which means a word processor with no window open.
    EXPECT_EQ(none.openWindows(), std::nullopt);
    EXPECT_THROW(none.edit(dir.filePath("L.docx")), rt::Error);
}

} // namespace
