#include "support/cupsqueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace printtest {

namespace {
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool schedulerRunning() {
    QString out;
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, 10, &out) &&
           out.contains(QLatin1String("scheduler is running"));
}
} // namespace

bool run(const QString& program, const QStringList& args, int seconds, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return false;
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

CupsQueue::CupsQueue()
    : m_name(QStringLiteral("qvtest_%1").arg(QCoreApplication::applicationPid())),
      m_config(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_name)) {}

CupsQueue::~CupsQueue() {
    if (m_added)
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name}, 20);
    QFile::remove(m_config);
}

QString CupsQueue::start() {
    for (const char* tool : {"lpstat", "lpadmin", "cupsenable", "cupsdisable"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing (package cups-client)").arg(tool);
    if (!QFileInfo::exists(kPpd))
        return QStringLiteral("the cups-pdf driver is missing (package printer-driver-cups-pdf)");
    if (!m_out.isValid())
        return QStringLiteral("no temporary folder for the printed files");
    // Test programs run side by side: one of them starts the scheduler, the others wait for it.
    QLockFile startLock(QDir::temp().filePath(QStringLiteral("qv-cupsd-start.lock")));
    if (!startLock.tryLock(60000))
        return QStringLiteral("another test held the CUPS start lock for 60 s");
    if (!schedulerRunning()) {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                             {"/usr/sbin", "/sbin", "/usr/bin"});
        if (cupsd.isEmpty())
            return QStringLiteral("no CUPS scheduler runs and cupsd is not installed");
        if (geteuid() != 0)
            return QStringLiteral("no CUPS scheduler runs and only root may start one");
        // cupsd goes into the background once it is ready.
        if (!run(cupsd, {}, 30))
            return QStringLiteral("cupsd did not start");
        QElapsedTimer t;
        t.start();
        while (!schedulerRunning() && t.elapsed() < 15000)
            QThread::msleep(200);
        if (!schedulerRunning())
            return QStringLiteral("the CUPS scheduler did not come up within 15 s");
    }
    // cups-pdf reads the configuration named after the device URI's path.
    QFile config(m_config);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1 (the test adds its queue as root)").arg(m_config);
    QFile::setPermissions(m_out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther);
    config.write(QStringLiteral("Out %1\nAnonDirName %1\nLabel 0\n").arg(m_out.path()).toUtf8());
    config.close();
    QString out;
    // The job reaches cups-pdf as PostScript; the cairo renderer keeps the texts readable in the
    // PDF it writes (the default renderers turn them into glyphs without their characters).
    if (!run(QStringLiteral("lpadmin"),
             {"-p", m_name, "-E", "-v", QStringLiteral("cups-pdf:/%1").arg(m_name), "-P", kPpd,
              "-o", "pdftops-renderer-default=pdftocairo"},
             30, &out))
        return QStringLiteral("lpadmin could not add the queue: %1").arg(out.trimmed());
    m_added = true;
    // The current printer of this process: CUPS takes the default destination from PRINTER.
    qputenv("PRINTER", m_name.toUtf8());
    qunsetenv("LPDEST");
    qunsetenv("CUPS_SERVER");
    return QString();
}

bool CupsQueue::setEnabled(bool enabled) const {
    return run(enabled ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"), {m_name}, 20);
}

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
            if (size > 0 && QFileInfo(f.absoluteFilePath()).size() == size)
                return f.absoluteFilePath();
        }
        QThread::msleep(200);
    }
    return QString();
}

} // namespace printtest
