// Opening forms by class name and the rights check, inside a program made on a copy of the run
// tree.
#include "core/app/doform.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/ui/form.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QPushButton>
#include <QToolBar>

namespace {

// What the test forms saw, by class.
struct Seen {
    int inits = 0;
    std::optional<QVariant> parameter;
    bool displayOnly = false;
};
QHash<QString, Seen>& seen() {
    static QHash<QString, Seen> s;
    return s;
}

class TestForm : public QObject, public rt::ui::Form {
public:
    TestForm(QString cls, bool accept, std::optional<QVariant> result = std::nullopt)
        : m_class(std::move(cls)), m_accept(accept), m_result(std::move(result)) {}
    bool initForm(const std::optional<QVariant>& parameter) override {
        Seen& s = seen()[m_class];
        ++s.inits;
        s.parameter = parameter;
        s.displayOnly = displayOnlyHandOver();
        return m_accept;
    }
    void showForm() override {}
    void releaseForm() override {}
    std::optional<QVariant> returnValue() const override { return m_result; }

private:
    QString m_class;
    bool m_accept;
    std::optional<QVariant> m_result;
};

const rt::ClassRegistration regA("", "tfAccepts", "form", [] { return new TestForm("tfAccepts", true); });
const rt::ClassRegistration regB("", "tfRefuses", "form", [] { return new TestForm("tfRefuses", false); });
const rt::ClassRegistration regC("", "tfAnswers", "form",
                                 [] { return new TestForm("tfAnswers", true, QVariant(42)); });

// A form whose Init adds a row to the array it is handed.
class ArrayForm : public TestForm {
public:
    ArrayForm() : TestForm("tfArray", true) {}
    bool initForm(const std::optional<QVariant>& parameter) override {
        if (parameter && parameter->canConvert<QVariantList*>())
            parameter->value<QVariantList*>()->append(QStringLiteral("added by the form"));
        return TestForm::initForm(parameter);
    }
};
const rt::ClassRegistration regD("", "tfArray", "form", [] { return new ArrayForm; });

struct DoFormTest : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        seen().clear();
    }
    // A user who is not the master user, with form rights listed.
    void logIn(RightsArray forms) {
        goApp->lmasteruser = false;
        goApp->aForms = std::move(forms);
    }
};

TEST_F(DoFormTest, BeforeAnyLoginEveryQuestionIsAllowed) {
    for (int type : {1, 2, 3, 4}) EXPECT_TRUE(AllowedAccess("USERENTRYFORM", type)) << type;
    EXPECT_FALSE(AllowedAccess("VELKARFORM", 0));
    EXPECT_FALSE(AllowedAccess("VELKARFORM", 5));
}

TEST_F(DoFormTest, FormRightsOfAUserWhoIsNotTheMaster) {
    logIn({{"VELKARFORM", false}, {"USERENTRYFORM", true}, {"DRUMSEYFORM", true}});
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"VelkarForm", false},   {" velkarform ", false},
        {"VELK", true},                    // names compare exactly: a prefix of a listed name is not it
        {"DrumseyForm", true},   {"USERENTRYFORM", false},               // the security form
        {"JexGlobalSettingForm", true},                                  // not listed
        {"  ", true},                                   // an empty name is no listed name
    };
    for (const auto& c : cases) EXPECT_EQ(AllowedAccess(c.name, 1), c.allowed) << c.name;
    goApp->setdisplayonly("VelkarForm");
    EXPECT_TRUE(AllowedAccess("VELKARFORM", 1));
    EXPECT_FALSE(AllowedAccess("USERENTRYFORM", 1)); // the hand-over lets its own class through
    goApp->setdisplayonly("UserEntryForm");
    EXPECT_FALSE(AllowedAccess("USERENTRYFORM", 1)); // not the user administration, even for display
    goApp->lDisplayOnly = true;
    goApp->cDisplayOnlyForm.clear();
    EXPECT_FALSE(AllowedAccess("VELKARFORM", 1)); // set for no class, it lets none through
    goApp->cleardisplayonly();
    goApp->aForms.clear();
    EXPECT_FALSE(AllowedAccess("USERENTRYFORM", 1)); // listed or not
    EXPECT_FALSE(AllowedAccess("SecuritySetupForm", 1));
    goApp->lmasteruser = true;
    EXPECT_TRUE(AllowedAccess("USERENTRYFORM", 1));
    EXPECT_TRUE(AllowedAccess("VELKARFORM", 1));
}

TEST_F(DoFormTest, ButtonPadAndBarRights) {
    goApp->lmasteruser = false;
    goApp->abuttons = {{"VELKARFORM,CMDPRINT", false}};
    goApp->apad = {{"FILE", false}};
    goApp->abar = {{"SECURITY", true}, {"LOGIN", false}};
    EXPECT_FALSE(AllowedAccess("VelkarForm,cmdPrint", 2));
    EXPECT_TRUE(AllowedAccess("DrumseyForm,cmdPrint", 2));
    EXPECT_FALSE(AllowedAccess("\\<File", 3));
    EXPECT_TRUE(AllowedAccess("\\-", 3));
    EXPECT_TRUE(AllowedAccess("FIL", 3)); // exact for pads and bars
    EXPECT_FALSE(AllowedAccess("Security", 4));
    EXPECT_FALSE(AllowedAccess("Login", 4));
    goApp->lmasteruser = true;
    EXPECT_TRUE(AllowedAccess("Security", 4));
}

TEST_F(DoFormTest, ARefusedFormIsNotCreatedAndAnswersFalse) {
    logIn({{"TFACCEPTS", false}});
    EXPECT_FALSE(FormAllowed("tfAccepts"));
    EXPECT_EQ(DoForm("tfAccepts"), QVariant(false));
    EXPECT_FALSE(FormRan(DoForm("tfAccepts")));
    EXPECT_EQ(seen()["tfAccepts"].inits, 0);
    ASSERT_EQ(ui.messageBox.shown().size(), 2);
    EXPECT_EQ(ui.messageBox.last().text, "Security restriction !");
    EXPECT_EQ(ui.messageBox.last().style, 0);
    // With the security off the rights are not asked.
    goApp->lallowsecurity = false;
    EXPECT_TRUE(FormAllowed("tfAccepts"));
    EXPECT_EQ(DoForm("tfAccepts"), QVariant(true));
    EXPECT_EQ(seen()["tfAccepts"].inits, 1);
}

TEST_F(DoFormTest, TheFormsInitDecidesAndItsResultComesBack) {
    EXPECT_EQ(DoForm("tfRefuses"), QVariant(false));
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_EQ(DoForm("tfAnswers"), QVariant(42));
    EXPECT_EQ(DoForm("tfAccepts"), QVariant(true));
    const struct {
        QVariant answer;
        bool ran;
    } answers[] = {{QVariant(true), true}, {QVariant(false), false}, {QVariant(42), true},
                   {QVariant(0), true}, {QVariant(QString()), true}};
    for (const auto& a : answers) EXPECT_EQ(FormRan(a.answer), a.ran) << a.answer.toString().toStdString();
}

TEST_F(DoFormTest, TheArgumentReachesInitOnlyWhenGiven) {
    DoForm("tfAccepts");
    EXPECT_FALSE(seen()["tfAccepts"].parameter.has_value());
    DoForm("tfAccepts", QVariant(false));
    ASSERT_TRUE(seen()["tfAccepts"].parameter.has_value());
    EXPECT_EQ(*seen()["tfAccepts"].parameter, QVariant(false));
}

TEST_F(DoFormTest, AnArrayGoesByReferenceSoTheFormsChangesReachTheCaller) {
    QVariantList rows{QStringLiteral("the caller's")};
    EXPECT_EQ(DoForm("tfArray", QVariant::fromValue(&rows)), QVariant(true));
    EXPECT_EQ(rows, (QVariantList{QStringLiteral("the caller's"), QStringLiteral("added by the form")}));
}

TEST_F(DoFormTest, AnUnknownClassIsARunTimeError) {
    try {
        DoForm("NoSuchForm");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::ClassNotFound);
    }
}

TEST_F(DoFormTest, DisplayOnlyOpensOnlyTheFormClassItWasSetForAndOnlyOnce) {
    logIn({{"TFACCEPTS", false}, {"TFANSWERS", false}});
    goApp->setdisplayonly("TFACCEPTS");
    DoForm("tfAnswers"); // another class gets no way past its right, and the request stays
    EXPECT_EQ(seen()["tfAnswers"].inits, 0);
    EXPECT_TRUE(goApp->isdisplayonlyfor("tfAccepts"));
    DoForm("tfArray"); // another class the rights allow opens as usual, and spends the request
    EXPECT_EQ(seen()["tfArray"].inits, 1);
    EXPECT_FALSE(seen()["tfArray"].displayOnly);
    EXPECT_FALSE(goApp->lDisplayOnly);
    DoForm("tfAccepts"); // so its own right refuses the form it was meant for
    EXPECT_EQ(seen()["tfAccepts"].inits, 0);

    goApp->setdisplayonly("TFACCEPTS");
    DoForm("tfAccepts"); // the class it was set for: past its right, for display
    EXPECT_EQ(seen()["tfAccepts"].inits, 1);
    EXPECT_TRUE(seen()["tfAccepts"].displayOnly);
    EXPECT_FALSE(goApp->lDisplayOnly);
    EXPECT_FALSE(displayOnlyHandOver());
    DoForm("tfAccepts"); // and once only
    EXPECT_EQ(seen()["tfAccepts"].inits, 1);
}

TEST(GetName, IndentsByLevelToFiftyCharacters) {
    const struct {
        const char* level;
        int dots;
    } cases[] = {{"01", 0}, {"0102", 10}, {"010203", 20}, {"010", 5}, {" 01 ", 0}, {"", 0}};
    for (const auto& c : cases) {
        const QString name = GetName(c.level, "  Velkar ");
        EXPECT_EQ(name.size(), 50) << c.level;
        EXPECT_EQ(name, (QString(c.dots, '.') + "Velkar").leftJustified(50)) << c.level;
    }
    EXPECT_EQ(GetName("0102", QString(60, 'x')), QString(10, '.') + QString(40, 'x'));
}

TEST_F(DoFormTest, MainToolbarControlsGetTheirEarlierStateBack) {
    auto* bar = new QToolBar(window.get());
    bar->setProperty("Class", "MainToolbar");
    auto* open = new QPushButton(bar);
    auto* off = new QPushButton(bar);
    auto* plain = new QPushButton(bar);
    open->setProperty("lPrevStatus", false);
    off->setProperty("lPrevStatus", false);
    off->setEnabled(false);
    goApp->oMainToolbar = bar;
    MainToolBarDisabled();
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(plain->isEnabled()); // without lPrevStatus a control is never touched
    MainToolBarEnabled();
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    // A second disabling before the enabling stores the disabled state.
    MainToolBarDisabled();
    MainToolBarDisabled();
    MainToolBarEnabled();
    EXPECT_FALSE(open->isEnabled());

    // The bar switched off as a whole, as an open dialog does: each control keeps its own state.
    open->setEnabled(true);
    bar->setEnabled(false);
    MainToolBarDisabled();
    MainToolBarEnabled();
    bar->setEnabled(true);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    goApp->oMainToolbar = nullptr;
}

} // namespace
