#pragma once
// rt::office::LibreOffice: the LibreOffice programs the letters are printed, converted and
// edited with, and the print system's lp.
//
// Every program is started directly with its arguments as a list, never through a shell, and
// every file it is given is an absolute path, so that no name can be read as an option. A
// conversion works on a copy in a folder of its own under a name of ours; it runs headless on a
// LibreOffice profile folder of this run's own (made at the first conversion, removed when the
// run ends), so that neither the user's LibreOffice nor its settings are touched. A program that
// does not finish in its time is stopped, and every failure throws rt::Error DocumentServer
// with what the program said:
//
//   rt::office::LibreOffice office(rt::office::OfficePrograms::installed());
//   office.convert("/tmp/qv-x/document.docx", "pdf");     // "/tmp/qv-x/document.pdf"
//   office.print("/tmp/qv-x/document.pdf", 3, "");        // lp -n 3 -- /tmp/qv-x/document.pdf
//   office.edit("/srv/MASTLETT/LEASE001.docx");           // a Writer window; editing() == 1
//   ... the user closes it ...                            // editing() == 0
//
// An editing window runs on a profile folder of its own, so that it is a LibreOffice of its own
// that ends when the user closes the window (with a shared profile the file would be handed to a
// LibreOffice already running and the start would end at once). It is started detached: the
// program's end does not end the user's editing.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace rt::office {

struct OfficePrograms {
    QString office; // soffice; empty when it is not installed
    QString lp;     // lp; empty when it is not installed
    int convertSeconds = 180;
    int printSeconds = 60;

    // The programs found on the program path.
    static OfficePrograms installed();
};

class LibreOffice {
public:
    explicit LibreOffice(OfficePrograms programs);
    ~LibreOffice();

    const OfficePrograms& programs() const { return m_programs; }
    // Empty when LibreOffice is there; else why it is not, in words for the user.
    QString unavailable() const;

    // Converts the file into the format ("pdf", "docx") beside it; the path of the result.
    QString convert(const QString& file, const QString& format);
    // Hands the PDF file to the print system, `copies` copies, to the printer (the default one
    // when empty).
    void print(const QString& pdf, int copies, const QString& printer);
    void edit(const QString& file);
    // The editing windows started and not ended yet.
    int editing();

private:
    QString profileUrl();

    OfficePrograms m_programs;
    std::unique_ptr<QTemporaryDir> m_profile;
    struct Editor {
        qint64 pid = 0;
        std::unique_ptr<QTemporaryDir> profile;
    };
    std::vector<Editor> m_editors;
};

} // namespace rt::office
