// The engine's services for the letter commands: the one-record preview merge, the user prompts
// and print-queue record of a generated letter, reopening a queued letter, the form merge of a
// data file the caller wrote, closing such a data file, and the family report's sample data.
#include "core/app/doform.h"
#include "housing/holeword.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QFileInfo>

namespace {

// Gives callers a reference they can use without a null check: an alias that is not open in the
// current data session throws AliasNotFound instead. The session is looked up at each call, so the
// result depends on which one is active then.
rt::Cursor& cursorOf(const QString& alias) {
    rt::Cursor* c = rt::DataSession::current().cursor(alias);
    if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

// The names of a header file's first line, split at the separator.
int headerFieldCount(const QString& path, const QString& separator) {
    QFile f(rt::fs::resolve(path));
    // A header that cannot be opened counts as 0 fields, so the caller's comparison sees it as a
    // mismatch unless it expects 0.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString line = QString::fromLatin1(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Splitting an empty text still gives one part, hence the separate 0. A first line of
    // "a<TAB>b" and CR LF gives 2.
    return line.isEmpty() ? 0 : int(line.split(separator.isEmpty() ? QStringLiteral("\t") : separator).size());
}

} // namespace

// The field count doubles as a flag. At zero the letter is searched here; otherwise the caller has
// just filled amergefield, and the count is zeroed so that the next merge searches again.
bool holeword::merge() {
    if (nnoofmergefield == 0)
        getmergecode();
    else
        nnoofmergefield = 0;
    for (QStringList& row : amergefield) {
        while (row.size() < 2) row << QString();
        // Each row is field name, then value. Padding to two entries first makes this index valid,
        // and a value left from an earlier merge is overwritten.
        row[1] = getmergefieldvalue(row[0]);
    }
    // The stem ends at the first dot, so "F12.docx" gives F12 and "A.B.docx" gives A. The header
    // and data file opened below are found under the same stem.
    const QString stem = cfilename.section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    writeMergePair(stem, cprintletterpath, MergeLines(MergeLayout::Working), ok);
    if (!ok) return false;
    // Without a document window the pair is still written and the result is true, but nothing is
    // merged.
    if (hasDocumentWindow()) {
        mailMergeOpenHeaderSource(inFolder(cprintletterpath, stem + cheaderextension));
        mailMergeOpenDataSource(inFolder(cprintletterpath, stem + cdataextension));
        mailMerge(1, 1, true);
    }
    return true;
}

void holeword::viewbeforeprint(const QString& tcfilename, bool tcfileflag, bool tlsavetodisk, bool,
                               const std::optional<QString>& tcprintfile) {
    // Keeps the engine's session active until the method returns, early returns included. With no
    // ndatasession the caller's session stays in force.
    std::optional<rt::DataSession::Activation> active;
    if (ndatasession) active.emplace(*ndatasession);
    // The copy's stem is the file name of the path without its extension, however long that is.
    const bool open = tcprintfile ? openfile(tcfilename, tcfileflag, QFileInfo(rt::trimBlanks(*tcprintfile).replace(
                                                                             QLatin1Char('\\'), QLatin1Char('/')))
                                                                             .completeBaseName())
                                  : openfile(tcfilename, tcfileflag);
    if (!open) return;
    // Storing the count before calling merge spares a second search there. A letter without fields
    // skips the merge but can still be saved.
    nnoofmergefield = getmergecode();
    removeprompt();
    if (nnoofmergefield > 0) merge();
    if (tlsavetodisk) {
        fileSave();
        mailMergeReset();
    }
}

// Adds the v_print record even when the letter asks for nothing, because generateprintqueues only
// fills the current record and adds none. amergefield must already hold this letter's fields.
void holeword::calluserprompts(const QString& tcfilename) {
    rt::DataSession& s = rt::DataSession::current();
    s.select(QStringLiteral("v_print"));
    const QString append = QStringLiteral("appendrecreplcid");
    if (rt::ProcedureRegistry::instance().exists(append))
        rt::ProcedureRegistry::instance().call(append);
    else
        s.selected().appendBlank();
    QStringList prompts;
    // The fields the preceding field search found, in their order.
    for (const QStringList& row : std::as_const(amergefield))
        for (int k = 1; k <= 5; ++k) {
            // Only the suffixes 1 to 5 count: cvar5 is prompted for, cvar6 is not. An empty row
            // yields an empty name and matches nothing.
            const QString name = row.value(0);
            if (name == QStringLiteral("v_print") + csearchstring + QStringLiteral("cvar%1").arg(k) ||
                name == QStringLiteral("v_print") + csearchstring + QStringLiteral("mpara%1").arg(k))
                prompts << name;
        }
    // The list is never empty: without prompts it goes back to the single "Z" it starts with. It
    // is filled before the form opens.
    auserprompts = prompts.isEmpty() ? QStringList{QStringLiteral("Z")} : prompts;
    if (prompts.isEmpty()) return;
    nnoofuserprompts = int(prompts.size());
    DoForm(QStringLiteral("aPromptForm"), QStringLiteral("Enter user variables for : ") + tcfilename);
}

void holeword::generateprintqueues(const QString& tcmastletter, const QString& tcmacro, bool tlsavetodisk, bool) {
    // Both cursors are fetched before the first field is set, so a missing one throws with the
    // queue record untouched.
    rt::Cursor& queue = cursorOf(QStringLiteral("v_print"));
    const rt::Cursor& cases = cursorOf(QStringLiteral("v_case"));
    queue.setValue(QStringLiteral("cfileno"), cases.value(QStringLiteral("cfileno")));
    queue.setValue(QStringLiteral("cmastlett"), rt::Value(tcmastletter));
    queue.setValue(QStringLiteral("cltrfile"), rt::Value(rt::trimBlanks(cprintletterpath) + QLatin1Char('\\') + cfilename));
    queue.setValue(QStringLiteral("ncopies"), rt::Value(1));
    queue.setValue(QStringLiteral("cmacro"), rt::Value(tcmacro));
    // A letter with a macro is queued as already printed; an empty or all-blank macro leaves the
    // flag false.
    queue.setValue(QStringLiteral("lprinted"), rt::Value(!rt::trimBlanks(tcmacro).isEmpty()));
    queue.setValue(QStringLiteral("lcopydisk"), rt::Value(tlsavetodisk));
}

bool holeword::openprintqueuefile(const QString& tcfilename) {
    const QString path = rt::trimBlanks(tcfilename);
    // A blank name fails silently, while a named file that is missing gets a message.
    if (path.isEmpty()) return false;
    if (!fileExists(path)) {
        stopMessage(QStringLiteral("File not found."));
        return false;
    }
    fileOpen(path);
    return true;
}

// Only 2 discards the changes; every other value saves.
void holeword::closefile(int tnclose) { fileClose(tnclose != 2); }

void holeword::showwordinwait() {
    window(rt::office::WindowCommand::Activate);
    window(rt::office::WindowCommand::Show);
    window(rt::office::WindowCommand::Maximize);
    DoForm(QStringLiteral("aWaitForm"));
}

// Merges private copies of the template and header, so the masters stay unchanged. False means one
// of those two was missing, and the caller's data file is then kept. True means the run reached
// its cleanup, not that pages were printed: a field mismatch or a print error also ends in true.
bool holeword::mergeprintform(const QString& tcdatafilename, const QString& tctemplatefilename,
                              const QString& tcheaderfilename, int tndatafldcount, const QString& tcfldsep,
                              int tntottenant) {
    ntotdatarec = tntottenant;
    const QString templatePath = inFolder(cmasterletterpath, tctemplatefilename);
    if (!fileExists(templatePath)) {
        passingStatus(QStringLiteral("File not found ") + templatePath);
        return false;
    }
    const QString documentCopy = inFolder(cprintletterpath, freshName(cprintletterpath, QStringLiteral("F"), 7, cfileextension));
    copyOver(templatePath, documentCopy);
    const QString headerPath = inFolder(cmasterletterpath, tcheaderfilename);
    if (!fileExists(headerPath)) {
        passingStatus(QStringLiteral("File not found ") + headerPath);
        // The document copy already exists at this point and would otherwise be left in the print
        // folder.
        QFile::remove(rt::fs::resolve(documentCopy));
        return false;
    }
    const QString headerCopy = inFolder(cprintletterpath, freshName(cprintletterpath, QStringLiteral("F"), 7, QStringLiteral(".Doc")));
    copyOver(headerPath, headerCopy);
    fileOpen(documentCopy);
    mailMergeReset();
    if (hasDocumentWindow()) {
        // Only the first character of the separator is used, and an empty one means TAB.
        const QChar separator = tcfldsep.isEmpty() ? QChar(u'\t') : tcfldsep.at(0);
        mailMergeOpenHeaderSource(headerCopy);
        // Checked before the data file is attached, since a differing count would put values under
        // the wrong names. With 3 expected and a header of 2 names, nothing is merged or printed.
        if (headerFieldCount(headerCopy, QString(separator)) != tndatafldcount) {
            passingStatus(QStringLiteral("Mismatch in Merge Field Count of Data and Header File! Can not print document"));
        } else {
            mailMergeOpenDataSource(tcdatafilename);
            mailMerge(1, ntotdatarec, false, separator);
            window(rt::office::WindowCommand::Hide);
            // A print error is swallowed so that the closing and deleting below still happen.
            try {
                printActive(1);
            } catch (const rt::Error&) {
            }
        }
        if (apprunning()) {
            mailMergeReset();
            window(rt::office::WindowCommand::Minimize);
            // Closed unsaved, as the copy is deleted next.
            fileClose(false);
        }
    }
    // The caller's data file is deleted too, even when the merge was refused.
    for (const QString& f : {headerCopy, tcdatafilename, documentCopy}) QFile::remove(rt::fs::resolve(f));
    return true;
}

// Writes one blank record to a file the caller has opened, and closes it on success and failure
// alike. Three fields with TAB give blank, TAB, blank, TAB, CR LF, the last field being empty; a
// count of 1 or less gives just the line end.
bool holeword::createdatafile(QFile& tnhandle, int tnfieldcount, const QString& field_separator) {
    const QByteArray line = (QStringLiteral(" ") + field_separator).repeated(std::max(tnfieldcount - 1, 0)).toLatin1() + "\r\n";
    // The flush brings out errors that buffering would hide from the write's byte count.
    const bool written = tnhandle.write(line) == line.size() && tnhandle.flush();
    tnhandle.close();
    if (!written) {
        rt::ui::messageBox(QStringLiteral("CreateDataFile - Error in writing to data file."), 0, QString());
        return false;
    }
    return true;
}

bool holeword::createheaderdatafiles50058(const QString& tcfilename) {
    cheaderfilename = tcfilename + cheaderextension;
    cdatafilename = tcfilename + cdataextension;
    // Cleared first so that no field of an earlier letter remains when the search fills the list.
    amergefield.clear();
    getmergecode();
    createprintheader(inFolder(cprintletterpath, cheaderfilename));
    // Counts the two sample rows only; the blank row that closes the data file is not a record to
    // merge.
    ntotdatarec = 2;
    const QString sample = QStringList{QStringLiteral("Jane Q Sample"), QStringLiteral("111-11-1111"),
                                       QStringLiteral("11/11/97"), QStringLiteral("My Agency"), QStringLiteral("MD"),
                                       QStringLiteral("HAXXXXXXX"), QStringLiteral("CE"), QStringLiteral("PA"),
                                       QStringLiteral("HAYYYYYYY")}
                               .join(QLatin1Char('\t'));
    return writeData({sample, sample, MergeLines(MergeLayout::Print).dataBlankRow(int(amergefield.size()))});
}
