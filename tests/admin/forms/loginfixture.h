#pragma once
// The program made from a copy of the run tree, as AppFixture makes it, with its main menu, and
// the housing database TARVO of that copy (DATA/TARVO.DBC: the users SUPERVISOR and ANALYST and
// their rights, built from data/databases/TARVO) for the tests of the login and the user forms.
//
// The tests reach the forms the way a user does: File > Login, typing into the dialog's boxes
// and clicking its buttons while its own event loop runs (whileOpen), the main toolbar, DoForm.
#include "admin/passwordform.h"
#include "admin/storedpassword.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cbaseform.h"
#include "core/app/mainmenusystem.h"
#include "menus/qvmenu.h"
#include "platform/data/database.h"
#include "platform/ui/keyboardbuffer.h"
#include "core/app/doform.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace logintest {

struct Attempt {
    QString id;
    QString password;
};

struct LoginFixture : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        QVMENU();
    }
    void TearDown() override {
        scripts = std::make_unique<QObject>(); // scripts of forms that never came go too
        rt::ui::KeyboardBuffer::instance().clear();
        while (CBaseForm* f = CBaseForm::activeform()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    // The program made again on a fresh copy of the run tree.
    void restart() {
        TearDown();
        tree.reset();
        tree = std::make_unique<RunTreeCopy>();
        window = std::make_unique<rt::ui::MainWindow>();
        forgetShown();
        SetUp();
    }

    happlication* happ() const { return qobject_cast<happlication*>(goApp); }
    QString tarvo() const { return tree->file(QStringLiteral("DATA/TARVO.DBC")); }

    // Runs SQL on the copy's housing database, with the values bound in order.
    void sql(const QString& statement, const QList<rt::Value>& values = {}) {
        auto db = rt::Database::open(tarvo());
        auto st = db->connection().prepare(statement);
        for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
        st->execute();
    }
    QString userField(const QString& userid, const QString& field) {
        auto db = rt::Database::open(tarvo());
        auto st = db->connection().prepare(QStringLiteral("SELECT %1 FROM UserMast WHERE trim(cuserid) = ?").arg(field));
        st->bind(1, rt::Value(userid));
        return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                          : QStringLiteral("<none>");
    }
    // Gives a user a password in the database, as an administrator's tool would.
    void setPassword(const QString& userid, const QString& password) {
        sql(QStringLiteral("UPDATE UserMast SET cuserpass = ? WHERE cuserid = ?"),
            {rt::Value(StoredPassword::make(password)), rt::Value(userid)});
    }
    void setRights(const QString& column, const QString& text) {
        sql(QStringLiteral("UPDATE UserAcc SET %1 = ? WHERE cuserid = '000002'").arg(column), {rt::Value(text)});
    }

    // Runs `script` once, as soon as a form of class T is the active form and shown, inside its
    // own event loop; gives up after a while (the form never came).
    template <class T = CBaseForm> void whileOpen(std::function<void()> script) {
        auto* timer = new QTimer(scripts.get());
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, script = std::move(script)] {
            auto* form = dynamic_cast<T*>(CBaseForm::activeform());
            if (form && form->isVisible()) {
                timer->deleteLater();
                timer->stop();
                // Typing reaches a window that has the keyboard, as the user's does.
                form->activateWindow();
                QTest::qWaitForWindowActive(form);
                script();
            } else if (++*tries > 200) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(5);
    }
    // Enters the box, types over its text and leaves it with Tab, as the user does.
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        // The whole text is selected on entry, so that typing replaces it.
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // File > Login, then the attempts in turn while the dialog stays open, then Cancel when it
    // is still open afterwards (unless told not to).
    void login(const QList<Attempt>& attempts, bool cancelAtEnd = true) {
        whileOpen<PasswordForm>([this, attempts, cancelAtEnd] {
            QPointer<PasswordForm> form = qobject_cast<PasswordForm*>(CBaseForm::activeform());
            if (!form) return;
            opened = true;
            for (const Attempt& a : attempts) {
                if (!form || !form->isVisible()) break;
                form->txtUserId->clear();
                type(form->txtUserId, a.id);
                type(form->txtPassword, a.password);
                click(form->cmdOk);
            }
            if (form && form->isVisible() && cancelAtEnd) click(form->cmdCancle);
        });
        opened = false;
        mainMenuSystem().bar(QStringLiteral("file"), 1)->trigger();
    }
    void loginAs(const QString& id, const QString& password) { login({{id, password}}); }

    QStringList notices() const {
        QStringList texts;
        for (const auto& w : ui.waitWindow.shown()) texts << w.text;
        return texts;
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
    void forgetShown() {
        ui.messageBox.forget();
        ui.waitWindow.forget();
    }

    bool opened = false;
    std::unique_ptr<QObject> scripts = std::make_unique<QObject>();
};

} // namespace logintest
