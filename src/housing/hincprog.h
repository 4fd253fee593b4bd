#pragma once
// The housing procedure file's database version check, which the login relies on, working in the
// caller's current data session on the housing database TARVO that the session has open.
//
// The database's system text carries its version as the tag "<DBC_VERSION" + version + ">"; the
// first tag counts, its name in capitals as written. The check reads both versions as numbers
// (the leading numeric part, blanks before it skipped, 0 when there is none), so the program's
// "2.32" agrees with a tag " 2.320". On a mismatch it shows "Exe Version  :2.32 DBC Version  : 2.3"
// (beep, warning icon) and answers false. A text without the tag carries no version: it does not
// match.
//
// A database older than the program is brought to the program's version when the program knows
// the way (TarvoUpgrade), in one transaction, and then passes; one it cannot upgrade, or whose
// upgrade fails (the database is then left as it was), does not pass, with the mismatch message
// or the failure's. A database newer than the program is refused: the mismatch message says so.
//
//   DBVerCheckProcess(form)                       // true: the versions agree, or the check is off
//   getsysmemo();  cursor "getsysmemo", field msysmemo
#include <QString>

class QObject;

bool DBVerCheckProcess(QObject* toForm);
// The cursor getsysmemo of the current session with the field msysmemo: the system text, or no
// row when the session has no housing database.
void getsysmemo();
// The leading number of a version text, as the check reads it.
double versionnumber(const QString& text);

// The first version tag of a system text: its version text lies from `from` up to `end` (the
// closing ">", -1 when the text has none).
struct VersionTag {
    qsizetype from = -1;
    qsizetype end = -1;
    QString version;
    bool found() const { return from >= 0; }
    static VersionTag find(const QString& text);
};
