#pragma once
// A copy of the real run tree (build/run) in a temporary folder, for tests that start the program
// or parts of it against installation data they may change. The program folder points at the
// copy while the object lives; the current folder and the search path are put back afterwards.
#include "support/paths.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class RunTreeCopy {
public:
    RunTreeCopy() : m_oldFolder(rt::fs::currentFolder()), m_oldPath(rt::fs::searchPath()) {
        const QString root = m_dir.path() + QStringLiteral("/run");
        const QDir source(testpaths::runDir());
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString rel = source.relativeFilePath(file);
            if (rel == QLatin1String("qv")) continue;
            const QString target = root + QLatin1Char('/') + rel;
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
        rt::fs::setProgramFolder(root);
    }
    ~RunTreeCopy() {
        rt::fs::setProgramFolder(QString());
        rt::fs::setCurrentFolder(m_oldFolder);
        rt::fs::setSearchPath(m_oldPath);
    }
    // The copy's program folder.
    QString path() const { return m_dir.path() + QStringLiteral("/run"); }
    QString file(const QString& rel) const { return path() + QLatin1Char('/') + rel; }
    void write(const QString& rel, const QByteArray& content) const {
        QFile f(file(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(content);
    }

private:
    QTemporaryDir m_dir;
    QString m_oldFolder;
    rt::fs::SearchPath m_oldPath;
};
