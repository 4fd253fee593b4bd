#pragma once
// holeword: the housing layer's mail-merge engine, the one instance in goWordObj (made by the
// procedure getmsword). On top of the word processor object (coleword) it authors master letters
// from the letter's own template or from another letter, with a merge header built from the
// letter type's merge fields, and merge-prints the records the user ticked through a header and
// data file pair of its own; the letter commands find a preview merge, user prompts, print-queue
// records, a form merge of the caller's data file and sample data for the family report here too.
//
// Folders: the master-letter folder is the "Master Documents" setting less its trailing
// backslash ("MASTLETT\" -> MASTLETT); the print folder is that less its last 8 characters, then
// PRNLETT ("..\MASTLETT\" -> ..\PRNLETT; "C:\LETTERS\" -> C:PRNLETT). Both must take a file, or
// the engine is not made.
//
// Files of a letter with stem S (cdiskfile of v_letters), all in the master-letter folder: the
// letter S.docx, its header S.HED (the type's merge fields, rebuilt each time the letter is
// opened for authoring), its template S.dotx (a copy of TarvoInc.dotx). A merge print works on a
// copy F<8 unique>.docx of the letter and writes <8 unique>.HED and .DTA in the print folder;
// all three go when it ends.
//
//   goWordObj->ndatasession = &myForm's session;
//   goWordObj->mergeprint("LEASE001");  // the ticked rows of the first data source, joined by cid
//                                      // to the others, merged into the letter and printed
//
// The print data: the merge fields of the letter that are merge fields of its type
// (aDataFields), once each in order of first use, taken from cPrnData (hs8hcustholewcreat2 over
// goApp's data sources, the first one's ticked rows), every character column cleaned of TAB, CR
// and the punctuation the merge would misread (each becomes a blank); a date field comes as its
// date text, cleaned the same way.
#include "housing/coleword.h"

#include <QFile>
#include <functional>

class holeword : public coleword {
    Q_OBJECT
public:
    explicit holeword(QObject* parent = nullptr);

    QString cheaderfilename;
    QString cdatafilename;
    QString cheaderextension = QStringLiteral(".HED");
    QString cdataextension = QStringLiteral(".DTA");
    int ntotdatarec = 0;
    QStringList auserprompts{QStringLiteral("Z")};

    // Prints a text file as plain text, without a heading (the inspection results page); tests
    // put a recorder in its place. The default hands the file to the print system (lp).
    static std::function<void(const QString&)>& printTextFile();

    bool Init() override;

    // Authoring and merge printing.
    bool generatemasterfile(const QString& tcmasterfile, const QString& tcbasefile);
    void createmasterheader(const QString& tcheadfile);
    bool mergeprint(const QString& tcmasterletter);
    bool createheaderdatafiles(const QString& tcfilename);
    void createprintheader(const QString& tcheadfile);
    void createdatacursor();
    int getmergecode() override;
    int countmergefieldsofdoc() const;
    void violettex();

    // The letter commands' services.
    bool merge() override;
    void viewbeforeprint(const QString& tcfilename, bool tcfileflag, bool tlsavetodisk, bool tlview,
                         const std::optional<QString>& tcprintfile = std::nullopt);
    void calluserprompts(const QString& tcfilename);
    void generateprintqueues(const QString& tcmastletter, const QString& tcmacro, bool tlsavetodisk, bool tladded);
    bool openprintqueuefile(const QString& tcfilename) override;
    void closefile() override { closefile(1); }
    // 1: saved, 2: not saved.
    void closefile(int tnclose);
    void showwordinwait();
    bool mergeprintform(const QString& tcdatafilename, const QString& tctemplatefilename,
                        const QString& tcheaderfilename, int tndatafldcount, const QString& tcfldsep,
                        int tntottenant);
    bool createdatafile(QFile& tnhandle, int tnfieldcount, const QString& field_separator);
    bool createheaderdatafiles50058(const QString& tcfilename);

private:
    bool probeFolder(const QString& folder, const QString& missingText) const;
    bool writeHeader(const QString& path, const QStringList& lines);
    bool writeData(const QStringList& lines);
    void printMerged(int first, int last);
    void cleanPrintData();
    bool isNotificationLetter() const;

    bool m_fieldsSearched = false;
};

// The engine of the run, made by getmsword; null until then.
extern holeword* goWordObj;
// Makes goWordObj when there is none (it stays null when the folders cannot be written).
void getmsword();
