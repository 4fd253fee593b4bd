// The masked boxes of the controls library and the yes and no pictures, as the user types into
// them and as a form shows them.
#include "controls/czipcodetextbox.h"
#include "controls/yesimage.h"
#include "forms/formsapp.h"
#include "platform/fs/paths.h"
#include "support/paths.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct MaskedBoxes : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    QWidget form;
    QLineEdit other{&form};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        new QVBoxLayout(&form);
        form.layout()->addWidget(&other);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Types into the box from its start and leaves it; what the box then holds.
    rt::Value typeInto(ctextbox* box, const QString& text) {
        form.layout()->addWidget(box);
        box->setFocus(Qt::OtherFocusReason);
        box->setCursorPosition(0);
        QTest::keyClicks(box, text);
        other.setFocus(Qt::OtherFocusReason);
        return box->value();
    }
};

} // namespace

TEST_F(MaskedBoxes, TheMasksShowTheirLiteralsAndStoreTheCharactersAlone) {
    struct Case {
        const char* name;
        std::function<ctextbox*(QWidget*)> make;
        const char* typed;
        const char* shown;
        const char* stored;
    } const cases[] = {
        {"zip", [](QWidget* p) { return new czipcodetextbox(p); }, "123456789", "12345-6789", "123456789"},
        {"phone", [](QWidget* p) { return new cphonetextbox(p); }, "6145550100", "(614) 555-0100", "6145550100"},
        // A letter in a digit position is refused: the digits after it fill the number.
        {"phone with a letter", [](QWidget* p) { return new cphonetextbox(p); }, "61x45550100", "(614) 555-0100",
         "6145550100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctextbox* box = c.make(&form);
        EXPECT_EQ(box->Format(), "KR");
        const rt::Value stored = typeInto(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(stored.toString(), c.stored);
    }
}

TEST_F(MaskedBoxes, TheYesAndNoPicturesComeFromTheGraphicsFolder) {
    rt::fs::setProgramFolder(testpaths::runDir()); // the program folder of the run tree
    yesimage yes(&form);
    noimage no(&form);
    EXPECT_EQ(yes.Picture(), "..\\graphics\\yes.bmp");
    EXPECT_EQ(no.Picture(), "..\\graphics\\no.bmp");
    EXPECT_FALSE(yes.pixmap().isNull());
    EXPECT_FALSE(no.pixmap().isNull());
    EXPECT_NE(yes.pixmap().toImage(), no.pixmap().toImage());
    rt::fs::setProgramFolder(QString());
}
