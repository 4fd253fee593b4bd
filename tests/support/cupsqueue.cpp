/*
 * Gives the printing tests a CUPS queue of their own whose jobs end up as PDF files in a temporary
 * folder. start() checks what is needed, writes the driver's configuration, adds the queue and
 * makes it the default printer of this process; it returns an empty text or the reason it could
 * not, which requireQueue() turns into a skip or a failure. Tests then print and wait for the
 * files, and the destructor removes the queue and its configuration. Everything is done with the
 * CUPS command line tools, and the environment variables set here steer both those tools and the
 * process itself.
 */
#include "support/cupsqueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace printtest {

namespace {
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// The text is checked as well as the exit code; an answer of "scheduler is not running" does not
// contain it.
bool schedulerRunning() {
    QString out;
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, 10, &out) &&
           out.contains(QLatin1String("scheduler is running"));
}
} // namespace

// Blocks until the program ends or its time is up. True means a normal exit with code 0. The
// output is also filled when the program fails with another code, but stays untouched when it
// cannot start or runs out of time.
bool run(const QString& program, const QStringList& args, int seconds, QString* output) {
    QProcess p;
    // Error messages go into the same output, so that a failed lpadmin can be quoted in the
    // reason.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return false;
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        // A killed process is waited for, so that it has normally ended before p is destroyed.
        p.waitForFinished(2000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Both macros return from this function only, not from the calling test. Call it from SetUp, or
// check for the skip or failure afterwards.
void requireQueue(const QString& reason) {
    if (reason.isEmpty()) return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        GTEST_FAIL() << "CI=true but the printing tests have no queue: " << reason.toStdString();
    else
        GTEST_SKIP() << "CUPS printing is not tested: " << reason.toStdString();
}

void useNoPrintSystem() {
    // The folder is static so that it lasts as long as the process. No socket is ever made in it,
    // so a CUPS call finds no scheduler at that path.
    static QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", (nowhere.path() + QStringLiteral("/no-scheduler.sock")).toUtf8());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

// The process number keeps test programs that run at the same time from sharing a queue. The
// configuration's name is built from the queue's, so m_name has to be initialized first.
CupsQueue::CupsQueue()
    : m_name(QStringLiteral("qvtest_%1").arg(QCoreApplication::applicationPid())),
      m_config(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_name)) {}

CupsQueue::~CupsQueue() {
    // The queue may not exist if lpadmin failed in start(); removing it then fails too, and that
    // result is ignored.
    if (m_added)
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name}, 20);
    if (m_added) QFile::remove(m_config);
}

QString CupsQueue::start() {
    const QString server = qEnvironmentVariable("QV_CUPS_SERVER");
    if (server.isEmpty())
        return QStringLiteral("no CUPS scheduler of the tests: QV_CUPS_SERVER is not set "
                              "(./test starts one, tools/cupstest.sh)");
    // Every CUPS call of this process and of the commands below goes to that scheduler.
    qputenv("CUPS_SERVER", server.toUtf8());
    for (const char* tool : {"lpstat", "lpadmin", "cupsenable", "cupsdisable"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing (package cups-client)").arg(tool);
    if (!QFileInfo::exists(kPpd))
        return QStringLiteral("the cups-pdf driver is missing (package printer-driver-cups-pdf)");
    if (!m_out.isValid())
        return QStringLiteral("no temporary folder for the printed files");
    if (!schedulerRunning())
        return QStringLiteral("the CUPS scheduler at %1 does not answer").arg(server);
    // cups-pdf reads the configuration named after the device URI's path.
    QFile config(m_config);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1 (the test adds its queue as root)").arg(m_config);
    // Set as soon as the configuration file exists, before the queue does, so that the destructor
    // cleans up after a failure further down.
    m_added = true;
    // The driver may write under another account than the test's, so others need write access to
    // the folder.
    QFile::setPermissions(m_out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther);
    // Every file's name carries its job's number, so that the jobs' order can be told.
    config.write(QStringLiteral("Out %1\nAnonDirName %1\nLabel 1\n").arg(m_out.path()).toUtf8());
    // Closing writes the buffered text to disk before the queue exists and a job could read it.
    config.close();
    QString out;
    // The job reaches cups-pdf as PostScript; the cairo renderer keeps the texts readable in the
    // PDF it writes (the default renderers turn them into glyphs without their characters).
    if (!run(QStringLiteral("lpadmin"),
             {"-p", m_name, "-E", "-v", QStringLiteral("cups-pdf:/%1").arg(m_name), "-P", kPpd,
              "-o", "pdftops-renderer-default=pdftocairo"},
             30, &out))
        return QStringLiteral("lpadmin could not add the queue: %1").arg(out.trimmed());
    // The current printer of this process: CUPS takes the default destination from PRINTER.
    qputenv("PRINTER", m_name.toUtf8());
    // LPDEST takes precedence over PRINTER in CUPS and would hide the queue just set.
    qunsetenv("LPDEST");
    return QString();
}

// A disabled queue still accepts jobs and holds them, so jobs can be gathered and printed later by
// enabling it.
bool CupsQueue::setEnabled(bool enabled) const {
    return run(enabled ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"), {m_name}, 20);
}

// Gives the file of the count-th job in order of job numbers, counted from 1, or an empty text
// when fewer files were ready in time.
QString CupsQueue::waitForPdf(int count, int seconds) const {
    const QStringList files = waitForPdfs(count, seconds);
    return files.size() >= count ? files.at(count - 1) : QString();
}

int CupsQueue::jobCount() const {
    QString out;
    // Finished jobs are counted too, because of "-W all". A failed call gives -1, which keeps it
    // apart from a queue without jobs.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), m_name}, 10, &out))
        return -1;
    int jobs = 0;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(m_name + QLatin1Char('-'))) ++jobs;
    return jobs;
}

// Returns any one finished PDF, without regard to job order, so it suits a test that prints once.
// An empty text means none was ready in time.
QString CupsQueue::waitForPdf(int seconds) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        const QFileInfoList files =
            QDir(m_out.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QFileInfo& f : files) {
            // cups-pdf writes the file in place: wait until it stops growing.
            const qint64 size = f.size();
            QThread::msleep(300);
            // The size is read again after the pause through a new QFileInfo, since f keeps the
            // value it has cached. An empty or growing file is passed over and looked at again in
            // the next round.
            if (size > 0 && QFileInfo(f.absoluteFilePath()).size() == size)
                return f.absoluteFilePath();
        }
        QThread::msleep(200);
    }
    return QString();
}

QStringList CupsQueue::waitForPdfs(int count, int seconds) const {
    // cups-pdf names the files "<title>...-job_<number>.pdf" (or "job_<number>-<title>.pdf").
    static const QRegularExpression job(QStringLiteral("job_(\\d+)"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        const QFileInfoList files =
            QDir(m_out.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        // More files than asked for are accepted, and all of them are returned.
        if (files.size() >= count) {
            // cups-pdf writes each file in place: wait until none grows any more.
            QList<qint64> sizes;
            for (const QFileInfo& f : files) sizes << f.size();
            QThread::msleep(500);
            bool settled = true;
            // One empty or growing file holds back the whole list, and the next round reads the
            // folder afresh.
            for (int i = 0; i < files.size(); ++i)
                settled = settled && sizes[i] > 0 &&
                          QFileInfo(files[i].absoluteFilePath()).size() == sizes[i];
            if (settled) {
                QList<std::pair<int, QString>> numbered;
                for (const QFileInfo& f : files)
                    numbered.append({job.match(f.fileName()).captured(1).toInt(), f.absoluteFilePath()});
                // Pairs are ordered by job number first, so job 9 comes before job 10, which an
                // order by name would reverse. A file name without a number counts as 0 and comes
                // first.
                std::sort(numbered.begin(), numbered.end());
                QStringList paths;
                for (const auto& [n, path] : numbered) paths << path;
                return paths;
            }
        }
        QThread::msleep(200);
    }
    return {};
}

QString CupsQueue::diagnosis() const {
    QString text;
    for (const QStringList& args : {QStringList{"-p", m_name, "-l"}, QStringList{"-W", "all", "-o", m_name}}) {
        QString out;
        // The result is not checked: when lpstat fails, its message is just what the diagnosis
        // should show.
        run(QStringLiteral("lpstat"), args, 10, &out);
        text += QStringLiteral("lpstat %1:\n%2\n").arg(args.join(QLatin1Char(' ')), out.trimmed());
    }
    // The log is looked for beside the scheduler's socket, in the log folder of the same
    // directory.
    QFile log(QFileInfo(qEnvironmentVariable("QV_CUPS_SERVER")).path() + QStringLiteral("/log/error_log"));
    if (log.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = log.readAll().split('\n');
        text += QStringLiteral("scheduler log:\n");
        // Only the last 20 pieces are shown: of 50 the loop starts at 30, and with fewer than 20
        // it starts at 0. A final line break leaves an empty piece that counts as one of them.
        for (qsizetype i = qMax<qsizetype>(0, lines.size() - 20); i < lines.size(); ++i)
            text += QString::fromUtf8(lines[i]) + QLatin1Char('\n');
    }
    return text;
}

} // namespace printtest
