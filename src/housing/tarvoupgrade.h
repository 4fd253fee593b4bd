#pragma once
// The upgrade of an older housing database TARVO to the program's version, which the version
// check runs when the database's version tag is older than the program's.
//
// The program knows the versions its databases went through and what each next one added: the
// steps below, as code. An upgrade runs every step from the database's version to the program's,
// one after another, and then writes the new version into the tag of the system text, all in one
// transaction: a database is either left as it was (a failure, a kill, a power cut midway) or
// brought to the program's version whole. A version that no step starts from has no upgrade.
//
//   2.20 -> 2.31  the housing system values: the table SysValue (ckey C(30), cvalue C(30)) with
//                 KEEP_LOG_TRACK "N" (no change log), and its view v_SysValue
//   2.31 -> 2.32  the system values grow to 60 characters (cvalue C(60))
//
//   TarvoUpgrade::path(2.20, 2.32).size() == 2;  TarvoUpgrade::path(2.3, 2.32).isEmpty()
//   TarvoUpgrade::run(db, TarvoUpgrade::path(2.20, 2.32), "2.32");
//   // the system text "<DBC_VERSION 2.20>" now reads "<DBC_VERSION 2.32>"
#include <QList>
#include <QString>

namespace rt {
class Database;
}

class TarvoUpgrade {
public:
    struct Step {
        const char* from; // the version a database of this layout carries
        const char* to;   // the version it carries afterwards
        void (*apply)(rt::Database& db);
    };

    // The steps from version `from` to version `to` in their order; empty when the program knows
    // no way from one to the other (or they are the same).
    static QList<Step> path(double from, double to);

    // Runs the steps and writes `version` into the first version tag of the system text (the
    // first row of the view v_SysMemo's table), in one transaction. A failure rolls everything
    // back, reads the catalogue again and throws the rt::Error.
    static void run(rt::Database& db, const QList<Step>& steps, const QString& version);

    // The system text with the version text of its first tag replaced by " " + version; the
    // rest of the text as it was. The text must hold the tag.
    static QString retagged(const QString& text, const QString& version);
};
