#pragma once
// The letters over the tests' recording document server: the program made as the start-up makes
// it on a copy of the run tree (current folder: the copy), the master-letter folder MASTLETT and
// the print folder PRNLETT beside it, and a session holding the ticked records of a letter.
#include "core/app/happlication.h"
#include "housing/holeword.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "support/appfixture.h"
#include "support/fakedocumentserver.h"
#include "support/qt_print.h"

#include <QDir>
#include <QTimer>

struct LetterFixture : AppFixture {
    std::unique_ptr<FakeDocumentServer> word = std::make_unique<FakeDocumentServer>();

    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(rt::fs::setCurrentFolder(tree->path()));
        goApp->cmastlettdirwithpath = QStringLiteral("MASTLETT\\");
        goApp->aDataFields.clear();
        goApp->adatasources.clear();
        closeWindowsWhenEdited();
    }
    void TearDown() override {
        delete goWordObj;
        for (const QString& alias : rt::DataSession::current().aliases()) rt::DataSession::current().close(alias);
        word.reset();
        AppFixture::TearDown();
    }

    happlication& housing() { return *qobject_cast<happlication*>(goApp); }
    QString master(const QString& name) const { return tree->file("MASTLETT/" + name); }
    QString printed(const QString& name) const { return tree->file("PRNLETT/" + name); }
    QStringList filesIn(const QString& folder) const {
        return QDir(tree->file(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    holeword& engine() {
        getmsword();
        EXPECT_NE(goWordObj, nullptr);
        return *goWordObj;
    }

    // A letter of the tests' document server: its field codes, then a line of text.
    void writeLetter(const QString& path, const QStringList& mergeFields, const QStringList& more = {}) {
        QStringList lines;
        for (const QString& f : mergeFields) lines << "FIELD  MERGEFIELD " + f + " ";
        FakeDocumentServer::writeDocument(path, lines + more + QStringList{"Dear tenant"});
    }

    // The editing window the user opens is closed again a moment later, as a user does.
    void closeWindowsWhenEdited() {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, [this] {
            if (word && word->windows && *word->windows > 0) *word->windows -= 1;
        });
        timer->start(300);
    }

    // The first data source: rows of {cid, lselected, values...} under the fields given.
    rt::Cursor& openSource(const QString& alias, const QList<rt::FieldInfo>& fields, const QList<QList<rt::Value>>& rows) {
        auto c = rt::Cursor::create(fields);
        for (const QList<rt::Value>& r : rows) {
            c->appendBlank();
            for (int i = 0; i < r.size(); ++i) c->setValue(i, r[i]);
        }
        c->goTop();
        rt::DataSession& s = rt::DataSession::current();
        if (s.cursor(alias)) s.close(alias);
        s.open(std::move(c), alias);
        return *s.cursor(alias);
    }

    static QByteArray readBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};
