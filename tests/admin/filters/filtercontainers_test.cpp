// The filter containers and their collection, as the filter set-up form drives them: the condition
// each row writes (the SQL form and the expression form), reading a condition back into the
// controls, the three strings of a collection and their reading back.
#include "admin/cfiltercontainercollection.h"
#include "admin/cfiltervaluecontrols.h"
#include "admin/ctextboxfiltercontainer.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/clabel.h"
#include "platform/data/cursor.h"
#include "platform/data/cursorfilter.h"
#include "platform/error.h"
#include "platform/ui/scriptedui.h"

#include "support/qt_print.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A form's stand-in: the containers read its lFilterForView.
class Host : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool lFilterForView MEMBER lFilterForView)
public:
    // False makes the rows write the SQL form, true the expression form. It is a Qt property, so
    // it can be read by name from a plain QWidget parent.
    bool lFilterForView = false;
};

// Field name, type and caption are set before Init, which works from them. An empty caption leaves
// the label as the container made it, which the phone row relies on. The parent owns the row.
template <typename T>
T* container(QWidget* parent, const char* field, const char* type, const char* caption) {
    auto* c = new T(parent);
    c->cfieldname = QString::fromLatin1(field);
    c->cfieldtype = QString::fromLatin1(type);
    if (*caption) c->lblFldCaption->setText(QString::fromLatin1(caption));
    c->Init();
    return c;
}

// Rows are children of host and live as long as it does. ScriptedUi stands in for the user's
// answers to message boxes and pickers.
class Containers : public ::testing::Test {
protected:
    Host host;
    rt::ui::ScriptedUi ui;

    // The user picks the operator in the row's list.
    static void choose(cfiltercontainer* row, const char* op) {
        // Goes through the list itself, where other tests call chooseoperator. An operator the
        // list lacks gives index -1, so nothing would be chosen.
        row->cboOperator->setCurrentIndex(row->cboOperator->findText(QString::fromLatin1(op)));
        row->refreshfilterobjects();
    }
    // The user types into a value box, over what it held.
    static void type(cfiltertextbox* box, const QString& text) {
        // Key events work on the focused box, so tests that type show the host first. A mask's
        // fixed characters survive the delete and the cursor can be left behind them, hence the
        // move to position 0 before typing.
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(0);
        QTest::keyClicks(box, text);
    }
    // The values of one field of the rows a written condition lets through.
    static QStringList selected(const QString& field, const QStringList& values, const QString& condition) {
        // Runs a written condition against real records, which shows that the text both parses and
        // selects. The field is 20 characters wide, so values come back padded and are trimmed.
        auto c = rt::Cursor::create({{field, rt::Type::Character, 20, 0}});
        for (const QString& v : values) {
            c->appendBlank();
            c->setValue(field, rt::Value(v));
        }
        rt::CursorFilter::apply(*c, condition, rt::SessionSettings{});
        QStringList out;
        for (c->goTop(); !c->eof(); c->skip(1)) out << c->value(field).toString().trimmed();
        return out;
    }
};

} // namespace

// Four rows serve all the cases in turn, so each case has to set every control it depends on.
TEST_F(Containers, EachRowWritesOneConditionOfTheFilterFormat) {
    auto* city = container<ctextboxfiltercontainer>(&host, "owner.ccity", "C", "City");
    auto* rent = container<ctextboxfiltercontainer>(&host, "nrent", "N", "Rent");
    auto* moved = container<cdateboxfiltercontainer>(&host, "dmovein", "D", "Moved in");
    auto* flag = container<ccheckboxfiltercontainer>(&host, "lflag", "L", "Flag");
    // Several cases carry a rule. ALL writes nothing even with a value present, and IS NULL
    // ignores both the value and the upper-casing. The bounds M and B come out as 'B' AND 'M'.
    // Outer blanks are cut and an apostrophe is doubled, so "  O'Neil " becomes 'O''Neil'. In the
    // expression form the wildcard % turns into *. An empty date is written {/}.
    struct Case {
        cfiltercontainer* row;
        const char* op;
        rt::Value value1, value2;
        // withCase ticks chkMatchCase, which puts UPPER around the field and upper-cases the
        // value. noAlias drops the part before the dot: OWNER.CCITY becomes CCITY.
        bool negate, withCase, noAlias, expression;
        const char* written;
    } const cases[] = {
        {city, "LIKE", rt::Value("Bos%"), {}, false, false, false, false, "( OWNER.CCITY LIKE 'Bos%' )"},
        {city, "LIKE", rt::Value("Bos%"), {}, true, true, false, false, "(! UPPER(OWNER.CCITY) LIKE 'BOS%' )"},
        {city, "=", rt::Value("  O'Neil "), {}, false, false, true, false, "( CCITY = 'O''Neil' )"},
        {city, "ALL", rt::Value("Boston"), {}, false, false, false, false, ""},
        {city, "IS NULL", rt::Value("Boston"), {}, false, true, false, false, "( OWNER.CCITY IS NULL )"},
        {city, "BETWEEN", rt::Value("M"), rt::Value("B"), false, false, false, false,
         "( OWNER.CCITY BETWEEN 'B' AND 'M' )"},
        {city, "LIKE", rt::Value("Bos%"), {}, true, true, false, true, "(! LIKE('BOS*', UPPER(OWNER.CCITY) )  )"},
        {rent, "BETWEEN", rt::Value(900.0, 2), rt::Value(500.0, 2), false, false, false, false,
         "( NRENT BETWEEN 500.00 AND 900.00 )"},
        {rent, "BETWEEN", rt::Value(900.0, 2), rt::Value(500.0, 2), false, false, false, true,
         "( BETWEEN(NRENT, 500.00, 900.00 )  )"},
        {rent, ">=", rt::Value(12.5, 2), {}, false, false, false, false, "( NRENT >= 12.50 )"},
        {moved, "=", rt::Value(QDate(2026, 12, 27)), {}, false, false, false, false,
         "( DMOVEIN = {^2026/12/27} )"},
        {moved, "!=", rt::Value(QDate()), {}, false, false, false, false, "( DMOVEIN != {/} )"},
        {flag, "=", rt::Value(true), {}, false, false, false, false, "( LFLAG = .T. )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Set before buildfilterstring, which writes the form that the host asks for.
        host.lFilterForView = c.expression;
        // Clears what the previous case left in the same row.
        c.row->initializeobjectdefaults();
        c.row->chooseoperator(c.op);
        c.row->refreshfilterobjects();
        c.row->chkNot->setValue(rt::Value(c.negate ? 1 : 0));
        c.row->chkMatchCase->setValue(rt::Value(c.withCase ? 1 : 0));
        // Empties the first value, so a case for the same row cannot pass on the value of the one
        // before.
        c.row->setvalue(c.row->cobjectname1, QString());
        // The first control is a text box or a check box, depending on the row. The cast that does
        // not fit gives null, so just the matching line acts.
        if (auto* box = qobject_cast<cfiltertextbox*>(c.row->valuecontrol(c.row->cobjectname1))) box->setValue(c.value1);
        if (auto* box = qobject_cast<cCheckBox*>(c.row->valuecontrol(c.row->cobjectname1))) box->setValue(c.value1);
        // Cases with a single value put a null here, which clears any second bound from an earlier
        // case.
        if (auto* box = qobject_cast<cfiltertextbox*>(c.row->valuecontrol(c.row->cobjectname2))) box->setValue(c.value2);
        c.row->buildfilterstring(c.noAlias);
        EXPECT_EQ(c.row->cfilterstring, QString::fromLatin1(c.written));
    }
}

TEST_F(Containers, OperatorsAndControlsFollowTheTypeAndTheChoice) {
    auto* city = container<ctextboxfiltercontainer>(&host, "ccity", "C", "City");
    auto* flag = container<ccheckboxfiltercontainer>(&host, "lflag", "L", "Flag");
    EXPECT_EQ(city->operators(), (QStringList{"ALL", "=", "==", "!=", ">", ">=", "<", "<=", "LIKE", "IS NULL", "BETWEEN"}));
    // A logical field has no order and no text, so the comparisons by size, LIKE and BETWEEN are
    // left out.
    EXPECT_EQ(flag->operators(), (QStringList{"ALL", "=", "==", "!=", "IS NULL"}));
    EXPECT_EQ(city->cordercaption, "City"); // its caption, for the order lists
    // ALL needs no controls at all. IS NULL can still be negated but takes no value. BETWEEN is
    // the one that brings the second box and the word between the two.
    struct Case {
        const char* op;
        bool caseOn, notOn, first, second;
    } const cases[] = {
        {"ALL", false, false, false, false},
        {"IS NULL", false, true, false, false},
        {"BETWEEN", true, true, true, true},
        {"=", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        city->chooseoperator(c.op);
        city->refreshfilterobjects();
        EXPECT_EQ(city->chkMatchCase->isEnabled(), c.caseOn);
        EXPECT_EQ(city->chkNot->isEnabled(), c.notOn);
        // Tests isHidden and not isVisible: the host is never shown here, so isVisible would be
        // false for every child.
        EXPECT_EQ(!city->txtValue1->isHidden(), c.first);
        EXPECT_EQ(!city->txtValue2->isHidden(), c.second);
        EXPECT_EQ(!city->lblAnd->isHidden(), c.second);
    }
    // LIKE frees a masked box for wildcards; another operator puts the mask back.
    auto* phone = container<cphonetextboxfiltercontainer>(&host, "cphone", "C", "");
    // The caption passed in was empty, so this is the label the phone row brings itself.
    EXPECT_EQ(phone->lblFldCaption->text(), "Phone ");
    phone->chooseoperator("LIKE");
    phone->refreshfilterobjects();
    // Under the mask a letter or a % could not be typed, so LIKE has to lift it.
    EXPECT_TRUE(phone->txtValue1->InputMask().isEmpty());
    phone->chooseoperator("=");
    phone->refreshfilterobjects();
    EXPECT_EQ(phone->txtValue1->InputMask(), "(999) 999-9999");
    EXPECT_EQ(phone->txtValue2->InputMask(), "(999) 999-9999");
}

// A LIKE value without a wildcard must match the whole field: Bosto finds Bosto and neither Boston
// nor Bostonia, and B finds nothing. The last letter typed must not be lost or taken for a
// wildcard.
TEST_F(Containers, ALikeValueTypedWithoutWildcardKeepsEveryLetterInTheExpressionForm) {
    auto* city = container<ctextboxfiltercontainer>(&host, "ccity", "C", "City");
    // The boxes can take the focus and the typed keys only when the host is shown.
    host.show();
    const QStringList cities{"Boston", "Bostonia", "Bosto", "Austin"};
    struct Case {
        const char* typed;
        // True makes the comparison blind to case, as both sides are upper-cased: boston becomes
        // BOSTON and finds Boston.
        bool withCase;
        const char* expression; // the expression form; the SQL form writes the value as typed
        QStringList found;
    } const cases[] = {
        {"Boston", false, "( LIKE('Boston', CCITY )  )", {"Boston"}},
        {"Bosto", false, "( LIKE('Bosto', CCITY )  )", {"Bosto"}},
        {"Bos%", false, "( LIKE('Bos*', CCITY )  )", {"Boston", "Bostonia", "Bosto"}},
        {"boston", true, "( LIKE('BOSTON', UPPER(CCITY) )  )", {"Boston"}},
        {"B", false, "( LIKE('B', CCITY )  )", {}},
        {"%", false, "( LIKE('*', CCITY )  )", cities},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case is written twice from the same controls, first as an expression and then as
        // SQL, to show that only the form differs.
        host.lFilterForView = true;
        choose(city, "LIKE");
        city->chkMatchCase->setValue(rt::Value(c.withCase ? 1 : 0));
        type(city->txtValue1, QString::fromLatin1(c.typed));
        city->buildfilterstring(false);
        EXPECT_EQ(city->cfilterstring, QString::fromLatin1(c.expression));
        // The expression is run as well as compared, so a text that looks right but selects
        // wrongly would fail.
        EXPECT_EQ(selected("ccity", cities, city->cfilterstring), c.found);
        host.lFilterForView = false;
        city->buildfilterstring(false);
        const QString typed = c.withCase ? QString::fromLatin1(c.typed).toUpper() : QString::fromLatin1(c.typed);
        // Only the end is compared, because the field in front may or may not stand inside UPPER.
        EXPECT_TRUE(city->cfilterstring.endsWith("LIKE '" + typed + "' )")) << city->cfilterstring.toStdString();
    }
}

TEST_F(Containers, BothPhoneBoundsTakeOneMaskAndAreWrittenAndOrderedAsStored) {
    auto* phone = container<cphonetextboxfiltercontainer>(&host, "cphone", "C", "");
    host.show();
    // Stored as the program's phone box stores a number: its ten digits.
    const QStringList stored{"6145550099", "6145550100", "6145550150", "6145550199", "9375550100"};
    // The second case types the first one's bounds the wrong way round and expects the same
    // result. The third crosses area codes: 937 is typed first, yet 6145550150 is written first,
    // and the find runs from there up to 9375550100.
    struct Case {
        const char* low;  // typed into the first box
        const char* high; // typed into the second
        const char* written;
        QStringList found;
    } const cases[] = {
        {"6145550100", "6145550199", "( CPHONE BETWEEN '6145550100' AND '6145550199' )",
         {"6145550100", "6145550150", "6145550199"}},
        {"6145550199", "6145550100", "( CPHONE BETWEEN '6145550100' AND '6145550199' )",
         {"6145550100", "6145550150", "6145550199"}},
        {"9375550100", "6145550150", "( CPHONE BETWEEN '6145550150' AND '9375550100' )",
         {"6145550150", "6145550199", "9375550100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " " + c.high);
        choose(phone, "BETWEEN");
        type(phone->txtValue1, QString::fromLatin1(c.low));
        type(phone->txtValue2, QString::fromLatin1(c.high));
        // Both bounds need the same mask; otherwise one would be written with different characters
        // and the ordering would compare unlike texts.
        EXPECT_EQ(phone->txtValue1->InputMask(), phone->txtValue2->InputMask());
        // The display carries the mask: 6145550100 shows as (614) 555-0100, while the condition
        // below has digits only.
        EXPECT_EQ(phone->txtValue1->text(), "(" + QString::fromLatin1(c.low).left(3) + ") " +
                                                QString::fromLatin1(c.low).mid(3, 3) + "-" +
                                                QString::fromLatin1(c.low).mid(6));
        phone->buildfilterstring(false);
        EXPECT_EQ(phone->cfilterstring, QString::fromLatin1(c.written));
        EXPECT_EQ(selected("cphone", stored, phone->cfilterstring), c.found);
    }
    // A number typed in part is written as far as it was typed.
    choose(phone, "=");
    // Six digits fill the mask up to the second group. Neither the open positions nor the fixed
    // characters may appear in the condition.
    type(phone->txtValue1, "614555");
    phone->buildfilterstring(false);
    EXPECT_EQ(phone->cfilterstring, "( CPHONE = '614555' )");
    // Bounds saved with the mask's characters read back as digits and are written as stored.
    const struct {
        // The first piece also lacks the blank after the bracket and has its higher bound in
        // front, so reading it back tests both the cleaning and the ordering.
        const char* piece;
        const char* written;
    } older[] = {
        {"CPHONE BETWEEN '(614)555-0199' AND '(614) 555-0100'", "( CPHONE BETWEEN '6145550100' AND '6145550199' )"},
        {"CPHONE = '(614) 555-0100'", "( CPHONE = '6145550100' )"},
    };
    for (const auto& o : older) {
        SCOPED_TRACE(o.piece);
        phone->cfilterstring = QString::fromLatin1(o.piece);
        phone->setfiltervalues();
        // The blank is back after the bracket, which shows that the digits were laid into the mask
        // again and not copied from the saved text.
        EXPECT_EQ(phone->txtValue1->text().left(6), "(614) ");
        phone->buildfilterstring(false);
        EXPECT_EQ(phone->cfilterstring, QString::fromLatin1(o.written));
    }
}

TEST_F(Containers, AMaskedValueLosesItsUnfilledTailAndANumberThatIsNotFiniteIsRefused) {
    auto* zip = container<cziptextboxfiltercontainer>(&host, "czip", "C", "");
    zip->chooseoperator("=");
    zip->refreshfilterobjects();
    // Five digits do not fill the box's mask; what stays open must not be written. The value is
    // set directly, without key events, so the host need not be shown.
    zip->txtValue1->setValue(rt::Value("12345"));
    zip->buildfilterstring(false);
    EXPECT_EQ(zip->cfilterstring, "( CZIP = '12345' )");

    auto* rent = container<ctextboxfiltercontainer>(&host, "nrent", "N", "Rent");
    rent->chooseoperator("=");
    rent->refreshfilterobjects();
    // A double can hold infinity, but the filter format has no way to write it, so building must
    // fail instead of producing the text inf.
    rent->txtValue1->setValue(rt::Value(std::numeric_limits<double>::infinity(), 2));
    // An earlier condition stands here to make sure that the failing build has a string to deal
    // with. The last check of this test looks at the same field after the error.
    rent->cfilterstring = "( NRENT = 1.00 )";
    try {
        rent->buildfilterstring(false);
        // Reached only when no error was raised; it records the failure with the text that was
        // written.
        ADD_FAILURE() << "written: " << rent->cfilterstring.toStdString();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::NumericOverflow);
        // The error names the row by its caption, so the user can tell which value to correct.
        EXPECT_TRUE(e.message().contains("Rent")) << e.message().toStdString();
    }
    EXPECT_FALSE(rent->cfilterstring.contains("inf"));
}

// Takes the opposite way from the writing test: text goes in, controls are checked, and the same
// controls must then produce that text again.
TEST_F(Containers, AConditionReadsBackIntoTheControls) {
    auto* city = container<ctextboxfiltercontainer>(&host, "alias.field", "C", "City");
    auto* rent = container<ctextboxfiltercontainer>(&host, "nrent", "N", "Rent");
    auto* flag = container<ccheckboxfiltercontainer>(&host, "lflag", "L", "Flag");
    auto* moved = container<cdateboxfiltercontainer>(&host, "dmovein", "D", "Moved");
    struct Case {
        cfiltercontainer* row;
        // Pieces come without their outer parentheses and may start with a blank. One holds AND
        // inside a quoted value, 'A AND B', which must not be taken for the separator of the
        // bounds.
        const char* piece; // as the collection hands it over
        const char* op;
        bool negate, withCase;
        rt::Value value1, value2;
        // Needed where reading and writing differ: a date saved as CONVERT(datetime, ...) comes
        // back out as {^2026/01/02}.
        const char* written = nullptr; // written again with local data; the piece itself when null
    } const cases[] = {
        {city, "! UPPER(ALIAS.FIELD) = 'ABC'", "=", true, true, rt::Value("ABC"), {}},
        {city, " ALIAS.FIELD = 'O''Neil'", "=", false, false, rt::Value("O'Neil"), {}},
        {city, "ALIAS.FIELD BETWEEN 'A AND B' AND 'C'", "BETWEEN", false, false, rt::Value("A AND B"), rt::Value("C")},
        {city, "ALIAS.FIELD IS NULL", "IS NULL", false, false, rt::Value(""), {}},
        {rent, "NRENT BETWEEN 500.00 AND 900.00", "BETWEEN", false, false, rt::Value(500.0, 2), rt::Value(900.0, 2)},
        {flag, "LFLAG = .T.", "=", false, false, rt::Value(true), {}},
        {moved, "DMOVEIN >= {^2026/12/27}", ">=", false, false, rt::Value(QDate(2026, 12, 27)), {}},
        {moved, "DMOVEIN = CONVERT(datetime, '2026/01/02', 120)", "=", false, false, rt::Value(QDate(2026, 1, 2)), {},
         "DMOVEIN = {^2026/01/02}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        c.row->cfilterstring = QString::fromLatin1(c.piece);
        c.row->setfiltervalues();
        EXPECT_EQ(c.row->chosenoperator(), c.op);
        EXPECT_EQ(c.row->chkNot->value().toBool(), c.negate);
        EXPECT_EQ(c.row->chkMatchCase->value().toBool(), c.withCase);
        // Compared as text, so one check serves strings, numbers, dates and logicals. For IS NULL
        // the box is expected to be empty.
        EXPECT_EQ(c.row->rawvalue(c.row->cobjectname1).toString(), c.value1.toString());
        // A null second value marks a case without a second bound, and its control is left
        // unchecked.
        if (c.value2.type() != rt::Type::Null)
            EXPECT_EQ(c.row->rawvalue(c.row->cobjectname2).toString(), c.value2.toString());
        // Written again, the condition is the piece in its parentheses (a text's case aside).
        c.row->buildfilterstring(false);
        // Cuts the outer parentheses and removes every blank on both sides, so "(!
        // UPPER(ALIAS.FIELD) = 'ABC' )" is compared as !UPPER(ALIAS.FIELD)='ABC'. Blanks inside
        // quoted values go too, which the value checks above make up for.
        EXPECT_EQ(c.row->cfilterstring.mid(1, c.row->cfilterstring.size() - 2).trimmed().remove(' '),
                  QString::fromLatin1(c.written ? c.written : c.piece).trimmed().remove(' '))
            << c.row->cfilterstring.toStdString();
    }
}

TEST_F(Containers, TheCollectionJoinsItsConditionsAndOrderAndReadsThemBack) {
    // The constructor sets up each row before addfilter, and Init comes after the last one, as the
    // lists checked below are complete only then. Project and section set no field type and are
    // treated as text.
    struct Collection : cfiltercontainercollection {
        Collection() {
            auto* project = new ctextboxfiltercontainer(this);
            project->cfieldname = "BUGS.project";
            project->lblFldCaption->setText("Project");
            addfilter(project, "cntProject");
            auto* section = new ctextboxfiltercontainer(this);
            section->cfieldname = "BUGS.section";
            section->lblFldCaption->setText("Section");
            addfilter(section, "cntSection");
            auto* days = new ctextboxfiltercontainer(this);
            days->cfieldname = "ndays";
            days->cfieldtype = "N";
            // Sends the row's condition to chavingstring instead of cfilterstring.
            days->lcalculatedfield = true;
            // Keeps the row out of both order lists, although it still counts as a filter row.
            days->lallowordering = false;
            addfilter(days, "cntDays");
        }
    } c;
    c.Init();
    EXPECT_EQ(c.afiltercontainers, (QStringList{"cntProject", "cntSection", "cntDays"}));
    // Fields and captions run in parallel: the same index means the same row, which lets a caption
    // chosen by the user lead back to its field.
    EXPECT_EQ(c.aavailableorderfields, (QStringList{"BUGS.project", "BUGS.section"}));
    EXPECT_EQ(c.aavailableordercaptions, (QStringList{"Project", "Section"}));
    // Empty strings: every row ALL, no order chosen, every order field offered.
    QStringList selected, others;
    // descending[i] belongs to selected[i], so the two lists must always have the same length and
    // order.
    QList<bool> descending;
    // The three strings are still empty at this point, which is the state of a new filter.
    c.setselectedfilterorderinfo(selected, others, descending);
    for (cfiltercontainer* row : c.containers()) EXPECT_EQ(row->chosenoperator(), "ALL");
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(others, (QStringList{"Project", "Section"}));
    // Two conditions read back into their rows; the calculated field's goes to HAVING.
    c.cfilterstring = "( BUGS.PROJECT = 'Velkar' ) AND ( BUGS.SECTION LIKE 'Belt%' )";
    c.chavingstring = "( NDAYS > 3.00 )";
    // The first entry is the main sort key, and ascending order has no suffix. It names section
    // before project, against the order in which the rows were added, to show that the string
    // decides.
    c.corderstring = "BUGS.section DESC,BUGS.project";
    c.setselectedfilterorderinfo(selected, others, descending);
    EXPECT_EQ(c.container("cntProject")->chosenoperator(), "=");
    EXPECT_EQ(c.container("cntSection")->chosenoperator(), "LIKE");
    EXPECT_EQ(c.container("cntDays")->chosenoperator(), ">");
    EXPECT_EQ(selected, (QStringList{"Section", "Project"}));
    EXPECT_EQ(descending, (QList<bool>{true, false}));
    // Both order fields are chosen now, so none is left to offer.
    EXPECT_TRUE(others.isEmpty());
    // Feeds the lists just read straight back, so all three strings must come out unchanged.
    c.getselectedfilterorderinfo(selected, descending, false);
    EXPECT_EQ(c.cfilterstring, "( BUGS.PROJECT = 'Velkar' ) AND ( BUGS.SECTION LIKE 'Belt%' )");
    EXPECT_EQ(c.chavingstring, "( NDAYS > 3.00 )");
    EXPECT_EQ(c.corderstring, "BUGS.section DESC,BUGS.project");
    // Without aliases, as a navigation list's filter is written.
    c.getselectedfilterorderinfo({"Project"}, {true}, true);
    EXPECT_EQ(c.cfilterstring, "( PROJECT = 'Velkar' ) AND ( SECTION LIKE 'Belt%' )");
    // The alias goes from the order as well. Order fields keep the case they were given, while the
    // conditions are written in capitals.
    EXPECT_EQ(c.corderstring, "project DESC");
}

#include "filtercontainers_test.moc"
