// The calculator dialog driven through its own buttons and the keyboard: what the display shows,
// the notices, and the number it hands back when it closes.
#include "controls/ccalculator.h"
#include "core/app/doform.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cbaseform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "support/appfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Calculator : AppFixture {
    // Plays the keys on a fresh dialog: b7 presses the button 7, k7 types 7, "k+" types +,
    // "Enter" and "Back" press those keys, anything else is the caption of a button.
    void play(cCalculator& c, const QString& keys) {
        static const QHash<QString, QString> buttons = {
            {"+", "cmdplus"}, {"-", "cmdminus"}, {"*", "cmdmulti"}, {"/", "cmddiv"}, {"=", "cmdequal"},
            {".", "cmddot"}, {"sqrt", "cmdSqrt"}, {"%", "cmdper"}, {"1/x", "cmdinv"}, {"+/-", "cmdPlusMin"},
            {"MC", "cmdMC"}, {"MR", "cmdMR"}, {"MS", "cmdMS"}, {"M+", "cmdMPlus"}, {"C", "cmdC"},
            {"CE", "cmdCE"}, {"Back", "cmdBack"}};
        for (const QString& k : keys.split(' ', Qt::SkipEmptyParts)) {
            if (k.startsWith('b') && k.size() == 2) {
                c.button("cmd" + k.mid(1))->click();
            } else if (k.startsWith('k') && k.size() == 2) {
                QTest::keyClicks(&c, k.mid(1));
            } else if (k == "Enter") {
                QTest::keyClick(&c, Qt::Key_Return);
            } else if (k == "BS") {
                QTest::keyClick(&c, Qt::Key_Backspace);
            } else {
                ASSERT_TRUE(buttons.contains(k)) << k.toStdString();
                c.button(buttons.value(k))->click();
            }
        }
    }
};

TEST_F(Calculator, KeysAndWhatTheyShow) {
    const struct {
        const char* keys;
        const char* display;
        const char* notice; // the last notice shown, "" for none
        const char* memory;
    } cases[] = {
        {"b2 + b3 * b4 =", "20", "", ""},                  // left to right, no precedence
        {"k2 k+ k3 k* k4 Enter", "20", "", ""},
        {"b2 + b3 = b4 =", "9", "", ""},                   // a number after = goes on with +
        {"b2 + = =", "6", "", ""},                         // = repeats + 2
        {"k2 + k3 Enter", "5", "", ""},                    // one Enter, one =
        {"b8 / =", "0", "Can not Devide by Zero...", ""},  // 8 / 0: cleared
        {"b8 / b0 =", "0", "Can not Devide by Zero...", ""},
        {"b8 / b2 = +", "4", "", ""},                      // after a division: no message
        {"b8 / b2 = + b3 =", "7", "", ""},
        {"b8 / b2 = =", "2", "", ""},
        {"k0 . k5", "0.5", "", ""},
        {"b0 . b5", "0.5", "", ""},
        {"k1 k0 k0", "100", "", ""},
        {"k0 k5", "0", "", ""},                            // typed: no digit after a lone 0
        {"b0 b7", "07", "", ""},                           // the buttons do append
        {"b0 b0", "0", "", ""},
        {"b5 + b0 =", "5", "", ""},
        {"b1 b0 / b4 =", "2.5", "", ""},
        {"b2 sqrt", "1.4142", "", ""},
        {"b1 / b3 =", "0.3333", "", ""},
        {"b5 MS C MR + b2 =", "7", "", "M"},
        {"b5 MS C b2 M+ MR", "7", "", "M"},
        {"b5 MS b2", "52", "", "M"},              // MS leaves the entry as it was
        {"b8 / +", "0", "Can not Devide by Zero...", ""},
        {"b5 MS MC MR", "0", "", ""},
        {"b2 + b3 = +/-", "-5", "", ""},
        {"b2 + b3 = +/- +", "0", "", ""},                  // 5 + -5
        {"b2 b0 b0 + b1 b0 %", "20", "", ""},
        {"b2 b0 b0 + b1 b0 % =", "220", "", ""},
        {"b9 +/- sqrt", "-9", "Can not take the Square Root of a negative number...", ""},
        {"b0 1/x", "0", "Can not Devide by Zero...", ""},
        {"b4 1/x", "0.25", "", ""},
        {"b1 b2 . b5 Back", "12", "", ""},
        {"b1 . b2 b5 BS", "1.2", "", ""},
        {"b1 b5 + Back", "1", "", ""},
        {"b7 Back", "0", "", ""},
        {"b5 + b3 CE b2 =", "7", "", ""},
        {"b5 + b3 C", "0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        cCalculator calc;
        ui.waitWindow.forget();
        play(calc, c.keys);
        EXPECT_EQ(calc.txtVal->text(), c.display);
        EXPECT_EQ(calc.lblMemory->text(), c.memory);
        const QString notice = ui.waitWindow.shown().isEmpty() ? QString() : ui.waitWindow.shown().last().text;
        EXPECT_EQ(notice, c.notice);
    }
}

// What the calculator hands back on closing: the result of "=" while it is shown, else nothing.
TEST_F(Calculator, ClosingHandsBackTheResultOfEqualsOrNothing) {
    const std::optional<double> none;
    const struct {
        const char* keys;
        std::optional<double> result;
    } cases[] = {
        {"", none},                  // closed at once
        {"k9", none},                // typed only
        {"b1 . b5", none},
        {"b9 sqrt", none},           // a one-number operation is no result
        {"k9 Enter", 9},
        {"b9 sqrt =", 3},
        {"b2 + b3 =", 5},
        {"k2 k+ k3 k=", 5},
        {"b2 + b3 = MS", 5},         // the display still shows the result
        {"b2 + b3 = +", 5},          // only the pending operation changed
        {"b2 + b3 = b4", none},      // a new number was typed over it
        {"b2 + b3 = +/-", none},
        {"b2 + b3 = + b1 +", none},  // an operation key computed 6, no "="
        {"b2 + b3 = C", none},
        {"b2 + b3 = CE", none},
        {"b2 + b3 = Back", none},
        {"b8 / =", none},            // division by zero clears everything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        goApp->ncalcresult = -1;
        QTimer::singleShot(0, qApp, [&] {
            auto* calc = qobject_cast<cCalculator*>(QApplication::activeModalWidget());
            if (!calc)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<cCalculator*>(w); found && found->isVisible()) calc = found;
            ASSERT_TRUE(calc);
            EXPECT_EQ(calc->windowTitle(), "Calculator");
            play(*calc, c.keys);
            QTest::keyClick(calc, Qt::Key_Escape);
        });
        EXPECT_EQ(DoForm("cCalculator"), QVariant(true));
        EXPECT_EQ(goApp->ncalcresult, c.result);
    }
}

// The numeric box's right-click Calculator: the field takes the result of "="; closed without
// one, the calculator leaves the field as it was.
TEST_F(Calculator, ANumericBoxTakesTheResultOfItsRightClickCalculator) {
    const struct {
        const char* keys;
        double field;
    } cases[] = {{"k9", 42}, {"b1 b2 + b3 =", 15}, {"", 42}, {"k9 Enter", 9}, {"b1 b2 + b3 = b7", 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        CBaseForm form;
        form.datasession().open(rt::Cursor::create({{"namount", rt::Type::Numeric, 10, 2}}), "cAmounts");
        form.datasession().cursor("cAmounts")->appendBlank();
        form.datasession().cursor("cAmounts")->setValue("namount", rt::Value(42.0, 2));
        auto* box = new ctextbox(&form);
        box->setControlSource("cAmounts.namount");
        box->Init();
        ui.shortcutMenu.queueChoice(2);
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* calc = qobject_cast<cCalculator*>(w); calc && calc->isVisible()) {
                    play(*calc, c.keys);
                    QTest::keyClick(calc, Qt::Key_Escape);
                }
        });
        box->RightClick();
        EXPECT_DOUBLE_EQ(box->value().toDouble(), c.field);
        EXPECT_DOUBLE_EQ(form.datasession().cursor("cAmounts")->value("namount").toDouble(), c.field);
    }
}

TEST_F(Calculator, NoButtonTakesTheFocus) {
    cCalculator calc;
    for (QPushButton* b : calc.findChildren<QPushButton*>()) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
    EXPECT_EQ(calc.findChildren<QPushButton*>().size(), 27);
}

} // namespace
