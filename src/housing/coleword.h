#pragma once
// coleword: the letters' word processor object. It works through the program's document server
// (rt::office::DocumentServer, held in ooleapp): it opens master letters and saves working copies
// of them, fills a letter's bookmarks or merges its merge fields for the current record through
// a header and data file pair (housing/mergefiles.h), creates master letters from a template or
// from another letter, prints, reopens finished letters and runs macros.
//
// The model. The object holds at most one active document: the letter in hand, opened from a
// file or made new, known by the path it stands for (`cfilename` names it without its folder).
// A merge makes a new document of the records merged, which is then the one shown: printing or
// saving gives the letter with the records' values (saved over the letter's path), while merge
// fields and bookmarks are still read from the letter itself. Closing with saving writes the
// document shown over that path; closing without saving drops both.
//
// Folders and names are written the program's way, "folder\name" (cmasterletterpath holds the
// master letters, their header files and the templates; cprintletterpath the working copies and
// the merge files), and resolved from the current folder only when a file is touched.
//
// Merge-field and bookmark names stand for data: the text before the first "__" (csearchstring)
// is a cursor alias, the text after it a field: "v_tenant__cname" is v_tenant.cname of the
// current data session. A name without "__" stands for nothing and merges as empty.
//
//   coleword word;                        // as created by name: Init attaches to the server
//   word.cmasterletterpath = "MASTLETT"; word.cprintletterpath = "PRNLETT";
//   word.cfileextension = ".docx";
//   word.openfile("LEASE001", true);      // MASTLETT\LEASE001.docx -> PRNLETT\K3J8Q2ZD.docx
//   word.merge();                         // PRNLETT\K3J8Q2ZD.HED / .DTA, one record merged
//   word.printfile(2);                    // two print jobs of the merged letter
//
// The two earlier forms of the object, coldoleword and oldcoleword, are this class with another
// WordVariant: where they differ is said in one place, the struct below.
#include "core/app/ccustom.h"
#include "housing/mergefiles.h"
#include "platform/office/documentserver.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace rt {
class DataSession;
}

// Where the three forms of the word processor object differ.
struct WordVariant {
    bool refreshTemplate = true;        // createnewinstance copies TarvoInc over the template
    bool copyTakesQueueStem = true;     // wfwinit / openfile name the copy after a print-queue stem
    bool copyDropsMergeSources = false; // wfwinit resets the copy's merge attachments
    QString copyMissing = QStringLiteral("File not found."); // openfile: working copy missing
    bool attachHeaderOnOpen = true;     // generatemasterfile attaches an existing letter's header
    bool maximizeBeforeAttach = false;  // generatemasterfile, new letter: maximise first
    bool removePromptsBeforeMerge = false;
    bool keepBlankLines = true;         // MailMerge's last argument
    bool viewDataAfterMerge = true;     // MailMergeViewData 1 after the merge
    bool closeAfterMerge = false;       // FileClose 1 after the merge
    ValueTexts valueTexts = ValueTexts::Current;
    bool masterHeaderBlankRow = false;  // generateheader writes the blank row too
    QString headerLineFault = QStringLiteral("Error while writing to header file.");
    bool hasRemovePrompt = true;

    static WordVariant current() { return {}; }
    static WordVariant coldoleword();
    static WordVariant oldcoleword();
};

class coleword : public ccustom {
    Q_OBJECT
public:
    explicit coleword(WordVariant variant = WordVariant::current(), QObject* parent = nullptr);
    ~coleword() override;

    // From the automation base.
    QString coleregname = QStringLiteral("Word.Basic");
    rt::office::DocumentServer* ooleapp = nullptr;
    rt::DataSession* ndatasession = nullptr; // the caller's session; none: the current one
    bool lapprunning = false;

    QString cfileextension;
    QString cfilename;
    QString cmasterletterpath;
    QString cprintletterpath;
    QString csearchstring = QStringLiteral("__");
    QString ctemplate = QStringLiteral("MASTER.dotx");
    int nnoofmergefield = 0;
    int nnoofuserprompts = 0;
    QString cmacroname;
    QString cversion = QStringLiteral("1.02");
    QString cwindowname;
    int ntypeofreplace = 2;
    // One row per merge field in document order: {name as the document writes it, value text}.
    QList<QStringList> amergefield;

    bool Init() override;
    bool apprunning() const;
    bool openword();
    rt::office::DocumentServer* createnewinstance();
    rt::office::DocumentServer* getcurrentinstance();
    // Puts the text in at the open letter's insertion point, which then follows it.
    void inserttext(const QString& tctext);

    bool wfwinit(const std::optional<QString>& tcprintqueuefile = std::nullopt);
    void findandreplace();
    bool openfile(const std::optional<QString>& tcfilename = std::nullopt, bool tlnewfile = false,
                  const std::optional<QString>& tcprintqueuefile = std::nullopt);
    virtual void closefile();
    void printfile(int tncopies = 1);
    virtual bool openprintqueuefile(const QString& tcfilename);
    bool generatemasterfile(const QString& tcalias, const QString& tcfield, const QString& tcmasterfile,
                            const QString& tcbasefile);
    virtual int getmergecode();
    // True once both files are written; false (the Part's empty text) when the document has no
    // merge field or a file step failed.
    virtual bool merge();
    QString getmergefieldvalue(const QString& tcfieldname) const;
    bool generateheader(const QString& tcalias, const QString& tcfield, const QString& tcheadfile);
    bool runmacro(const std::optional<QString>& tcmacro = std::nullopt);
    void removeprompt();

    // The document in hand, for the callers that read it (nullptr when none).
    rt::office::Document* activeDocument() const { return m_document.get(); }
    // The document shown: the last merge's, else the letter.
    rt::office::Document* shown() const { return m_merged ? m_merged.get() : m_document.get(); }
    QString activePath() const { return m_activePath; }
    // A fresh stem of eight upper-case letters and digits (a file stem no letter uses yet).
    static QString uniqueStem(int length = 8);

protected:
    const WordVariant& variant() const { return m_variant; }
    // The message box of these objects: stop icon, OK, the application's name as title.
    static void stopMessage(const QString& text);
    static void waitingStatus(const QString& text);
    static void passingStatus(const QString& text);
    // "folder\name", as the program writes paths.
    static QString inFolder(const QString& folder, const QString& name);
    static bool fileExists(const QString& path);
    // Replaces `to` with a copy of `from`, written whole through the atomic writer: false when the
    // source is missing or too large or the copy fails, and `to` is then as it was.
    static bool copyOver(const QString& from, const QString& to);
    // prefix + a unique stem + extension, a name no file of the folder has.
    static QString freshName(const QString& folder, const QString& prefix, int length, const QString& extension);

    // The word processor's side of the letter.
    void fileOpen(const QString& path);
    void fileSaveAs(const QString& path);
    void fileNew(const QString& templatePath);
    void fileSave();
    // Saves the active document over its path first when `save`; then it is gone.
    void fileClose(bool save);
    bool hasDocumentWindow() const { return bool(m_document); }
    int countMergeFields() const;
    void mailMergeOpenHeaderSource(const QString& path) { m_headerSource = path; }
    void mailMergeOpenDataSource(const QString& path) { m_dataSource = path; }
    void mailMergeReset();
    // Merges the records of the attached sources into a new document, which becomes the one
    // shown (merged data in view).
    void mailMerge(int first, int last, bool keepBlankLines, QChar separator = u'\t');
    void printActive(int copies = 1);
    void window(rt::office::WindowCommand command);
    // Opens the file for the user in the word processor and waits until its window closes.
    void editAndWait(const QString& path);

    // The field codes of the active document, each as the field-code text of a merge field
    // would read: the name left when the MERGEFIELD keyword and the field marks are taken out;
    // nothing for a field that is no merge field.
    QList<std::optional<QString>> mergeFieldNames() const;
    void writeMergePair(const QString& stem, const QString& folder, const MergeLines& lines, bool& ok);
    rt::DataSession& session() const;

private:
    // The word processor and the open document; a call without them is refused with the
    // document server's error, not made on nothing.
    rt::office::DocumentServer& server() const;
    rt::office::Document& document() const;
    std::optional<rt::Value> referencedValue(const QString& reference) const;
    QString bookmarkText(const QString& reference) const;
    // Opens the master letter for the user in the word processor and lets go of the copy in hand.
    void handOver(const QString& letterPath);
    bool generatemasterfileNew(const QString& tcalias, const QString& tcfield, const QString& headerPath,
                               const QString& tcbasefile);

    WordVariant m_variant;
    std::unique_ptr<rt::office::Document> m_document;
    std::unique_ptr<rt::office::Document> m_merged;
    QString m_activePath;
    QString m_headerSource, m_dataSource;
};

class coldoleword : public coleword {
    Q_OBJECT
public:
    explicit coldoleword(QObject* parent = nullptr) : coleword(WordVariant::coldoleword(), parent) {}
};

class oldcoleword : public coleword {
    Q_OBJECT
public:
    explicit oldcoleword(QObject* parent = nullptr) : coleword(WordVariant::oldcoleword(), parent) {}
};
