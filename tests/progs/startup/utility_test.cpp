// The core procedures of UTILITY and the string tables, inside a program made on a copy of the
// run tree.
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/error.h"
#include "platform/table/freetable.h"
#include "platform/ui/messageboxstyle.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QDate>

namespace {

using Utility = AppFixture;

TEST(XEmpty, EmptyValuesOfEveryType) {
    const struct {
        rt::Value value;
        bool empty;
    } cases[] = {
        {rt::Value(), true},          {rt::Value(""), true},        {rt::Value("  "), true},
        {rt::Value("\t\n"), true},    {rt::Value(0.0), true},       {rt::Value(0), true},
        {rt::Value(QDate()), true},   {rt::Value(false), true},     {rt::Value::memo(""), true},
        {rt::Value("0"), false},      {rt::Value("a"), false},      {rt::Value(1.0), false},
        {rt::Value(true), false},     {rt::Value(QDate(2001, 2, 5)), false},
    };
    for (const auto& c : cases) EXPECT_EQ(xEmpty(c.value), c.empty) << c.value.toString().toStdString();
}

TEST_F(Utility, YesNoBuildsItsStyleFromTheArguments) {
    const struct {
        YesNoArgs args;
        QString text;
        int style;
        QString title;
        int beeps;
    } cases[] = {
        {{}, "Are you sure?", 36, "QV Traffic Safety Benefits", 1},
        {{.tcMessage = "Delete?", .tnDialogType = 16, .tcTitleText = "T", .tnDefaultButton = 1},
         "Delete?", 276, "T", 1},
        {{.tcMessage = "Go?", .tnDialogType = 35}, "Go?", 36, "QV Traffic Safety Benefits", 1},
        {{.tcMessage = "Go?", .tnDefaultButton = 2, .tlBeep = false}, "Go?", 36,
         "QV Traffic Safety Benefits", 0},
    };
    for (const auto& c : cases) {
        ui.messageBox.forget();
        ui.beeper.forget();
        YesNo(c.args);
        EXPECT_EQ(ui.messageBox.last().text, c.text);
        EXPECT_EQ(ui.messageBox.last().style, c.style) << c.text.toStdString();
        EXPECT_EQ(ui.messageBox.last().title, c.title);
        EXPECT_EQ(ui.beeper.beeps(), c.beeps);
    }
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_TRUE(YesNo());
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    EXPECT_FALSE(YesNo());
}

TEST_F(Utility, ErrorMsgBeepsAndWarnsUnderTheApplicationName) {
    ErrorMsg("Could not Login into the system. Please retry after some time!");
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
}

TEST_F(Utility, IsAbstractRefusesTheAbstractClassAndWhatBeginsWithItsName) {
    EXPECT_TRUE(IsAbstract("CCollection", "CCollection"));
    ASSERT_FALSE(ui.waitWindow.shown().isEmpty());
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Cannot instantiate class 'CCollection' directly!");
    EXPECT_EQ(ui.waitWindow.shown().last().options.timeoutSeconds, 2);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_TRUE(IsAbstract("ccollectionx", "CCollection"));
    EXPECT_FALSE(IsAbstract("cchildcollection", "CCollection"));
    EXPECT_EQ(ui.beeper.beeps(), 2);
}

TEST_F(Utility, IsAComparesWholeClassNamesOfTheAncestry) {
    EXPECT_TRUE(IsA(goApp, "CApplication"));
    EXPECT_TRUE(IsA(goApp, "happlication"));
    EXPECT_TRUE(IsA(goApp, "QV"));
    EXPECT_FALSE(IsA(goApp, "CAPPLIC"));
    EXPECT_FALSE(IsA(nullptr, "CApplication"));
}

TEST_F(Utility, GetMessageClassFollowsTheApplicationObject) {
    EXPECT_EQ(GetMessageClass(), "CMessage");
    goApp->cMessageClass = "cwaitmessage";
    EXPECT_EQ(GetMessageClass(), "cwaitmessage");
    goApp->cMessageClass.clear();
    EXPECT_EQ(GetMessageClass(), "CMessage");
}

TEST_F(Utility, GetStringReadsTheStringTablesInexactly) {
    EXPECT_EQ(GetString("AREYOUSURE_LOC"), GetString("AREYOUSURE_LOC", "strings"));
    EXPECT_EQ(GetString("AREYOUSURE_LOC"), "Are you sure?");
    EXPECT_EQ(GetString("AREYOUSURE"), "Are you sure?"); // the first key that begins so
    EXPECT_EQ(GetString("NOSUCHKEY_LOC"), "");
    EXPECT_EQ(GetString("APPCLASS", "appincl"), "qv");
    EXPECT_EQ(GetString("FILEINUSE_LOC"), " is in use by another user.");
    try {
        GetString("X", "nosuchtable");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
    }
}

TEST_F(Utility, MasterDocumentFolderIsCheckedAndTheStartGoesOn) {
    SetCheckMastDocPath();
    EXPECT_EQ(goApp->cmastlettdirwithpath, "MASTLETT\\");
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    goApp->setsetting("Master Documents", "PATH", rt::Value("..\\NOSUCH\\"));
    SetCheckMastDocPath();
    EXPECT_EQ(goApp->cmastlettdirwithpath, "..\\NOSUCH\\");
    EXPECT_EQ(ui.messageBox.last().text,
              "Master Document Path Is Invalid. Please Go To User Preferences Form And Specify It.");
    EXPECT_EQ(ui.messageBox.last().style, 16);
}

TEST_F(Utility, BuildMetaDataRebuildsTheCatalogueFromTheProjectsLiveRows) {
    {
        rt::FreeTable pjx;
        pjx.create(tree->file("QV.PJX"), {{"name", 'M'}, {"type", 'C', 1}});
        const std::pair<const char*, const char*> rows[] = {
            {"libs\\core.vcx", "V"}, {"progs\\utility.prg", "P"}, {"forms\\x.scx", "K"},
            {"progs\\gone.prg", "P"}, {"libs\\controls.vcx", "V"}, {"progs\\qvproc.prg", "P"}};
        for (const auto& [name, type] : rows)
            pjx.append({{"name", rt::Value::memo(QString(name) + QChar(0))}, {"type", rt::Value(type)}});
        pjx.go(4);
        pjx.deleteRecord();
    }
    BuildMetaData();
    rt::FreeTable catalogue;
    catalogue.open(tree->file("METADATA/METADATA.DBF"), rt::FreeTable::Access::Shared, true);
    QStringList got;
    for (qint64 n = 1; n <= catalogue.recordCount(); ++n) {
        catalogue.go(n);
        got << catalogue.value("type").toString() + " " + catalogue.value("name").toString().chopped(1);
    }
    EXPECT_EQ(got, (QStringList{"P progs\\utility.prg", "P progs\\qvproc.prg", "V libs\\core.vcx",
                                "V libs\\controls.vcx"}));
}

TEST_F(Utility, BuildMetaDataWithoutAProjectLeavesTheCatalogue) {
    const QByteArray before = [&] {
        QFile f(tree->file("METADATA/METADATA.DBF"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    BuildMetaData();
    QFile f(tree->file("METADATA/METADATA.DBF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

} // namespace
