/*
 * Registers small classes and procedures under module names and checks that they can be used by
 * name only while their module is loaded. The registrations run before main and fill the two
 * registries; the lists of loaded modules then decide what exists, create and call can reach.
 * Entries registered under an empty module name are reachable at all times. The lists are shared
 * by the whole process, so the fixture empties them around each test, while the registrations
 * stay.
 */
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"

#include <QWidget>
#include <gtest/gtest.h>

using rt::ClassRegistry;
using rt::ModuleKind;
using rt::ProcedureRegistry;
using rt::Value;

namespace {

// Registered from static initialisers, as the program's own classes and procedures are.
class tstbase : public QObject {};
class tstform : public tstbase {};

// A registration gives the module, the class name, the parent's name and a factory. The parent is
// only a name, so it need not be registered itself: "custom" is not registered here.
const rt::ClassRegistration regBase("tstlib", "tstBase", "custom", [] { return new tstbase; });
const rt::ClassRegistration regForm("tstlib", "tstForm", "tstBase", [] { return new tstform; });
// The factory names its object, so the test can tell that create keeps such a name and fills in
// the class name only where none was set.
const rt::ClassRegistration regNamed("tstlib", "tstNamed", "tstBase", [] {
    auto* o = new QObject;
    o->setObjectName("cmdOwnName");
    return o;
});
// A factory may decline by returning null; create hands that null on and does not throw.
const rt::ClassRegistration regRefused("tstlib", "tstRefused", "tstBase", [] { return nullptr; });
// The factory makes a plain QObject although the registered parent is tstForm: ancestry follows
// the registered names, not the C++ types.
const rt::ClassRegistration regOwn("", "tstProgramOwn", "tstForm", [] { return new QObject; });
const rt::ClassRegistration regWidget("tstwidgets", "tstPanel", "container", [] { return new QWidget; });
// These two name each other as parent, so a walk up the ancestry that did not notice the repeat
// would never end.
const rt::ClassRegistration regLoopA("tstloop", "tstLoopA", "tstLoopB", [] { return new QObject; });
const rt::ClassRegistration regLoopB("tstloop", "tstLoopB", "tstLoopA", [] { return new QObject; });

const rt::ProcedureRegistration procJoin("tstprocs", "tstJoin", [](const QList<Value>& args) {
    QString text;
    for (const Value& v : args)
        text += v.toString();
    return Value(text);
});
// Registered after tstJoin, though it sorts before it, so the listing test can tell registration
// order from alphabetical order.
const rt::ProcedureRegistration procCount("tstprocs", "tstCount",
                                          [](const QList<Value>& args) { return Value(int(args.size())); });
const rt::ProcedureRegistration procOwn("", "tstAlways", [](const QList<Value>&) { return Value(true); });
const rt::ProcedureRegistration procTool("tsttools", "tstToolFn", [](const QList<Value>&) { return Value(7); });

// A procedure handed objects: it names them and counts the values after them.
struct ObjectProcRegistration {
    // Uses the overload of add whose function takes a list of objects ahead of the values; the
    // registrations above take values only.
    ObjectProcRegistration() {
        ProcedureRegistry::instance().add(
            "tstobjects", "tstNameThem", [](const QList<QObject*>& objects, const QList<Value>& values) {
                QStringList names;
                // A null object is named "-", so it still takes its place in the result.
                for (const QObject* o : objects) names << (o ? o->objectName() : QStringLiteral("-"));
                return Value(names.join(",") + "/" + QString::number(values.size()));
            });
    }
} const procObjects;

// Each test starts and ends with nothing loaded.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override { clearAll(); }
    // Empties all three lists, because a class or procedure can be reached through more than one
    // kind of module.
    static void clearAll() {
        for (ModuleKind k : {ModuleKind::ClassLibrary, ModuleKind::ProcedureFile, ModuleKind::FunctionLibrary})
            rt::loadedModules(k).clear();
    }
    static rt::ModuleList& classLibs() { return rt::loadedModules(ModuleKind::ClassLibrary); }
    static rt::ModuleList& procFiles() { return rt::loadedModules(ModuleKind::ProcedureFile); }
    static rt::ModuleList& fnLibs() { return rt::loadedModules(ModuleKind::FunctionLibrary); }
    static ClassRegistry& classes() { return ClassRegistry::instance(); }
    static ProcedureRegistry& procedures() { return ProcedureRegistry::instance(); }
};

// Only the last extension goes and both kinds of slash end a folder: "  CUSTOM\\My.Lib.vcx " is
// trimmed, loses CUSTOM and .vcx, and gives MY.LIB. In ".hidden" the dot starts the name, so
// nothing is cut off.
TEST(ModuleName, IsTheFileNameWithoutFolderAndExtension) {
    struct Case {
        const char* file;
        const char* module;
    } cases[] = {{"LIBS\\CCONTRLS.VCX", "CCONTRLS"}, {"progs/utility.prg", "UTILITY"},
                 {"utility", "UTILITY"},             {"  CUSTOM\\My.Lib.vcx ", "MY.LIB"},
                 {"\\COMMFILE\\PROCLIB\\S8STATE", "S8STATE"}, {".hidden", ".HIDDEN"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::moduleName(c.file), c.module) << c.file;
}

TEST_F(ModulesTest, AClassCanBeCreatedOnlyWhileItsModuleIsLoaded) {
    EXPECT_FALSE(classes().exists("tstForm"));
    try {
        classes().create("tstform");
        FAIL() << "created a class of a module that is not loaded";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::ClassNotFound);
        // The message shows the name in capitals, while the parameter keeps the caller's spelling.
        EXPECT_EQ(e.message(), "Class definition TSTFORM is not found.");
        EXPECT_EQ(e.parameter(), "tstform");
    }

    ASSERT_TRUE(classLibs().load("LIBS\\TSTLIB.VCX"));
    auto form = classes().create("TSTFORM");
    ASSERT_TRUE(form);
    // The test classes carry no Q_OBJECT macro, so their type is checked with dynamic_cast;
    // qobject_cast needs that macro.
    EXPECT_NE(dynamic_cast<tstform*>(form.get()), nullptr);
    // The object gets the spelling of the registration, not the "TSTFORM" that was asked for.
    EXPECT_EQ(form->objectName(), "tstForm");
    EXPECT_EQ(form->property("Class").toString(), "tstForm");
    EXPECT_EQ(classes().create("tstnamed")->objectName(), "cmdOwnName");
    EXPECT_EQ(classes().create("tstRefused"), nullptr);

    // A module loaded with folder and extension is released by its bare name, since both reduce to
    // TSTLIB.
    ASSERT_TRUE(classLibs().release("tstlib"));
    EXPECT_FALSE(classes().exists("tstForm"));
    // A procedure file provides its classes too.
    ASSERT_TRUE(procFiles().load("tstlib.prg"));
    EXPECT_TRUE(classes().exists("tstForm"));
}

TEST_F(ModulesTest, TheProgramsOwnClassesAndProceduresNeedNoModule) {
    EXPECT_TRUE(classes().exists("TSTPROGRAMOWN"));
    EXPECT_TRUE(classes().create("tstprogramown"));
    EXPECT_EQ(procedures().call("TSTALWAYS"), Value(true));
}

TEST_F(ModulesTest, IsAWalksTheRegisteredAncestry) {
    // No module is loaded here, so ancestry reads the registrations alone. The first name is
    // returned as it was asked for, the others as registered, and the walk ends at "custom", which
    // has no registration.
    EXPECT_EQ(classes().ancestry("TSTPROGRAMOWN"),
              QStringList({"TSTPROGRAMOWN", "tstForm", "tstBase", "custom"}));
    // A name counts as its own ancestor even if it is not registered, and an empty ancestor
    // matches nothing. The last case must come to an end although the two loop classes lead back
    // to each other.
    struct Case {
        const char* cls;
        const char* ancestor;
        bool isA;
    } cases[] = {
        {"tstProgramOwn", "TSTBASE", true}, {"tstForm", "tstform", true},
        {"tstForm", "CUSTOM", true},        {"tstForm", " tstBase ", true},
        {"tstBase", "tstForm", false},      {"tstForm", "tstFo", false}, // whole names only
        {"tstForm", "", false},             {"notregistered", "NOTREGISTERED", true},
        {"notregistered", "custom", false}, {"tstLoopA", "tstLoopB", true},
        {"tstLoopA", "custom", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classes().isA(c.cls, c.ancestor), c.isA) << c.cls << " / " << c.ancestor;
}

TEST_F(ModulesTest, LoadingANameOfNoModuleReportsNotFound) {
    EXPECT_FALSE(classLibs().load("LIBS\\NOSUCH.VCX"));
    EXPECT_FALSE(classLibs().load("tstprocs")); // a procedure file only, no classes
    EXPECT_FALSE(fnLibs().load("tstlib"));      // classes only, no functions
    // The empty name is refused, although the program's own entries are registered under it.
    EXPECT_FALSE(procFiles().load(""));
    EXPECT_TRUE(classLibs().names().isEmpty());
    EXPECT_TRUE(procFiles().names().isEmpty());
}

TEST_F(ModulesTest, AListKeepsItsNamesAndIsReplacedInOneStep) {
    ASSERT_TRUE(classLibs().load("LIBS\\TSTLIB.VCX"));
    // Loading a module again succeeds but leaves the first spelling and position in place, as the
    // text below shows.
    ASSERT_TRUE(classLibs().load("libs\\tstlib.vcx")); // loaded already: not twice
    ASSERT_TRUE(classLibs().load("CUSTOM\\TstWidgets.vcx"));
    EXPECT_EQ(classLibs().text(), "LIBS\\TSTLIB.VCX,CUSTOM\\TstWidgets.vcx");
    EXPECT_TRUE(classLibs().isLoaded("TSTWIDGETS"));

    const QString saved = classLibs().text();
    try {
        // The first name is valid, so a list changed name by name would already differ when the
        // second one fails. The text must be the same as before.
        classLibs().assign("tstwidgets, LIBS\\MISSING.VCX");
        FAIL() << "a missing module was accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        EXPECT_EQ(e.parameter(), "LIBS\\MISSING.VCX");
    }
    EXPECT_EQ(classLibs().text(), saved);

    classLibs().assign("");
    EXPECT_FALSE(classes().exists("tstForm"));
    // The text of a list can be assigned back to restore it, which lets a caller save and reset
    // the loaded modules.
    classLibs().assign(saved);
    EXPECT_EQ(classLibs().text(), saved);
    EXPECT_TRUE(classes().exists("tstPanel"));
    // Spaces are trimmed, the second name is dropped as the same module, and the empty piece after
    // the last comma is ignored, leaving "tstlib".
    classLibs().assign(" tstlib , TSTLIB.VCX,");
    EXPECT_EQ(classLibs().names(), QStringList({"tstlib"}));
    EXPECT_FALSE(classLibs().release("tstwidgets"));
}

TEST_F(ModulesTest, ProceduresAreCalledByNameWithTheirArguments) {
    try {
        procedures().call("tstJoin", {Value("a")});
        FAIL() << "called a procedure of a module that is not loaded";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        // An unknown procedure is reported as a missing program file: the name in lower case with
        // .prg added, while the parameter keeps the caller's spelling.
        EXPECT_EQ(e.message(), "File 'tstjoin.prg' does not exist.");
        EXPECT_EQ(e.parameter(), "tstJoin");
    }
    ASSERT_TRUE(procFiles().load("PROGS\\TSTPROCS"));
    EXPECT_TRUE(procedures().exists("TSTJOIN"));
    EXPECT_EQ(procedures().call("TSTJOIN", {Value("ab"), Value("c")}), Value("abc"));
    EXPECT_EQ(procedures().call("tstcount"), Value(0));
    EXPECT_FALSE(procedures().exists("tstToolFn"));
    ASSERT_TRUE(fnLibs().load("/opt/qv/run/TstTools.lib"));
    EXPECT_EQ(procedures().call("TSTTOOLFN"), Value(7));
}

TEST_F(ModulesTest, ObjectsAreHandedOnlyToAProcedureThatTakesThem) {
    QObject form;
    form.setObjectName("frmBugs");
    try {
        procedures().call("tstNameThem", {&form}, {});
        FAIL() << "called a procedure of a module that is not loaded";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        EXPECT_EQ(e.parameter(), "tstNameThem");
    }
    ASSERT_TRUE(procFiles().load("tstobjects"));
    ASSERT_TRUE(procFiles().load("tstprocs"));
    // The same object given twice is passed twice, and the two values are only counted, hence
    // "frmBugs,frmBugs/2".
    EXPECT_EQ(procedures().call("TSTNAMETHEM", {&form, &form}, {Value(true), Value(false)}),
              Value("frmBugs,frmBugs/2"));
    EXPECT_EQ(procedures().call("tstNameThem", {Value(1)}), Value("/1")); // called without objects
    // An empty object list is accepted by a procedure that takes values only; one real object, as
    // below, is refused instead of being dropped silently.
    EXPECT_EQ(procedures().call("tstCount", {}, {Value(1), Value(2)}), Value(2));
    try {
        procedures().call("tstCount", {&form}, {Value(1)});
        FAIL() << "an object reached a procedure that takes values only";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::InvalidArgument);
        EXPECT_EQ(e.parameter(), "tstCount");
    }
}

TEST_F(ModulesTest, AModuleListsWhatItProvides) {
    // Listing needs no loaded module: it reads the registrations, in the order they were made.
    EXPECT_EQ(classes().classesOf("LIBS\\TSTLIB.VCX"),
              QStringList({"tstBase", "tstForm", "tstNamed", "tstRefused"}));
    EXPECT_EQ(procedures().proceduresOf("tstprocs"), QStringList({"tstJoin", "tstCount"}));
    EXPECT_TRUE(classes().classesOf("nosuch").isEmpty());
    EXPECT_TRUE(classes().hasModule("TSTLIB"));
    EXPECT_FALSE(classes().hasModule(""));
    EXPECT_FALSE(procedures().hasModule(""));
}

TEST_F(ModulesTest, RegisteringAgainReplacesTheClassOfThatModule) {
    // The registry keeps this class after the test, so its module name is one that no other test
    // uses.
    classes().add("tstreplace", "tstSwap", "custom", [] { return new tstbase; });
    // Module and class names match whatever their case or extension, so this replaces the entry
    // above with its spelling, parent and factory. The checks below look at all three.
    classes().add("TSTREPLACE.VCX", "TSTSWAP", "tstBase", [] { return new tstform; });
    ASSERT_TRUE(classLibs().load("tstreplace"));
    EXPECT_EQ(classes().classesOf("tstreplace"), QStringList({"TSTSWAP"}));
    EXPECT_NE(dynamic_cast<tstform*>(classes().create("tstswap").get()), nullptr);
    EXPECT_TRUE(classes().isA("tstswap", "tstbase"));
}

} // namespace
