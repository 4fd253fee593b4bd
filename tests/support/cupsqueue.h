#pragma once
// A CUPS print queue of the test's own that writes every job as a PDF file into a temporary
// folder (the cups-pdf back end), and makes that queue the current printer of this process.
//
// start() starts the CUPS scheduler when none runs (as root, as in CI) and adds the queue; it
// answers an empty text on success, else the reason the printing tests are skipped. Every
// outside command and every wait has a time limit, so nothing hangs on a broken print system.
#include <QString>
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
    bool setEnabled(bool enabled) const;

private:
    QString m_name;
    QString m_config;
    QTemporaryDir m_out;
    bool m_added = false;
};

// Runs a program with a time limit; false when it cannot start, times out or fails.
bool run(const QString& program, const QStringList& args, int seconds, QString* output = nullptr);

} // namespace printtest
