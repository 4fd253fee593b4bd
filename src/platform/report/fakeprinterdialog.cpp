/*
 * Stores one scripted answer, which stays in force for both choose and setUp until another is
 * scripted, and applies it to whichever job is passed in.
 */
#include "platform/report/fakeprinterdialog.h"

namespace rt {

void FakePrinterDialog::choosePrinter(const QString& name) {
    m_answer = Answer::Printer;
    m_target = name;
}

void FakePrinterDialog::chooseFile(const QString& path) {
    m_answer = Answer::File;
    m_target = path;
}

void FakePrinterDialog::cancel() {
    m_answer = Answer::Cancel;
    m_target.clear();
}

bool FakePrinterDialog::choose(PrintJob& job) {
    // Counted before the answer is looked at, so a cancelled dialog counts as shown too.
    ++m_shown;
    return answer(job);
}

bool FakePrinterDialog::setUp(PrintJob& job) {
    ++m_setUps;
    return answer(job);
}

bool FakePrinterDialog::answer(PrintJob& job) const {
    switch (m_answer) {
    case Answer::Cancel: return false;
    case Answer::Printer:
        job.printTo(m_target);
        return true;
    case Answer::File:
        job.printIntoFile(m_target);
        return true;
    }
    return false;
}

} // namespace rt
