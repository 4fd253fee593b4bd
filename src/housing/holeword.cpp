/*
 * Writes form letters and prints them through a word processor. Init works out the two letter
 * folders; generatemasterfile then prepares a master letter and lets the user edit it, while
 * mergeprint prints one for the ticked records. For a print, getmergecode collects the letter's
 * fields in amergefield, createdatacursor selects them into cPrnData, and createheaderdatafiles
 * writes a header file and a data file that share that field order. The document is merged from a
 * working copy, and the temporary files are removed afterwards. One engine, held in goWordObj, is
 * shared through getmsword.
 */
#include "housing/holeword.h"

#include "core/app/happlication.h"
#include "core/data/cselect.h"
#include "housing/letterholders.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/value/textcompare.h"

#include <QProcess>
#include <QTemporaryFile>

// Null until getmsword succeeds, and null again once the engine is destroyed, so test it before
// use.
holeword* goWordObj = nullptr;

namespace {

const rt::ClassRegistration registration("hincprog", "holeword", "coleword", [] { return new holeword; });

const rt::ProcedureRegistration regGetWord("hincprog", "getmsword", [](const QList<rt::Value>&) {
    getmsword();
    return rt::Value(goWordObj != nullptr);
});

// The characters the print data must not carry, in the order they are blanked.
const char16_t kCleaned[] = {9,  13, 44, 46, 33, 35, 36, 37, 38, 40, 41, 42, 43, 45, 47, 58,
                             59, 60, 62, 61, 63, 64, 91, 93, 94, 95, 96, 123, 125, 126, 124};

// Hands a file to the lp command, for the current printer if one is set and the system default
// otherwise. The "--" ends the options, so a path that begins with a dash is still taken as a
// file. It throws when lp cannot be started, takes longer than 60 seconds, crashes or returns a
// non-zero code; lp's own error text goes into the message.
void printWithLp(const QString& path) {
    QStringList args;
    const QString printer = rt::ReportPrinter::currentPrinterName();
    if (!printer.isEmpty()) args << QStringLiteral("-d") << printer;
    args << QStringLiteral("--") << path;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw rt::Error(rt::errc::DocumentServer, QStringLiteral("The print system did not take the page: ") +
                                                      QString::fromLocal8Bit(lp.readAllStandardError()).trimmed(),
                        path);
}

} // namespace

// Calling it again is cheap: an existing engine is kept. A new one is published in goWordObj after
// Init has succeeded, so other code does not see an engine without its folders. After a failure
// the pointer stays null and a later call tries again.
void getmsword() {
    if (goWordObj) return;
    auto* engine = new holeword;
    if (!engine->Init()) {
        delete engine;
        return;
    }
    goWordObj = engine;
    // Clears the shared pointer whoever deletes the engine, so it cannot dangle and the next
    // getmsword builds a new one.
    QObject::connect(engine, &QObject::destroyed, [] { goWordObj = nullptr; });
}

// Returns a reference to the stored function, so assigning to the result replaces the way text
// files are printed for the whole program. mergeprint calls through it for the violation pages.
std::function<void(const QString&)>& holeword::printTextFile() {
    static std::function<void(const QString&)> print = printWithLp;
    return print;
}

holeword::holeword(QObject* parent) : coleword(WordVariant::current(), parent) {
    cfileextension = QStringLiteral(".docx");
    cversion = QStringLiteral("1.03.01");
    ctemplate = QStringLiteral("TARVO.dotx");
}

// --- start-up --------------------------------------------------------------------------------

bool holeword::probeFolder(const QString& folder, const QString& missingText) const {
    // Creating a real file proves both that the folder exists and that it can be written to.
    // QTemporaryFile deletes the probe when it goes out of scope.
    QTemporaryFile probe(rt::fs::resolve(folder) + QStringLiteral("/probeXXXXXX.txt"));
    if (probe.open()) return true;
    stopMessage(missingText + folder);
    return false;
}

bool holeword::Init() {
    const QString setting = goApp ? goApp->cmastlettdirwithpath : QString();
    // The setting is expected to end in a separator, which is dropped here. The next line then
    // cuts 8 characters, so the last folder name must be exactly that long: "data/MASTLETT/"
    // becomes "data/MASTLETT", then "data/", then "data/PRNLETT". The max keeps the length from
    // going negative on a short path, for which QString::left would return the whole text.
    cmasterletterpath = setting.left(setting.size() - 1);
    cprintletterpath = cmasterletterpath.left(std::max<qsizetype>(cmasterletterpath.size() - 8, 0)) + QStringLiteral("PRNLETT");
    if (!probeFolder(cmasterletterpath, QStringLiteral("MASTER LETTER Directory not found at "))) return false;
    if (!probeFolder(cprintletterpath, QStringLiteral("PRNLETT Directory not found at "))) return false;
    // Without a word processor the engine still exists; its callers ask apprunning first.
    coleword::Init();
    return true;
}

// --- merge fields ----------------------------------------------------------------------------

int holeword::getmergecode() {
    // Collects the distinct merge fields of the letter in the order they first appear, leaving out
    // names that aDataFields does not list. A letter using cid, clstname and cid again gives two
    // rows. The second column of a row starts empty and later holds the value of the record being
    // written.
    amergefield.clear();
    // Lets createdatacursor tell a letter that has no usable fields from one that was not searched
    // yet.
    m_fieldsSearched = true;
    const QStringList known = goApp ? goApp->aDataFields : QStringList();
    for (const auto& name : mergeFieldNames()) {
        if (!name || !known.contains(*name)) continue;
        const bool seen = std::any_of(amergefield.begin(), amergefield.end(),
                                      [&](const QStringList& row) { return row.value(0) == *name; });
        if (!seen) amergefield.append({*name, QString()});
    }
    return int(amergefield.size());
}

// Counts the field codes as they stand in the document, without the filtering and merging of
// repeats that getmergecode does.
int holeword::countmergefieldsofdoc() const {
    return activeDocument() ? int(activeDocument()->fieldCodes().size()) : 0;
}

// --- authoring -------------------------------------------------------------------------------

bool holeword::writeHeader(const QString& path, const QStringList& lines) {
    switch (writeMergeFile(rt::fs::resolve(path), lines)) {
    case MergeFileFault::Create:
        stopMessage(QStringLiteral("Error in creating header file."));
        return false;
    case MergeFileFault::Write:
        stopMessage(QStringLiteral("Error while writing to header file."));
        return false;
    case MergeFileFault::None:
        break;
    }
    return true;
}

void holeword::createmasterheader(const QString& tcheadfile) {
    // Declared first so that the engine's data session stays current until the function returns.
    // Without a session number the caller's session is used.
    std::optional<rt::DataSession::Activation> active;
    if (ndatasession) active.emplace(*ndatasession);
    if (happlication* app = housingApp()) app->fillfieldarray(ndatasession);
    const QStringList captions = goApp ? goApp->aDataFields : QStringList();
    const MergeLines lines(MergeLayout::MasterHeader);
    // The blank row gets as many columns as the header has captions, so the two lines agree.
    writeHeader(tcheadfile, {lines.header(captions), lines.blankRow(int(captions.size()))});
}

// Opens an existing letter, or creates it from the template or from a base letter, and then waits
// while the user edits it. It answers false just when the base letter is missing; a letter in use
// by someone else is reported to the user but still gives true.
bool holeword::generatemasterfile(const QString& tcmasterfile, const QString& tcbasefile) {
    const QString stem = rt::trimBlanks(tcmasterfile);
    const QString headerPath = inFolder(cmasterletterpath, stem + cheaderextension);
    const QString templateName = stem + QStringLiteral(".dotx");
    const QString templatePath = inFolder(cmasterletterpath, templateName);
    cfilename = stem + cfileextension;
    // Two kinds of owner file are looked for next. For a stem of LETTER01 they are
    // "~$TTER01.dotx", where the mark replaces the first two characters of the template's name,
    // and ".~lock.LETTER01.docx#", which wraps the whole name of the letter.
    const QString letterPath = inFolder(cmasterletterpath, cfilename);
    // The owner file a word processor keeps beside a template or letter it has open.
    if (fileExists(inFolder(cmasterletterpath, QStringLiteral("~$") + templateName.mid(2))) ||
        fileExists(inFolder(cmasterletterpath, QStringLiteral(".~lock.") + cfilename + QStringLiteral("#")))) {
        stopMessage(QStringLiteral("File is being in use by someone else. Please retry later."));
        return true;
    }
    copyOver(inFolder(cmasterletterpath, QStringLiteral("TarvoInc.dotx")), templatePath);
    createmasterheader(headerPath);
    window(rt::office::WindowCommand::Show);
    // An existing letter comes first, whatever base was asked for, so that earlier edits are not
    // overwritten.
    if (fileExists(letterPath)) {
        fileOpen(letterPath);
    } else if (rt::trimBlanks(tcbasefile).isEmpty()) {
        if (fileExists(templatePath)) {
            fileNew(templatePath);
        } else {
            // A missing template is reported but does not stop the work: the letter starts from an
            // empty document.
            stopMessage(QStringLiteral("Master template not found in master letter\tdirectory"));
            fileNew(QString());
        }
        // Saved at once, so that the file exists under its final path before the user starts
        // editing.
        fileSaveAs(letterPath);
    } else {
        const QString based = rt::trimBlanks(tcbasefile) + cfileextension;
        if (!fileExists(inFolder(cmasterletterpath, based))) {
            stopMessage(QStringLiteral("Could not find master letter file ") + based + QStringLiteral(" in path ") +
                        cmasterletterpath);
            return false;
        }
        // The new letter starts as a copy, and editing it leaves the base letter as it was.
        copyOver(inFolder(cmasterletterpath, based), letterPath);
        fileOpen(letterPath);
    }
    // The document may bring along a merge source from the letter it was copied from, so that is
    // dropped before the new header is attached.
    mailMergeReset();
    mailMergeOpenHeaderSource(headerPath);
    // This local variable hides the member function window, which is why the calls below are
    // written this->window.
    auto* window = rt::ui::MainWindow::instance();
    const QString caption = window ? window->windowTitle() : QString();
    if (window) window->setWindowTitle(QStringLiteral("Visual Tarvo"));
    this->window(rt::office::WindowCommand::Show);
    this->window(rt::office::WindowCommand::Maximize);
    editAndWait(letterPath);
    if (window) window->setWindowTitle(caption);
    // The user may have closed the word processor while editing, so it is asked again before it
    // gets another command.
    if (apprunning()) this->window(rt::office::WindowCommand::Minimize);
    // The letter is the user's now, as saved in the word processor: the copy in hand is stale.
    fileClose(false);
    return true;
}

// --- merge printing --------------------------------------------------------------------------

bool holeword::isNotificationLetter() const {
    // Judged by the text of the menu prompt chosen last, not by the letter itself. Renaming that
    // prompt changes how mergeprint prints.
    return rt::ui::MenuSystem::lastPrompt().contains(QStringLiteral("Notification"));
}

// Merges the records from first to last, both included and counted from 1, and prints one copy of
// the result.
void holeword::printMerged(int first, int last) {
    mailMerge(first, last, false);
    window(rt::office::WindowCommand::Hide);
    // A print the word processor refuses ends nothing: the clean-up still runs.
    try {
        printActive(1);
    } catch (const rt::Error&) {
    }
}

// Answers false just when the master letter does not exist. True does not prove that paper came
// out: failed data files and refused prints also end that way.
bool holeword::mergeprint(const QString& tcmasterletter) {
    cfilename = rt::trimBlanks(tcmasterletter) + cfileextension;
    if (!fileExists(inFolder(cmasterletterpath, cfilename))) {
        passingStatus(QStringLiteral("File not found"));
        return false;
    }
    // The merge works on a copy with a name not yet in use, so attaching data sources does not
    // alter the master letter.
    const QString workingCopy =
        inFolder(cmasterletterpath, freshName(cmasterletterpath, QStringLiteral("F"), 8, cfileextension));
    // A stem is accepted when neither a header nor a data file has it, because both files of this
    // print are named after it.
    QString stem;
    do
        stem = uniqueStem();
    while (fileExists(inFolder(cprintletterpath, stem + cheaderextension)) ||
           fileExists(inFolder(cprintletterpath, stem + cdataextension)));
    copyOver(inFolder(cmasterletterpath, cfilename), workingCopy);
    fileOpen(workingCopy);
    mailMergeReset();
    // Listed before the files are made, so both ways out can remove the same set. QFile::remove
    // merely returns false for a file that was never written.
    const QStringList temporaries = {inFolder(cprintletterpath, stem + cheaderextension),
                                     inFolder(cprintletterpath, stem + cdataextension), workingCopy};
    const auto removeTemporaries = [&] {
        for (const QString& f : temporaries) QFile::remove(rt::fs::resolve(f));
    };
    if (!createheaderdatafiles(stem)) {
        // Its message is shown; the copies of this print are of no use to anyone.
        fileClose(false);
        // Comes after fileClose, since the working copy is open in the word processor until then.
        removeTemporaries();
        return true;
    }
    if (hasDocumentWindow()) {
        mailMergeOpenHeaderSource(inFolder(cprintletterpath, cheaderfilename));
        mailMergeOpenDataSource(inFolder(cprintletterpath, cdatafilename));
        if (isNotificationLetter()) {
            const happlication* app = housingApp();
            // Notification letters are merged one record at a time so that each can be followed by
            // its violations page: letter 1, page 1, letter 2, page 2. Other letters go out as one
            // merge over the whole range. In the LR module the violations pages are left out.
            for (int r = 1; r <= ntotdatarec; ++r) {
                printMerged(r, r);
                if (app && app->cmodule == QStringLiteral("LR")) continue;
                violettex();
                try {
                    // The same file name serves each record, so the page has to be printed before
                    // the next round. A failed page is passed over and the remaining letters still
                    // go out.
                    printTextFile()(rt::fs::resolve(QStringLiteral("violations.txt")));
                } catch (const rt::Error&) {
                }
            }
        } else {
            printMerged(1, ntotdatarec);
        }
        // The word processor may have gone away during printing; the temporary files are removed
        // in either case.
        if (apprunning()) {
            mailMergeReset();
            window(rt::office::WindowCommand::Minimize);
            fileClose(false);
        }
    }
    removeTemporaries();
    return true;
}

// Names come from amergefield, so getmergecode must have run before. The data rows follow the same
// list, which keeps values under their names.
void holeword::createprintheader(const QString& tcheadfile) {
    QStringList names;
    for (const QStringList& row : std::as_const(amergefield)) names << row.value(0);
    const MergeLines lines(MergeLayout::Print);
    writeHeader(tcheadfile, {lines.header(names), lines.blankRow(int(names.size()))});
}

// Uses cdatafilename, which createheaderdatafiles has to set first.
bool holeword::writeData(const QStringList& lines) {
    switch (writeMergeFile(rt::fs::resolve(inFolder(cprintletterpath, cdatafilename)), lines)) {
    case MergeFileFault::Create:
        stopMessage(QStringLiteral("Error in creating data file."));
        return false;
    case MergeFileFault::Write:
        stopMessage(QStringLiteral("Error in write into data file."));
        return false;
    case MergeFileFault::None:
        break;
    }
    return true;
}

// Runs the steps of a print in the order they depend on each other: file names, merge fields,
// header file, data cursor, then the data rows. The result reports the data file alone; a header
// that could not be written shows its message but does not change the answer.
bool holeword::createheaderdatafiles(const QString& tcfilename) {
    std::optional<rt::DataSession::Activation> active;
    if (ndatasession) active.emplace(*ndatasession);
    cheaderfilename = tcfilename + cheaderextension;
    cdatafilename = tcfilename + cdataextension;
    amergefield.clear();
    m_fieldsSearched = false;
    getmergecode();
    createprintheader(inFolder(cprintletterpath, cheaderfilename));
    createdatacursor();
    rt::DataSession& s = rt::DataSession::current();
    s.select(QStringLiteral("cPrnData"));
    rt::Cursor& data = s.selected();
    const int n = int(amergefield.size());
    const MergeLines lines(MergeLayout::Print);
    QStringList content;
    const QList<int> rows = data.visibleRecNos();
    // Becomes the last record number that mergeprint asks for.
    ntotdatarec = int(rows.size());
    for (int recNo : rows) {
        // The value is fetched by field name alone, so the cursor has to stand on the right record
        // first.
        data.go(recNo);
        QStringList values;
        for (QStringList& field : amergefield) {
            field[1] = getmergefieldvalue(field[0]);
            values << field[1];
        }
        content << lines.data(values);
    }
    // The closing blank row is not counted in ntotdatarec: with 3 records the merge runs from 1 to
    // 3 and does not print it.
    content << lines.dataBlankRow(n);
    data.goTop();
    return writeData(content);
}

// Builds the columns, sources and condition of a query that fills cPrnData with the ticked
// records. For the sources cMerge and v_extra the condition is "cMerge.lselected = .T. AND
// cMerge.cid=v_extra.cid", so a source after the first must have a cid and a ticked record without
// a match there drops out.
void holeword::createdatacursor() {
    std::optional<rt::DataSession::Activation> active;
    if (ndatasession) active.emplace(*ndatasession);
    CSelect guard;
    guard.Init();
    const QStringList sources = goApp ? goApp->adatasources : QStringList();
    const QString first = sources.value(0).trimmed();
    // The ticks are the first source's: the others may carry a tick column of their own.
    QString condition = first + QStringLiteral(".lselected = .T.");
    for (int i = 1; i < sources.size(); ++i)
        condition += QStringLiteral(" AND ") + first + QStringLiteral(".cid=") + sources[i].trimmed() + QStringLiteral(".cid");
    QStringList columns;
    // Before a field search a constant stands in for the columns. After a search that found
    // nothing, lDummy below does the same, because a query needs at least one column.
    if (!m_fieldsSearched) {
        columns << QStringLiteral(".F.");
    } else {
        const rt::Cursor* merge = rt::DataSession::current().cursor(QStringLiteral("cMerge"));
        for (const QStringList& row : std::as_const(amergefield)) {
            const QString& name = row[0];
            const int f = merge ? merge->fieldIndex(name) : -1;
            // Dates are turned into text inside the query and keep their name, as in
            // "DTOC(dateofinspection) AS dateofinspection". Types are looked up in cMerge alone; a
            // field found just in another source is selected unchanged.
            const bool isDate = f >= 0 && merge->fields().at(f).type == rt::Type::Date;
            columns << (isDate ? QStringLiteral("DTOC(%1) AS %1").arg(name) : name);
        }
    }
    if (columns.isEmpty()) columns << QStringLiteral(".T. AS lDummy");
    hs8hcustholewcreat2(columns.join(QLatin1Char(',')), sources.join(QLatin1Char(',')), condition);
    // Cleaning comes before the filter, so the LR procedure sees the texts as they will be
    // printed. That procedure is optional and is called when it is registered.
    cleanPrintData();
    const happlication* app = housingApp();
    const QString filter = QStringLiteral("lrlettergeneratorrecordfilter");
    if (app && app->cmodule == QStringLiteral("LR") && rt::ProcedureRegistry::instance().exists(filter))
        rt::ProcedureRegistry::instance().call(filter);
}

// Replaces the listed characters with blanks, one for one, so the texts keep their length: "St.,
// #4" becomes "St", four blanks and "4". Other field types are not touched. A blank is not in the
// list itself, so the order of the characters does not affect the result.
void holeword::cleanPrintData() {
    rt::Cursor* data = rt::DataSession::current().cursor(QStringLiteral("cPrnData"));
    if (!data || data->recCount() == 0) return;
    const QList<int> rows = data->visibleRecNos();
    for (char16_t code : kCleaned) {
        const QChar ch(code);
        for (int f = 0; f < data->fields().size(); ++f) {
            if (data->fields().at(f).type != rt::Type::Character) continue;
            for (int recNo : rows) {
                const QString text = data->valueAt(recNo, f).toString();
                // Rows without the character are skipped, which spares moving the record pointer
                // and rewriting the field.
                if (!text.contains(ch)) continue;
                data->go(recNo);
                data->setValue(f, rt::Value::character(QString(text).replace(ch, QLatin1Char(' ')),
                                                       data->fields().at(f).width));
            }
        }
    }
    // The writes moved the record pointer, so the cursor is put back on its first row for whoever
    // reads it next.
    data->goTop();
}
