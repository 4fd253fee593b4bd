#pragma once
// A CUPS print queue of the test's own that writes every job as a PDF file into a temporary
// folder (the cups-pdf back end), on the tests' own CUPS scheduler, made the current printer of
// this process.
//
// ./test starts that scheduler (tools/cupstest.sh) and names its socket in QV_CUPS_SERVER.
// start() points this process's CUPS at it (CUPS_SERVER, before anything here asks CUPS about
// printers) and adds the queue; it answers an empty text on success, else the reason the queue
// is missing. requireQueue() makes of that reason a skip, or a failure under CI (CI=true).
// Every outside command and every wait has a time limit, so nothing hangs on a broken print
// system.
//
//   printtest::CupsQueue queue;
//   printtest::requireQueue(queue.start());
//   if (IsSkipped() || HasFatalFailure()) return;
//   ... print to the current printer ...; queue.waitForPdf(60) is the PDF it wrote
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace printtest {

class CupsQueue {
public:
    CupsQueue();
    ~CupsQueue();

    QString start();
    const QString& name() const { return m_name; }
    // Waits up to `seconds` for the queue's first PDF file; its path, or empty.
    QString waitForPdf(int seconds) const;
    // Waits up to `seconds` for `count` PDF files; their paths in the order the jobs were
    // printed, or nothing when fewer came.
    QStringList waitForPdfs(int count, int seconds) const;
    // Waits up to `seconds` until the queue has written `count` PDF files; the count-th, in the
    // order the jobs were printed, or empty.
    QString waitForPdf(int count, int seconds) const;
    bool setEnabled(bool enabled) const;
    // How many jobs the queue has been given, done or not; -1 when the scheduler does not say.
    // A job is the queue's as soon as the print call that sent it has returned.
    int jobCount() const;
    // What the scheduler says of the queue and its jobs, and the end of its error log: for the
    // message of a test whose job never came out.
    QString diagnosis() const;

private:
    QString m_name;
    QString m_config;
    QTemporaryDir m_out;
    bool m_added = false;
};

// Skips the test with the reason, or fails it under CI; nothing for an empty reason.
void requireQueue(const QString& reason);

// Points this process's CUPS at a scheduler that is not there, so that it finds no printer.
// Call it before anything asks CUPS about printers.
void useNoPrintSystem();

// Runs a program with a time limit; false when it cannot start, times out or fails.
bool run(const QString& program, const QStringList& args, int seconds, QString* output = nullptr);

} // namespace printtest
