/*
 * Runs soffice and lp as child processes and turns their failures into Error. Conversions and
 * print jobs go through run, which waits for the end and collects the output, and conversions
 * share one profile folder that is made on demand and dropped after a failure. Editing windows are
 * started detached instead, each recorded with its process id and its profile folder. That list
 * shrinks only when editing is called, which looks up which of the processes still run.
 */
#include "platform/office/libreoffice.h"

#include "platform/office/documentserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <unistd.h>

namespace rt::office {

namespace {

[[noreturn]] void fail(const QString& message, const QString& file = QString()) {
    throw Error(errc::DocumentServer, message, file);
}

// Runs the program to its end within the time; what it wrote, or an error saying what failed.
// The program leads a process group of its own, so that a program stopped for its time takes
// the processes it started with it (LibreOffice's start program runs the office as its child).
QString run(const QString& program, const QStringList& arguments, int seconds,
            const QString& what) {
    // Both output channels are merged, so that the error text can quote whatever the program
    // wrote. Standard input is the null device: a program that asks a question reads end of file
    // and does not wait for an answer.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // This runs in the child before the program starts. The group gets the child's own process id
    // as its number, so for a child 4210 a kill of -4210 reaches the whole group.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    if (!process.waitForStarted(30'000))
        fail(QStringLiteral("%1: %2 could not be started (%3).")
                 .arg(what, program, process.errorString()));
    if (!process.waitForFinished(seconds * 1000)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        // Killing only sends the signal; this wait collects the ended process before the QProcess
        // is destroyed.
        process.waitForFinished(5000);
        fail(QStringLiteral("%1: %2 did not finish within %3 seconds.")
                 .arg(what, QFileInfo(program).fileName())
                 .arg(seconds));
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // The exit code has a meaning only after a normal exit, so a crash is tested for first. The
    // output is filled in last, so that a "%1" inside it is not taken for a place to fill.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("%1: %2 failed (exit code %3)%4")
                 .arg(what, QFileInfo(program).fileName())
                 .arg(process.exitCode())
                 .arg(output.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + output));
    return output;
}

bool running(qint64 pid) {
    // A process that has ended but is not reaped yet counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The line reads like "4210 (soffice.bin) S 1 ...". The name in parentheses may hold spaces
    // and parentheses itself, so the search is for the last one; the state letter stands two
    // characters after it.
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() && text.at(close + 2) != 'Z' &&
           text.at(close + 2) != 'X';
}

} // namespace

OfficePrograms OfficePrograms::installed() {
    OfficePrograms programs;
    programs.office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    programs.lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    return programs;
}

LibreOffice::LibreOffice(OfficePrograms programs) : m_programs(std::move(programs)) {}

// Profile folders of windows that have ended are removed with the list, and the conversion profile
// with its pointer.
LibreOffice::~LibreOffice() {
    // The profile of a window still open stays for it; LibreOffice needs it until it ends.
    for (Editor& e : m_editors)
        if (e.profile && running(e.pid)) e.profile->setAutoRemove(false);
}

QString LibreOffice::unavailable() const {
    if (m_programs.office.isEmpty())
        return QStringLiteral("LibreOffice is not installed (the program soffice is not found); "
                              "letters cannot be printed, converted or edited.");
    return QString();
}

QString LibreOffice::profileUrl() {
    if (!m_profile) {
        m_profile =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qv-office-XXXXXX"));
        if (!m_profile->isValid()) {
            // Dropping the invalid folder lets the next call try again; a pointer left set would
            // be taken for a usable profile.
            m_profile.reset();
            fail(QStringLiteral("No folder can be made for LibreOffice's profile in %1.")
                     .arg(QDir::tempPath()));
        }
    }
    return QUrl::fromLocalFile(m_profile->path()).toString(QUrl::FullyEncoded);
}

// The result's name is the input's with its last extension replaced: document.docx and "pdf" give
// document.pdf in the same folder. The format must therefore differ from the file's own extension,
// or the result would be the input itself.
QString LibreOffice::convert(const QString& file, const QString& format) {
    if (const QString why = unavailable(); !why.isEmpty()) fail(why, file);
    const QFileInfo input(file);
    const QString folder = input.absolutePath();
    const QString result =
        folder + QLatin1Char('/') + input.completeBaseName() + QLatin1Char('.') + format;
    // A result left from an earlier run would pass the check at the end, so it is removed first.
    QFile::remove(result);
    try {
        run(m_programs.office,
            {QStringLiteral("-env:UserInstallation=") + profileUrl(), QStringLiteral("--headless"),
             QStringLiteral("--norestore"), QStringLiteral("--nologo"),
             QStringLiteral("--nodefault"), QStringLiteral("--convert-to"), format,
             QStringLiteral("--outdir"), folder, input.absoluteFilePath()},
            m_programs.convertSeconds, QStringLiteral("The document could not be converted"));
    } catch (const Error&) {
        // A LibreOffice that failed or was stopped may have left its profile locked: the next
        // conversion starts on a fresh one.
        m_profile.reset();
        throw;
    }
    // A normal exit does not prove that a file was written, so the result itself is looked for,
    // and an empty one is refused too.
    if (!QFileInfo(result).isFile() || QFileInfo(result).size() == 0)
        fail(QStringLiteral("The document could not be converted: LibreOffice wrote no %1 file.")
                 .arg(format),
             file);
    return result;
}

void LibreOffice::print(const QString& pdf, int copies, const QString& printer) {
    if (m_programs.lp.isEmpty())
        fail(QStringLiteral(
            "The document cannot be printed: the print system's lp is not installed."));
    // A leading dash could be read as an option. An empty name passes, and then no -d is given.
    if (printer.startsWith(QLatin1Char('-')) || printer.contains(QLatin1Char('/')))
        fail(QStringLiteral("The document cannot be printed: %1 is no printer's name.")
                 .arg(printer));
    // A count of zero or less prints one copy.
    QStringList arguments{QStringLiteral("-n"), QString::number(std::max(1, copies))};
    if (!printer.isEmpty()) arguments << QStringLiteral("-d") << printer;
    arguments << QStringLiteral("--") << QFileInfo(pdf).absoluteFilePath();
    // The call returns only after lp has ended, so the caller may remove the PDF's folder
    // afterwards.
    run(m_programs.lp, arguments, m_programs.printSeconds,
        QStringLiteral("The document could not be printed"));
}

void LibreOffice::edit(const QString& file) {
    if (const QString why = unavailable(); !why.isEmpty()) fail(why, file);
    auto profile =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qv-edit-XXXXXX"));
    if (!profile->isValid())
        fail(QStringLiteral("No folder can be made for LibreOffice's profile in %1.")
                 .arg(QDir::tempPath()),
             file);
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(profile->path()).toString(QUrl::FullyEncoded),
        QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--writer"),
        QFileInfo(file).absoluteFilePath()};
    qint64 pid = 0;
    // From here on only the process id tells of the window. When the start fails, the local
    // pointer still owns the profile folder and removes it as the error leaves.
    if (!QProcess::startDetached(m_programs.office, arguments, QString(), &pid) || pid <= 0)
        fail(QStringLiteral("LibreOffice Writer could not be started to edit %1.")
                 .arg(QFileInfo(file).fileName()),
             file);
    m_editors.push_back({pid, std::move(profile)});
}

int LibreOffice::editing() {
    // Erasing a record also destroys its folder object, which removes the profile of a window that
    // has been closed.
    std::erase_if(m_editors, [](const Editor& e) { return !running(e.pid); });
    return int(m_editors.size());
}

} // namespace rt::office
