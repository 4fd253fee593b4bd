/*
 * Makes letters through a document server: a master letter is opened, saved as a working copy, and
 * filled from the cursors of the data session, either at its bookmarks or by a merge of one
 * record. One letter is in hand at a time, with its merged result if there is one; opening,
 * creating and closing reset these and the merge sources together. Init has to load the server
 * first, since the calls that need it throw without it. A merge runs from the letter's field codes
 * to amergefield, then to a .HED and a .DTA file, and from those into the merged document. The
 * switches of WordVariant make the difference between the registered classes.
 */
#include "housing/coleword.h"

#include "admin/awaitform.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/data/rowviewaccess.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"
#include "platform/value/decimal.h"
#include "platform/value/numberformat.h"
#include "platform/value/textcompare.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Each lambda is a factory, so an object is made only when its class is asked for.
const rt::ClassRegistration registrations[] = {
    {"hincprog", "coleword", "ccustom", [] { return new coleword; }},
    {"hincprog", "coldoleword", "ccustom", [] { return new coldoleword; }},
    {"hincprog", "oldcoleword", "ccustom", [] { return new oldcoleword; }},
};

// The largest letter, template or header file copied (the largest document the server reads).
constexpr qint64 kMaxCopySize = 128ll << 20;

// The memo width of the bookmark fill: the run time's default line width for memos.
constexpr int kMemoWidth = 50;

// The lines of a memo at the memo width: its own line ends, then words wrapped at the width (a
// word longer than the width is cut).
QStringList memoLines(const QString& memo) {
    QStringList out;
    QString text = memo;
    // Carriage returns go first, so that CR LF and a bare LF each end a paragraph once.
    text.remove(QLatin1Char('\r'));
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Skipping empty parts drops leading blanks and turns a run of blanks into the single one
        // put back between words.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString rest = word;
            while (!rest.isEmpty()) {
                // The blank before the word counts too: on a line of 45 characters the room is 50
                // - 45 - 1 = 4, so a word of four letters fits and one of five goes to the next
                // line.
                const int room = kMemoWidth - int(line.size()) - (line.isEmpty() ? 0 : 1);
                if (rest.size() <= room) {
                    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
                    rest.clear();
                } else if (line.isEmpty()) {
                    // Only a word longer than the whole width gets here. One of 120 letters gives
                    // two lines of 50, and its last 20 start a line that later words may fill.
                    out << rest.left(kMemoWidth);
                    rest = rest.mid(kMemoWidth);
                } else {
                    // The word is not used up here: the loop tries it again on the empty line.
                    // Each pass either shortens the rest or empties the line, so the loop ends.
                    out << line;
                    line.clear();
                }
            }
        }
        // An empty paragraph adds an empty line, which keeps blank lines inside the memo; those at
        // its end are dropped below.
        out << line;
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

} // namespace

// Switches not set here keep the defaults of the struct, so a changed default reaches this variant
// and, through it, oldcoleword.
WordVariant WordVariant::coldoleword() {
    WordVariant v;
    v.refreshTemplate = false;
    v.copyMissing = QStringLiteral("File not found");
    v.attachHeaderOnOpen = false;
    v.maximizeBeforeAttach = true;
    v.removePromptsBeforeMerge = true;
    v.keepBlankLines = false;
    v.viewDataAfterMerge = false;
    v.valueTexts = ValueTexts::Older;
    v.masterHeaderBlankRow = true;
    v.headerLineFault = QStringLiteral("Error in write into header file.");
    return v;
}

WordVariant WordVariant::oldcoleword() {
    WordVariant v = coldoleword();
    v.copyTakesQueueStem = false;
    v.copyDropsMergeSources = true;
    v.removePromptsBeforeMerge = false;
    v.keepBlankLines = true;
    v.closeAfterMerge = true;
    // This makes removeprompt do nothing even when it is called directly; removePromptsBeforeMerge
    // only decides whether merge calls it.
    v.hasRemovePrompt = false;
    return v;
}

coleword::coleword(WordVariant variant, QObject* parent) : ccustom(parent), m_variant(std::move(variant)) {}

coleword::~coleword() = default;

// --- messages, paths and files -------------------------------------------------------------

void coleword::stopMessage(const QString& text) { rt::ui::messageBox(text, 16, appName()); }

void coleword::waitingStatus(const QString& text) { rt::ui::waitWindow(text); }

void coleword::passingStatus(const QString& text) { rt::ui::waitWindow(text, {.noWait = true}); }

// The class keeps its paths in this backslash form and passes them through rt::fs::resolve where
// they go to the server or to a QFile.
QString coleword::inFolder(const QString& folder, const QString& name) { return folder + QLatin1Char('\\') + name; }

bool coleword::fileExists(const QString& path) { return rt::fs::isFile(path); }

// Every failure comes back as false without a message, and the caller decides what it means:
// createnewinstance carries on with the template it has, and generatemasterfileNew makes a header
// of its own.
bool coleword::copyOver(const QString& from, const QString& to) {
    const QString source = rt::fs::resolve(from), target = rt::fs::resolve(to);
    QFile file(source);
    // The size is looked at before reading, so that an oversized file is not taken into memory.
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxCopySize) return false;
    const QByteArray bytes = file.read(kMaxCopySize + 1);
    // A read that fails or stops short gives fewer bytes than the file has, and the target is then
    // left alone.
    if (bytes.size() != file.size()) return false;
    // The file it replaces stays as it was until the copy is whole.
    try {
        rt::fs::writeFileAtomically(target, bytes);
    } catch (const rt::Error&) {
        return false;
    }
    return true;
}

QString coleword::uniqueStem(int length) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString stem;
    // bounded(36) gives 0 to 35, which covers the 36 characters and leaves out the terminating
    // zero of the array. The stem is random only; freshName is what checks it against a folder.
    for (int i = 0; i < length; ++i) stem += QLatin1Char(digits[QRandomGenerator::system()->bounded(36)]);
    return stem;
}

// No file is created here: the name is taken only once the caller saves under it.
QString coleword::freshName(const QString& folder, const QString& prefix, int length, const QString& extension) {
    QString name;
    do
        name = prefix + uniqueStem(length) + extension;
    while (fileExists(inFolder(folder, name)));
    return name;
}

// The object's own session if it has one, else the current one. The value lookups read the current
// session instead, which is why findandreplace and generatemasterfile activate ndatasession first.
rt::DataSession& coleword::session() const { return ndatasession ? *ndatasession : rt::DataSession::current(); }

// --- start-up --------------------------------------------------------------------------------

bool coleword::Init() {
    // This has to come before openword, which chooses between the running instance and a new one
    // by the flag. Once openword has set ooleapp, apprunning answers by another rule.
    lapprunning = apprunning();
    if (!openword()) {
        passingStatus(QStringLiteral("Could not load Microsoft Word."));
        return false;
    }
    return true;
}

bool coleword::apprunning() const {
    // With a server loaded, being available is enough. Before that, at least one open window is
    // needed, and a server that cannot tell its number of windows counts as not running.
    if (ooleapp) return ooleapp->unavailable().isEmpty();
    const rt::office::DocumentServer& server = rt::office::documentServer();
    if (!server.unavailable().isEmpty()) return false;
    const std::optional<int> windows = server.openWindows();
    return windows && *windows > 0;
}

bool coleword::openword() {
    // Only the branch for a new instance refreshes the template and checks that the server is
    // available; for a running one apprunning has just checked it.
    ooleapp = lapprunning ? getcurrentinstance() : createnewinstance();
    return ooleapp != nullptr;
}

rt::office::DocumentServer* coleword::getcurrentinstance() { return &rt::office::documentServer(); }

rt::office::DocumentServer* coleword::createnewinstance() {
    if (m_variant.refreshTemplate) {
        // The word processor keeps an owner file beside a template it has open; the template is
        // left alone while another user has it open.
        const bool inUse = fileExists(inFolder(cmasterletterpath, QStringLiteral("~$TARVO.DOT"))) ||
                           fileExists(inFolder(cmasterletterpath, QStringLiteral(".~lock.") + ctemplate + "#"));
        // A failed copy is passed over: the template already in place, if any, stays in use.
        if (!inUse)
            copyOver(inFolder(cmasterletterpath, QStringLiteral("TarvoInc.dotx")), inFolder(cmasterletterpath, ctemplate));
    }
    passingStatus(QStringLiteral("Loading Microsoft Word. Please Wait..."));
    rt::office::DocumentServer& server = rt::office::documentServer();
    if (!server.unavailable().isEmpty()) {
        ooleapp = nullptr;
        stopMessage(QStringLiteral("Error while loading object MS Word."));
        return nullptr;
    }
    // Set here as well as in openword, so that a direct call also leaves the object ready for use.
    ooleapp = &server;
    return ooleapp;
}

// --- the word processor's side ---------------------------------------------------------------

rt::office::DocumentServer& coleword::server() const {
    // Use before a successful load becomes an error the caller can catch, not a null dereference.
    if (!ooleapp)
        throw rt::Error(rt::errc::DocumentServer,
                        QStringLiteral("The word processor is not loaded."));
    return *ooleapp;
}

rt::office::Document& coleword::document() const {
    // This is the letter itself, also after a merge: inserting, saving under a new name and
    // merging again act on it, whereas fileSave and printActive take what shown() gives.
    if (!m_document)
        throw rt::Error(rt::errc::DocumentServer, QStringLiteral("No letter is open."));
    return *m_document;
}

void coleword::fileOpen(const QString& path) {
    // The open comes first: if it throws, the members still describe the letter that was in hand.
    m_document = server().open(rt::fs::resolve(path));
    m_merged.reset();
    m_activePath = path;
    m_headerSource.clear();
    m_dataSource.clear();
}

void coleword::inserttext(const QString& tctext) { document().insertText(tctext); }

void coleword::fileSaveAs(const QString& path) {
    document().saveAs(rt::fs::resolve(path));
    // Changed only after the save has succeeded. Later calls of fileSave then write to the new
    // path, which keeps a master letter untouched once its copy has been saved.
    m_activePath = path;
}

void coleword::fileNew(const QString& templatePath) {
    m_document = server().newFromTemplate(templatePath.isEmpty() ? QString() : rt::fs::resolve(templatePath));
    m_merged.reset();
    // With no path, fileSave does nothing until fileSaveAs has given the document one.
    m_activePath.clear();
    m_headerSource.clear();
    m_dataSource.clear();
}

void coleword::fileSave() {
    if (shown() && !m_activePath.isEmpty()) shown()->saveAs(rt::fs::resolve(m_activePath));
}

void coleword::fileClose(bool save) {
    // Closing without a letter does nothing, so a second close is harmless.
    if (!m_document) return;
    // The save must come before the resets, because it needs both the document and its path.
    if (save) fileSave();
    m_document.reset();
    m_merged.reset();
    m_activePath.clear();
    mailMergeReset();
}

// Forgets the sources only; the letter and a merged result stay in hand.
void coleword::mailMergeReset() {
    m_headerSource.clear();
    m_dataSource.clear();
}

void coleword::mailMerge(int first, int last, bool keepBlankLines, QChar separator) {
    rt::office::MergeResult result = document().merge(
        {rt::fs::resolve(m_headerSource), rt::fs::resolve(m_dataSource), separator, first, last, keepBlankLines});
    // Unknown fields are reported but do not stop the merge: the result is still taken over below.
    if (!result.unknownFields.isEmpty())
        passingStatus(QStringLiteral("Merge fields that the data does not have were left empty: ") +
                      result.unknownFields.join(QStringLiteral(", ")));
    m_merged = std::move(result.document);
}

void coleword::printActive(int copies) {
    if (shown()) server().print(*shown(), copies);
}

void coleword::window(rt::office::WindowCommand command) { server().windowCommand(command); }

void coleword::editAndWait(const QString& path) {
    server().edit(rt::fs::resolve(path));
    DoForm(QStringLiteral("aWaitForm"));
}

// One entry per field code, in document order. A field of another kind gives an empty optional,
// which callers skip.
QList<std::optional<QString>> coleword::mergeFieldNames() const {
    QList<std::optional<QString>> names;
    if (!m_document) return names;
    for (QString code : document().fieldCodes()) {
        if (!code.contains(QStringLiteral("MERGEFIELD"), Qt::CaseInsensitive)) {
            names << std::nullopt;
            continue;
        }
        code.remove(QStringLiteral("mergefield")).remove(QStringLiteral("MERGEFIELD"));
        // The two control characters go before the trim, since a blank standing next to one of
        // them would otherwise stay in the name.
        code.remove(QChar(21)).remove(QChar(19));
        names << rt::trimBlanks(code);
    }
    return names;
}

// A merge field used twice in the letter counts twice.
int coleword::countMergeFields() const {
    int n = 0;
    for (const auto& name : mergeFieldNames()) n += name ? 1 : 0;
    return n;
}

// --- letters ---------------------------------------------------------------------------------

bool coleword::wfwinit(const std::optional<QString>& tcprintqueuefile) {
    // On entry cfilename names the master letter; on success it names the working copy.
    if (!fileExists(inFolder(cmasterletterpath, cfilename))) {
        waitingStatus(QStringLiteral("Letter not found in master letter directory :: from WFWInit()"));
        return false;
    }
    const QString extension = rt::trimBlanks(cfileextension);
    const bool queued = tcprintqueuefile && m_variant.copyTakesQueueStem;
    // A queue name is used as given and may meet an existing letter, hence the question below. A
    // fresh name is chosen so that it meets none.
    const QString name = queued ? *tcprintqueuefile + extension : freshName(cprintletterpath, QString(), 8, extension);
    // A letter made before under that name is the user's: it is replaced only when the user says so.
    if (queued && fileExists(inFolder(cprintletterpath, name)) &&
        rt::ui::messageBox(QStringLiteral("The letter %1 exists already. Do you want to replace it?")
                               .arg(inFolder(cprintletterpath, name)),
                           292, appName()) != rt::ui::answer::Yes)
        return false;
    fileOpen(inFolder(cmasterletterpath, cfilename));
    if (m_variant.copyDropsMergeSources) mailMergeReset();
    // From here on the active path is the copy's, so saving or closing no longer writes to the
    // master letter.
    fileSaveAs(inFolder(cprintletterpath, name));
    // Set last, so that a refusal or an error leaves the master's name in place. merge later takes
    // the stem of its two files from this name.
    cfilename = name;
    return true;
}

bool coleword::openfile(const std::optional<QString>& tcfilename, bool tlnewfile,
                        const std::optional<QString>& tcprintqueuefile) {
    if (!tcfilename) {
        waitingStatus(QStringLiteral("File not found"));
        return false;
    }
    // The extension has to bring its own dot, as none is added between the two parts.
    cfilename = rt::trimBlanks(*tcfilename) + rt::trimBlanks(cfileextension);
    // A new letter starts from the master letter folder, an existing one is looked for in the
    // print letter folder.
    if (tlnewfile) return wfwinit(m_variant.copyTakesQueueStem ? tcprintqueuefile : std::nullopt);
    if (!fileExists(inFolder(cprintletterpath, cfilename))) {
        waitingStatus(m_variant.copyMissing);
        return false;
    }
    fileOpen(inFolder(cprintletterpath, cfilename));
    return true;
}

void coleword::closefile() { fileClose(true); }

void coleword::printfile(int tncopies) {
    // Zero and negative counts print one copy. The copies go out as separate print calls of one
    // each.
    const int copies = tncopies < 1 ? 1 : tncopies;
    for (int i = 0; i < copies; ++i) printActive(1);
}

bool coleword::openprintqueuefile(const QString& tcfilename) {
    if (!lapprunning) {
        stopMessage(QStringLiteral("Object OLE word not exist."));
        return false;
    }
    if (rt::trimBlanks(tcfilename).isEmpty()) {
        stopMessage(QStringLiteral("File name can't Empty."));
        return false;
    }
    // The name is taken as a whole path: unlike in openfile, no folder or extension is added.
    if (!fileExists(rt::trimBlanks(tcfilename))) {
        stopMessage(QStringLiteral("File not found."));
        return false;
    }
    fileOpen(rt::trimBlanks(tcfilename));
    return true;
}

// --- bookmarks -------------------------------------------------------------------------------

std::optional<rt::Value> coleword::referencedValue(const QString& reference) const {
    // The current session is read, not the object's own, so a caller that wants the latter has to
    // activate it first.
    rt::DataSession& s = rt::DataSession::current();
    const int dot = int(reference.indexOf(QLatin1Char('.')));
    const rt::Cursor* c = nullptr;
    // Without a dot the field is sought in the selected area. With one, the split is at the first
    // dot: "tenant.name" is the field name of the cursor tenant.
    if (dot < 0)
        c = s.cursor(s.selectedArea());
    else
        c = s.cursor(reference.left(dot));
    const QString field = dot < 0 ? reference : reference.mid(dot + 1);
    // A missing cursor or field is no error here. A bookmark is then left as it is, and a merge
    // field gets an empty value.
    if (!c || field.isEmpty() || c->fieldIndex(field) < 0) return std::nullopt;
    return c->value(field);
}

QString coleword::bookmarkText(const QString& reference) const {
    const std::optional<rt::Value> value = referencedValue(reference);
    if (!value) return {};
    const rt::Value& v = *value;
    switch (v.type()) {
    case rt::Type::Memo: {
        const QStringList lines = memoLines(v.toString());
        QString text;
        // Lines are joined by two blanks, one from each side: "a", "b" and "c" give "a  b  c". A
        // memo of a single line "a" gives "a " with a blank after it.
        for (int i = 0; i < lines.size(); ++i)
            text += (i > 0 ? QStringLiteral(" ") : QString()) + lines[i] +
                    (i == 0 || i + 1 < lines.size() ? QStringLiteral(" ") : QString());
        return text;
    }
    case rt::Type::Character:
        // Because of the filling, a blank field of width 10 gives ten blanks and not an empty
        // text, so findandreplace still inserts it.
        return v.toString().leftJustified(v.width(), QLatin1Char(' '));
    case rt::Type::Numeric:
    case rt::Type::Integer:
    case rt::Type::Double:
        return rt::formatNumber(v.toDouble(), 10, 0);
    case rt::Type::Currency:
        // The width is the length of the reference itself: for "ledger.amount", 13 characters, the
        // text 12.5000 gets six blanks in front. A longer amount is not cut.
        return rt::Decimal::fromUnits(v.currencyUnits()).toString(4).rightJustified(int(reference.size()), QLatin1Char(' '));
    case rt::Type::Date:
        return rt::formatDateKey(v.toDate());
    case rt::Type::DateTime:
        return rt::formatDateTime(v.toDateTime(), rt::DataSession::current().settings().dates());
    case rt::Type::Logical:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return {};
    }
}

void coleword::findandreplace() {
    if (!m_document) return;
    const QStringList names = document().bookmarks();
    if (names.isEmpty()) return;
    std::optional<rt::DataSession::Activation> active;
    // The lookups below read the current session. The activation is held by the optional and so
    // lasts until the function returns.
    if (ndatasession) active.emplace(*ndatasession);
    for (const QString& name : names) {
        const int at = int(name.indexOf(csearchstring));
        // Bookmark names cannot hold a dot, so csearchstring stands in for it. If it were "__",
        // the bookmark tenant__name would become tenant.name. A name without it is no reference
        // and is skipped.
        const QString reference = at < 0 ? QString() : name.left(at) + QLatin1Char('.') + name.mid(at + csearchstring.size());
        const QString text = reference.isEmpty() ? QString() : bookmarkText(reference);
        // An empty text is not inserted, so the bookmark keeps what the letter has there.
        if (!text.isEmpty()) document().insertAtBookmark(name, text);
    }
}

// --- merge fields and the one-record merge ---------------------------------------------------

int coleword::getmergecode() {
    // Refills the first column of amergefield, one row per merge field in document order, and
    // returns their number. nnoofmergefield is left to the caller.
    int count = 0;
    for (const auto& name : mergeFieldNames()) {
        if (!name) continue;
        ++count;
        // Rows from an earlier letter are reused, so their second column holds old values until
        // merge writes it again.
        if (amergefield.size() < count) amergefield.append({QString(), QString()});
        amergefield[count - 1][0] = *name;
    }
    // Cuts off what a longer letter left behind. With no merge fields at all the array stays as it
    // was, and merge stops on the count.
    if (count > 0) amergefield.resize(count);
    return count;
}

QString coleword::getmergefieldvalue(const QString& tcfieldname) const {
    const QString reference = rt::trimBlanks(tcfieldname);
    if (reference.isEmpty()) return {};
    const std::optional<rt::Value> value = referencedValue(reference);
    if (!value) return {};
    return mergeValueText(*value, m_variant.valueTexts, rt::DataSession::current().settings().dates());
}

void coleword::writeMergePair(const QString& stem, const QString& folder, const MergeLines& lines, bool& ok) {
    QStringList names, values;
    // value(1) gives an empty text for a row with one column, so names and values have the same
    // length.
    for (const QStringList& row : std::as_const(amergefield)) {
        names << row.value(0);
        values << row.value(1);
    }
    const int n = int(names.size());
    // Stays false until both files are written, so each early return reports a failure.
    ok = false;
    switch (writeMergeFile(rt::fs::resolve(inFolder(folder, stem + ".HED")), {lines.header(names), lines.blankRow(n)})) {
    case MergeFileFault::Create:
        stopMessage(QStringLiteral("Error in creating header file."));
        return;
    case MergeFileFault::Write:
        stopMessage(QStringLiteral("Error in write into header file."));
        return;
    case MergeFileFault::None:
        break;
    }
    // Written second: if this fails, the header file written above stays in the folder.
    switch (writeMergeFile(rt::fs::resolve(inFolder(folder, stem + ".DTA")), {lines.data(values), lines.dataBlankRow(n)})) {
    case MergeFileFault::Create:
        stopMessage(QStringLiteral("Error in creating data file."));
        return;
    case MergeFileFault::Write:
        stopMessage(QStringLiteral("Error in write into data file."));
        return;
    case MergeFileFault::None:
        ok = true;
    }
}

bool coleword::merge() {
    if (m_variant.removePromptsBeforeMerge) removeprompt();
    // A count other than zero says that amergefield is filled already, so the letter is not read.
    // The count is used up by this: the next merge reads the letter again.
    if (nnoofmergefield == 0) {
        if (getmergecode() == 0) return false;
    } else {
        nnoofmergefield = 0;
    }
    for (QStringList& row : amergefield) {
        while (row.size() < 2) row << QString();
        const QString& name = row[0];
        const int at = int(name.indexOf(csearchstring));
        // A name without csearchstring gets an empty value but keeps its row, so that the columns
        // of the header and the data still match.
        row[1] = at < 0 ? QString()
                        : getmergefieldvalue(name.left(at) + QLatin1Char('.') + name.mid(at + csearchstring.size()));
    }
    // Everything before the first dot: for "AB12.docx" the files are AB12.HED and AB12.DTA in the
    // print letter folder.
    const QString stem = cfilename.section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    writeMergePair(stem, cprintletterpath, MergeLines(MergeLayout::Working), ok);
    if (!ok) return false;
    // Without a document window the two files are still made and the call succeeds, but no merge
    // takes place.
    if (hasDocumentWindow()) {
        mailMergeOpenHeaderSource(inFolder(cprintletterpath, stem + ".HED"));
        mailMergeOpenDataSource(inFolder(cprintletterpath, stem + ".DTA"));
        // Only record 1 is merged, since the data file has a blank row after it that must not
        // become a letter.
        mailMerge(1, 1, m_variant.keepBlankLines);
        if (m_variant.closeAfterMerge) fileClose(true);
    }
    return true;
}

void coleword::removeprompt() {
    // The member is tested directly because document() would throw when no letter is open.
    if (m_variant.hasRemovePrompt && m_document) m_document->removePrompts();
}

// --- master letters --------------------------------------------------------------------------

bool coleword::generateheader(const QString& tcalias, const QString& tcfield, const QString& tcheadfile) {
    rt::DataSession& s = rt::DataSession::current();
    // This changes the selected work area of the current session, and it is not set back
    // afterwards.
    s.select(rt::trimBlanks(tcalias));
    rt::Cursor& names = s.selected();
    names.goTop();
    const QList<int> rows = names.visibleRecNos();
    if (rows.isEmpty()) {
        stopMessage(QStringLiteral("Merge codes not found."));
        return false;
    }
    rt::expr::Schema schema;
    QList<rt::expr::SchemaField> fields;
    for (const rt::FieldInfo& f : names.fields()) fields.append({f.name, f.type});
    schema.addTable(names.alias(), fields);
    // tcfield may be an expression and not just a field name. It is parsed and checked against the
    // cursor's fields once, then evaluated for each row.
    const std::unique_ptr<rt::expr::Node> tree = rt::expr::Parser::parse(tcfield, s.settings().dates());
    rt::expr::Checker(schema).check(*tree);
    QStringList captions;
    for (int recNo : rows) {
        // The cursor is moved because row() gives the record it stands on.
        names.go(recNo);
        captions << rt::trimBlanks(rt::expr::Evaluator().evaluate(*tree, rt::RowViewAccess(names.row())).toString());
    }
    names.goTop();
    const MergeLines lines(MergeLayout::Working);
    QStringList content{lines.header(captions)};
    if (m_variant.masterHeaderBlankRow) content << lines.blankRow(int(captions.size()));
    switch (writeMergeFile(rt::fs::resolve(tcheadfile), content)) {
    case MergeFileFault::Create:
        stopMessage(QStringLiteral("Error in creating header file."));
        return false;
    case MergeFileFault::Write:
        stopMessage(m_variant.headerLineFault);
        return false;
    case MergeFileFault::None:
        return true;
    }
    return true;
}

bool coleword::generatemasterfileNew(const QString& tcalias, const QString& tcfield, const QString& headerPath,
                                     const QString& tcbasefile) {
    if (rt::trimBlanks(tcbasefile).isEmpty()) {
        // If this fails it has shown its message already, and the letter is created all the same.
        generateheader(tcalias, tcfield, headerPath);
        const QString templatePath = inFolder(cmasterletterpath, ctemplate);
        if (fileExists(templatePath)) {
            fileNew(templatePath);
        } else {
            stopMessage(QStringLiteral("Master template not found in master letter\tdirectory"));
            // An empty path asks for a document without a template, so the user still gets a
            // letter to write in.
            fileNew(QString());
        }
        return true;
    }
    const QString basedDocument = rt::trimBlanks(tcbasefile) + rt::trimBlanks(cfileextension);
    const QString basedHeader = rt::trimBlanks(tcbasefile) + QStringLiteral(".HED");
    if (!fileExists(inFolder(cmasterletterpath, basedDocument))) {
        stopMessage(QStringLiteral("Could not find master letter file ") + basedDocument + QStringLiteral(" in path ") +
                    cmasterletterpath);
        return false;
    }
    copyOver(inFolder(cmasterletterpath, basedDocument), inFolder(cmasterletterpath, cfilename));
    // The base letter's own header is preferred; one is built from the cursor only when that
    // cannot be copied.
    if (!copyOver(inFolder(cmasterletterpath, basedHeader), headerPath)) generateheader(tcalias, tcfield, headerPath);
    // The copy is opened, not the base letter, so later saves do not reach the base.
    fileOpen(inFolder(cmasterletterpath, cfilename));
    return true;
}

bool coleword::generatemasterfile(const QString& tcalias, const QString& tcfield, const QString& tcmasterfile,
                                  const QString& tcbasefile) {
    std::optional<rt::DataSession::Activation> active;
    if (ndatasession) active.emplace(*ndatasession);
    const QString stem = rt::trimBlanks(tcmasterfile);
    const QString headerPath = inFolder(cmasterletterpath, stem + QStringLiteral(".HED"));
    cfilename = stem + rt::trimBlanks(cfileextension);
    const QString letterPath = inFolder(cmasterletterpath, cfilename);
    // An existing master letter is only opened for editing, never made again, so the text the user
    // has written stays.
    if (fileExists(letterPath)) {
        fileOpen(letterPath);
        if (m_variant.attachHeaderOnOpen) mailMergeOpenHeaderSource(headerPath);
        window(rt::office::WindowCommand::Maximize);
        handOver(letterPath);
        return true;
    }
    if (!generatemasterfileNew(tcalias, tcfield, headerPath, tcbasefile)) return false;
    // The window is maximized once, before or after the header is attached, as the variant says.
    if (m_variant.maximizeBeforeAttach) window(rt::office::WindowCommand::Maximize);
    if (hasDocumentWindow()) mailMergeOpenHeaderSource(headerPath);
    if (!m_variant.maximizeBeforeAttach) window(rt::office::WindowCommand::Maximize);
    // The save has to come before the hand-over, since the word processor is given a path and a
    // new letter has no file until now.
    fileSaveAs(letterPath);
    handOver(letterPath);
    return true;
}

void coleword::handOver(const QString& letterPath) {
    server().edit(rt::fs::resolve(letterPath));
    // The letter is the user's in the word processor now: the copy in hand would be stale, and
    // closing it later must not write it over what the user saves.
    fileClose(false);
}

bool coleword::runmacro(const std::optional<QString>& tcmacro) {
    // The name is remembered, so a later call without one runs the same macro again.
    if (tcmacro) cmacroname = *tcmacro;
    rt::office::MacroOutcome outcome = rt::office::MacroOutcome::Failed;
    try {
        // server() is called inside the try, so a word processor that is not loaded ends as a
        // failed macro and not as an exception for the caller.
        outcome = server().runMacro(rt::trimBlanks(cmacroname));
    } catch (const rt::Error&) {
        outcome = rt::office::MacroOutcome::Failed;
    }
    if (outcome == rt::office::MacroOutcome::Failed) {
        passingStatus(QStringLiteral("Error to run macro ..."));
        return false;
    }
    // A macro that is not there only brings a notice: the result is still true, as after a run.
    if (outcome == rt::office::MacroOutcome::Unknown) passingStatus(QStringLiteral("Macro not found ..."));
    return true;
}
