#pragma once
// The selections procedures: they walk a wizard page's saveable controls, and write and read the
// wizard's selections file (*.dt1, *.dt2 for the crash-cost wizard).
//
// A page's saveable controls are its SelectionsControl descendants with lallowsave; a control
// that is saved is not looked into (a container that saves itself keeps its own controls). Each
// is named by its path of object names from the page ("cntSingleState.lstSelected"), which is
// what mObjName holds and what a restore finds it by.
//
// The selections file is a text file of the program's own:
//
//   QV selections file
//   version<TAB>1
//   wizard<TAB>VELKARFORM
//   single<TAB>1                          1: saved with one state (or none) chosen
//   control<TAB>cntPage1<TAB>opgLocale<TAB>1
//   page<TAB>cntPage2<TAB><the page text block>
//   end
//
// Every value is escaped (a backslash, TAB, CR and LF become \\, \t, \r and \n), so memo values
// with line breaks, such as a list of states, survive. "control" rows carry the controls of the
// pages that keep no page selections cursor (the state page's choices); "page" rows the text
// blocks of the pages that are saved objects (lallowsave). A file is written whole or not at
// all: a failed or cancelled save leaves the file that was there as it was. A file that is not
// one of these, is cut short, belongs to another wizard or was written by a newer version is
// refused as a whole before anything of the wizard changes, as is one whose version is not a
// whole number or that puts into a numeric box or field what is no finite number.
//
//   saveqvformselections("dt1", wizard);   // asks for the file; false when cancelled or failed
//   std::optional<SelectionsFile> f = SelectionsFile::load(path, *wizard, &why);
//   if (f) restoreqvformselections(*f, *wizard);
#include <QList>
#include <QString>
#include <optional>

#include "platform/value/value.h"

class QWidget;
class SelectionsControl;
class aqvwizardpage;
class cWizardForm;

// The saveable controls of a page with their paths, in creation order.
QList<std::pair<QString, SelectionsControl*>> saveablecontrols(QWidget* page);

void saveqvobjselections(aqvwizardpage& page, const QString& group);
void restoreqvobjselections(aqvwizardpage& page, const QString& group);
void setqvobjdefaults(aqvwizardpage& page);

// A field value as one line of text without TAB or line break, and back: type letter C, M, L or
// N; size and decimals of the field. The round trip gives the value again (text without its
// trailing blanks, numbers with the field's decimals).
QString convtypelentostr(const rt::Value& value, QChar type, int size, int decimals);
rt::Value convstrtotypelen(const QString& text, QChar type, int size, int decimals);

// Whether a stored text is a number the selections could have written: a finite decimal number
// (blanks around it allowed), or nothing at all; "nan", "inf", "1e309" and other text are not.
bool isselectionnumber(const QString& text);

// The escaping of the selections: no TAB, CR or LF survives in the result.
QString escapeselection(const QString& text);
QString unescapeselection(const QString& text);

struct SelectionsFile {
    static constexpr int kVersion = 1;

    QString wizard;     // the form class, in capitals
    bool single = true; // saved with one state or none: every page's inputs are in group ""
    struct Control {
        QString page, path, value;
    };
    QList<Control> controls;
    QList<std::pair<QString, QString>> pages; // member, text block

    // The file read and checked for that wizard; nothing, with the reason in `why`, when it is
    // unreadable, damaged, another wizard's or newer.
    static std::optional<SelectionsFile> load(const QString& path, const cWizardForm& form,
                                              QString* why);
    static std::optional<SelectionsFile> parse(const QByteArray& text, const QString& wizard,
                                               QString* why);
    QByteArray text() const;
    // Whether every stored value suits the control or page field of the form it goes to.
    bool fits(const cWizardForm& form) const;
    // The wizard's selections as they stand.
    static SelectionsFile of(cWizardForm& form, bool single);
};

// Asks for the file (extension `extension`) and writes the wizard's selections; false when the
// user cancelled or the file could not be written (reported).
bool saveqvformselections(const QString& extension, cWizardForm& form);
// Reads a checked file into the wizard: the controls of pages without a page cursor, the blocks
// of the saved pages, and, for a file saved with one state, every page's group "".
void restoreqvformselections(const SelectionsFile& file, cWizardForm& form);
// The same from a path; a file that cannot be used is reported and nothing changes. True when
// the selections were restored.
bool restoreqvformselections(const QString& path, cWizardForm& form);
