// mkruntree run on the installation data and on small data folders of its own, read back with
// rt::FreeTable.
#include "platform/table/freetable.h"
#include "support/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built mkruntree as a child process and checks its exit status, its stderr and the files
// it leaves in a temporary run folder. The InstallationData tests share a fixture that converts
// the shipped data folder anew before each test; the MkRunTree tests first write small source
// folders with writeFile. Tables are opened only after runTool has returned, and lookup then finds
// single rows by their key.
struct ToolRun {
    int status = -1;
    QString errors;
};

ToolRun runTool(const QString& dataDir, const QString& runDir) {
    QProcess p;
    p.start(testpaths::binaryDir() + "/tools/mkruntree", {dataDir, runDir});
    // The exit code and stderr are complete only once the process has ended, so the wait, at most
    // 60 seconds, comes before both are read.
    p.waitForFinished(60000);
    // A crash has no meaningful exit code; -1 matches neither the 0 nor the 1 the tests expect, so
    // it fails them.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

void writeFile(const QString& path, const QByteArray& content) {
    // Makes the parent folders first, such as sub/ or HELP/, because opening a file for writing
    // does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// The string of a key of a string table, or a null text when the key is missing.
QString lookup(rt::FreeTable& table, const QString& key) {
    // The tag is made at the first lookup in a table and reused by later ones, as seek needs it to
    // exist.
    if (!table.hasTag("KEY"))
        table.addTag("KEY", "KEY");
    // The null text counts as empty, so a missing key fails the callers' isEmpty checks just as a
    // blank string does.
    return table.seek("KEY", rt::Value(key), true) ? table.value("STRING").toString() : QString();
}

struct InstallationData : ::testing::Test {
    QTemporaryDir run;
    // Runs before each test with a new temporary folder, so no test sees another's output. A
    // failed ASSERT here makes the framework skip the test body.
    void SetUp() override {
        ASSERT_TRUE(run.isValid());
        const ToolRun r = runTool(testpaths::sourceDir() + "/data", run.path());
        ASSERT_EQ(r.status, 0) << r.errors.toStdString();
    }
    QString at(const QString& rel) const { return QDir(run.path()).filePath(rel); }
};

} // namespace

TEST_F(InstallationData, StringsHoldEveryKeyTheProgramAsksFor) {
    // The list is also the expected record count, so a string added to the data must be added here
    // too.
    const char* keys[] = {
        "ABOUT_LOC", "AREYOUSURE_LOC", "CANNOTFINDDATABASE_LOC", "CSELECTBADALIAS_LOC",
        "DELETEREC_LOC", "DIRNOTFOUND_LOC", "FIELDRULEFAIL_LOC", "FILEINUSE_LOC",
        "FILENOTEXIST_LOC", "FILESAVEDAS_LOC", "INIT_ENVIRONMENT_LOC", "LASTREC_ASKTOADD_LOC",
        "NOPATHTOOLS_LOC", "NOPRINTER_LOC", "NORECORDSTOLIST_LOC", "NOREPORTSAVAILABLE_LOC", "NOTMANAGED_LOC",
        "NOTYET_LOC", "PACKMEMOMSG_LOC", "PACKMSG_LOC", "PRINTERNOTREADY_LOC",
        "RECORDALREADYEXISTS_LOC", "RECORDRULEFAIL_LOC", "REINDEXMSG_LOC", "REPORTNOTFOUND_LOC",
        "SAVECHANGES_LOC", "TAKELONG_LOC", "UPDATECONFLICTNO_LOC", "UPDATECONFLICTYES_LOC",
    };
    rt::FreeTable strings;
    strings.open(at("strings.dbf"), rt::FreeTable::Access::Shared, true);
    ASSERT_EQ(strings.fields().size(), 2);
    EXPECT_EQ(strings.fields().at(0).name, "KEY");
    EXPECT_EQ(strings.fields().at(1).type, 'M');
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const QString text = lookup(strings, key);
        EXPECT_FALSE(text.trimmed().isEmpty());
    }
    // With every listed key found above, an equal count leaves no room for duplicates or for keys
    // the list lacks.
    EXPECT_EQ(strings.recordCount(), qint64(std::size(keys))); // each key once
    // Compared untrimmed: the leading blank must survive the conversion.
    EXPECT_EQ(lookup(strings, "FILEINUSE_LOC"), " is in use by another user.");
}

TEST_F(InstallationData, AppInclHoldsTheApplicationConstants) {
    rt::FreeTable appincl;
    appincl.open(at("appincl.dbf"), rt::FreeTable::Access::Shared, true);
    EXPECT_EQ(lookup(appincl, "APPCLASS"), "qv");
    EXPECT_EQ(lookup(appincl, "INIFILE"), "QV.ini");
    EXPECT_EQ(lookup(appincl, "DBCLOCATION_LOCALKEY"), "DBC Locations - Local");
    EXPECT_EQ(lookup(appincl, "DBCLOCATION_REMOTEKEY"), "DBC Locations - Remote");
    // The wording of these entries is left free; they must only be filled and carry no blanks at
    // either end.
    for (const char* key : {"APPNAME_LOC", "COMPANYNAME_LOC", "VERSION_LOC", "PJX_NAME"}) {
        const QString text = lookup(appincl, key);
        EXPECT_FALSE(text.isEmpty()) << key;
        EXPECT_EQ(text, text.trimmed()) << key;
    }
}

TEST_F(InstallationData, CatalogueListsTheModulesInLoadOrder) {
    // The position in this array is the expected record number, so the order of the rows is tested
    // and not just their presence.
    const std::pair<const char*, const char*> expected[] = {
        {"progs\\utility.prg", "P"}, {"progs\\qvproc.prg", "P"}, {"progs\\hincprog.prg", "P"},
        {"libs\\ccontrls.vcx", "V"}, {"libs\\core.vcx", "V"},     {"libs\\forms.vcx", "V"},     {"libs\\controls.vcx", "V"},
        {"libs\\analysis.vcx", "V"}, {"libs\\admin.vcx", "V"},     {"libs\\housing.vcx", "V"},
    };
    ASSERT_TRUE(QFile::exists(at("METADATA/METADATA.DBF")));
    rt::FreeTable catalogue;
    catalogue.open(at("METADATA/METADATA.DBF"), rt::FreeTable::Access::Shared, true);
    // Fatal on a mismatch, because the loop indexes expected by record number and would run past
    // its end on a longer table.
    ASSERT_EQ(catalogue.recordCount(), qint64(std::size(expected)));
    for (qint64 n = 1; n <= catalogue.recordCount(); ++n) {
        catalogue.go(n);
        SCOPED_TRACE(n);
        EXPECT_FALSE(catalogue.deleted());
        // The value is compared untrimmed, so it must be exactly the name and one NUL: 17 + 1 = 18
        // characters for the first record.
        EXPECT_EQ(catalogue.value("NAME").toString(),
                  QString(expected[n - 1].first) + QChar(0)); // readers drop the NUL
        EXPECT_EQ(catalogue.value("TYPE").toString(), expected[n - 1].second);
    }
}

TEST_F(InstallationData, ErrorLogIsThereAndEmpty) {
    rt::FreeTable log;
    log.open(at("Errors.dbf"), rt::FreeTable::Access::Shared, true);
    EXPECT_EQ(log.recordCount(), 0);
    const std::pair<const char*, char> fields[] = {{"DDATE", 'D'},    {"CTIME", 'C'},
                                                   {"NERRORNO", 'N'}, {"MMESSAGE", 'M'},
                                                   {"MPROGRAM", 'M'}, {"NLINENO", 'N'}};
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(log.fields().size(), qsizetype(std::size(fields)));
    for (qsizetype i = 0; i < log.fields().size(); ++i) {
        EXPECT_EQ(log.fields().at(i).name, fields[i].first);
        EXPECT_EQ(log.fields().at(i).type, fields[i].second);
    }
    EXPECT_EQ(log.fields().at(1).width, 8);
}

TEST_F(InstallationData, EveryOtherFileIsCopied) {
    const QDir data(testpaths::sourceDir() + "/data");
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The path relative to the data folder is also the expected place in the run folder, so
        // subfolders must be kept as they are.
        const QString rel = data.relativeFilePath(it.next());
        const QString name = QFileInfo(rel).fileName();
        // The reference database's sources are built by refdata and the master letters' by
        // mkletters, not copied; the housing product's common folder lies beside the program
        // folder, not in it.
        if (rel.endsWith(".csv", Qt::CaseInsensitive) || name == "README.md" || name == "CMakeLists.txt" ||
            rel.startsWith("reference/") || rel.startsWith("letters/") || rel.startsWith("COMMFILE/")) {
            // Checks the source name only: a .csv must not appear under its own name, though the
            // table made from it does.
            EXPECT_FALSE(QFile::exists(at(rel))) << rel.toStdString();
            continue;
        }
        // Both files are read as raw bytes, so even a changed line ending counts as a difference.
        QFile source(data.filePath(rel)), copy(at(rel));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << rel.toStdString();
        EXPECT_EQ(source.readAll(), copy.readAll()) << rel.toStdString();
    }
}

TEST(MkRunTree, ReadsEveryTypeAndTheCsvQuoting) {
    QTemporaryDir data, run;
    // The first row fills each field type; its first cell "a, ""b""" reads as a, "b" and its
    // second holds a line break inside quotes. The second row leaves nearly all cells empty to
    // test the blank values.
    writeFile(data.filePath("sub/every.csv"),
              "txt C(12),memo M,num N(8,2),cnt I,paid Y,since D,stamp T,done L,name C(6)+NUL\r\n"
              "\"a, \"\"b\"\"\",\"two\nlines\",-12.5,42,1234.5678,2004-02-29,2004-02-29T13:45:10,T,abc\r\n"
              "\"  kept  \",,,,,,,F,\r\n"
              "\r\n");
    writeFile(data.filePath("HELP/page.txt"), "help text");
    writeFile(data.filePath("README.md"), "not copied");
    writeFile(data.filePath("CAPS.csv"), "k C(1)\nx\n");
    const ToolRun r = runTool(data.path(), run.path());
    ASSERT_EQ(r.status, 0) << r.errors.toStdString();

    rt::FreeTable t;
    t.open(run.filePath("sub/every.dbf"), rt::FreeTable::Access::Shared, true);
    // The blank line that ends the source gives no third record.
    ASSERT_EQ(t.recordCount(), 2);
    t.go(1);
    EXPECT_EQ(t.value("TXT").toString().trimmed(), "a, \"b\"");
    EXPECT_EQ(t.value("MEMO").toString(), "two\nlines");
    EXPECT_DOUBLE_EQ(t.value("NUM").toDouble(), -12.5);
    EXPECT_EQ(t.value("CNT").toInt(), 42);
    // Currency is held in units of a ten-thousandth: 1234.5678 * 10000 = 12345678, compared
    // exactly as an integer.
    EXPECT_EQ(t.value("PAID").currencyUnits(), 12345678);
    EXPECT_EQ(t.value("SINCE").toDate(), QDate(2004, 2, 29));
    EXPECT_EQ(t.value("STAMP").toDateTime(), QDateTime(QDate(2004, 2, 29), QTime(13, 45, 10)));
    EXPECT_TRUE(t.value("DONE").toBool());
    // The NUL goes right after the text and before the padding: 3 letters + 1 NUL + 2 blanks fill
    // C(6).
    EXPECT_EQ(t.value("NAME").toString(), QString("abc") + QChar(0) + "  ");
    t.go(2);
    // Quoted blanks are kept: the cell has 8 characters, and 4 more blanks pad it to the 12 of
    // C(12).
    EXPECT_EQ(t.value("TXT").toString(), "  kept      ");
    EXPECT_TRUE(rt::isEmpty(t.value("MEMO")));
    EXPECT_TRUE(rt::isEmpty(t.value("SINCE")));
    EXPECT_FALSE(t.value("DONE").toBool());
    EXPECT_TRUE(rt::isEmpty(t.value("NAME"))); // no NUL on an empty value

    // A source name in capitals gets its extension in capitals, which matters where file names are
    // case-sensitive; every.csv above became every.dbf.
    EXPECT_TRUE(QFile::exists(run.filePath("CAPS.DBF")));
    EXPECT_TRUE(QFile::exists(run.filePath("HELP/page.txt")));
    EXPECT_FALSE(QFile::exists(run.filePath("README.md")));
}

TEST(MkRunTree, RefusesFaultyDataNamingThePlace) {
    // Each case pairs a faulty source with the place and part of the message to expect. Lines
    // count from 1 with the header as the first, so "abcd" in the second data row is at bad.csv:3.
    // The unclosed quote is reported at the line where it opens.
    struct Case {
        const char* csv;
        const char* where;
        const char* says;
    } cases[] = {
        {"key C30\nx\n", "bad.csv:1", "field declaration"},
        {"key Q(3)\nx\n", "bad.csv:1", "field declaration"},
        {"key C(3),key M\n", "bad.csv:1", "declared twice"},
        {"key C(3)\nabc\nabcd\n", "bad.csv:3", "at most 3 characters"},
        {"key C(3),n N(5)\nabc\n", "bad.csv:2", "1 cells where the header declares 2"},
        {"n N(5)\n12x\n", "bad.csv:2", "is not a number"},
        {"d D\n2004-02-30\n", "bad.csv:2", "is not a date"},
        {"l L\nmaybe\n", "bad.csv:2", "is not T, F"},
        {"y Y\n1.23456\n", "bad.csv:2", "at most four decimals"},
        {"m M\nok\n\"open\n", "bad.csv:3", "not closed"},
        {"m M+NUL,n N(3)+NUL\n", "bad.csv:1", "+NUL is for character and memo"},
        {"", "bad.csv:1", "must declare the fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        QTemporaryDir data, run;
        writeFile(data.filePath("bad.csv"), c.csv);
        const ToolRun r = runTool(data.path(), run.path());
        // Exactly 1, so a crash, which runTool gives as -1, does not pass as a refusal.
        EXPECT_EQ(r.status, 1);
        // The colon ends the line number, so a report at bad.csv:12 would not match bad.csv:1.
        EXPECT_TRUE(r.errors.contains(QString(c.where) + ":")) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(c.says)) << r.errors.toStdString();
    }
}

TEST(MkRunTree, KeepsTheSettingsFileAndErrorLogTheProgramWrote) {
    QTemporaryDir data, run;
    writeFile(data.filePath("QV.ini"), "[Data Settings]\nUse Local Data=YES\n");
    writeFile(data.filePath("Errors.csv"), "nerrorno N(6)\n");
    writeFile(data.filePath("strings.csv"), "key C(10),string M\nA_LOC,first\n");
    // The first run creates the files that the program is then made to change.
    ASSERT_EQ(runTool(data.path(), run.path()).status, 0);

    writeFile(run.filePath("QV.ini"), "[Window Positions]\nExit=10,20\n");
    {
        // The block ends the table object's life before the second run works on the same file.
        rt::FreeTable log;
        log.open(run.filePath("Errors.dbf"));
        log.append({{"NERRORNO", rt::Value(1709.0)}});
    }
    writeFile(data.filePath("strings.csv"), "key C(10),string M\nA_LOC,second\n");
    // Exit=1,1 conflicts with the entry written above, while the data settings section is absent
    // from the run folder's file; the second run has to treat the two differently.
    writeFile(data.filePath("QV.ini"), "[Data Settings]\nUse Local Data=YES\n[Window Positions]\n"
                                       "Exit=1,1\n");
    ASSERT_EQ(runTool(data.path(), run.path()).status, 0);

    // What the program wrote stays; a shipped entry it lacked is added.
    QFile ini(run.filePath("QV.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Exit stays 10,20, and the section that was lacking is added after the existing text.
    EXPECT_EQ(QString::fromUtf8(ini.readAll()).toStdString(),
              "[Window Positions]\nExit=10,20\n[Data Settings]\nUse Local Data=YES\n");
    rt::FreeTable log;
    log.open(run.filePath("Errors.dbf"));
    // The source has a header and no rows, so a log built again would hold 0 records.
    EXPECT_EQ(log.recordCount(), 1);
    rt::FreeTable strings;
    strings.open(run.filePath("strings.dbf"));
    strings.go(1);
    // An ordinary table is built again from its source on each run, unlike the log.
    EXPECT_EQ(strings.value("STRING").toString(), "second");
}
