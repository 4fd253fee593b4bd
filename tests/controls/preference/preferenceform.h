#pragma once
// A form of preference controls over a real settings file in a temporary folder, with the UI
// test doubles, the program's string tables and path tools from the run tree, and a plain line
// edit after the controls for the focus to move on to.
#include "forms/formsapp.h"
#include "platform/fs/paths.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

struct PreferenceForm : ::testing::Test {
    QTemporaryDir dir;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> env;
    std::unique_ptr<QWidget> form;
    QLineEdit* other = nullptr;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        rt::fs::setProgramFolder(testpaths::runDir());
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QStringLiteral("libs\\controls.vcx"));
        form = std::make_unique<QWidget>();
        form->setProperty("ldatamodified", false);
        new QVBoxLayout(form.get());
    }
    void TearDown() override {
        form.reset();
        rt::loadedModules(rt::ModuleKind::ClassLibrary)
            .release(QStringLiteral("libs\\controls.vcx"));
        rt::fs::setProgramFolder(QString());
        env.reset();
    }

    void store(const QString& entry, const QString& value) {
        goApp->setsetting("Prefs", entry, rt::Value(value));
    }
    QString stored(const QString& entry) { return goApp->getsetting("Prefs", entry, "<missing>"); }
    bool modified() const { return form->property("ldatamodified").toBool(); }

    // A control over entry `entry` of section "Prefs", with `initial` as the form's value; not
    // yet set up, so that the test can set more properties before Init.
    template <class Control> Control* make(const QString& entry, const QString& initial = {}) {
        auto* control = new Control(form.get());
        form->layout()->addWidget(control);
        control->cpreferencesection = "Prefs";
        control->cpreferencename = entry;
        control->cpreferencevalue = initial;
        return control;
    }
    void showForm() {
        other = new QLineEdit(form.get());
        form->layout()->addWidget(other);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Enters the box (its whole text selected), types over it and leaves it with Tab.
    static void typeAndLeave(QWidget* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        if (!text.isEmpty()) QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        QApplication::processEvents();
    }
};
