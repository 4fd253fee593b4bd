/*
 * Formats a fatal error as one line of text, prints it to stderr and adds it as a row to a log
 * table. Both outputs take the same four facts, and the table is optional while the stderr line is
 * not.
 */
#include "core/app/errorlog.h"

#include "platform/fs/searchpath.h"
#include "platform/table/freetable.h"

#include <QDate>
#include <QTime>
#include <cstdio>

QString fatalErrorText(int number, const QString& message, const QString& program, int line) {
    return QStringLiteral("System Error!  Error # - ") + QString::number(number) +
           QStringLiteral(", Message - ") + message.trimmed() + QStringLiteral(", Line # - ") +
           QString::number(line) + QStringLiteral(", Program - ") + program.trimmed();
}

void writeFatalMessage(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void appendErrorLog(int number, const QString& message, const QString& program, int line) {
    // Written before the table is looked for, so the text is out even when the lookup or the
    // opening fails.
    writeFatalMessage(fatalErrorText(number, message, program, line));
    const QString file = rt::fs::findOnPath(QStringLiteral("Errors.dbf"));
    // Without a table there is no row; none is created here.
    if (file.isEmpty()) return;
    rt::FreeTable log;
    log.open(file, rt::FreeTable::Access::Shared);
    log.append({{QStringLiteral("ddate"), rt::Value(QDate::currentDate())},
                {QStringLiteral("ctime"), rt::Value(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))},
                {QStringLiteral("nerrorno"), rt::Value(double(number), 0)},
                {QStringLiteral("mmessage"), rt::Value::memo(message.trimmed())},
                {QStringLiteral("mprogram"), rt::Value::memo(program.trimmed())},
                {QStringLiteral("nlineno"), rt::Value(double(line), 0)}});
    log.close();
}
