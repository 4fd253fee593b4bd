// qvpasswd: the stored form of a password, for an installation that turns its login on.
//
//   qvpasswd                          reads a password on standard input (not echoed on a
//                                     terminal) and prints its stored form, for the settings
//                                     entry [Security] Master Password of QV.ini
//   qvpasswd DATA/TARVO.DBC ANALYST   stores it as that user's password in the housing database
//
// The password is prepared as the login prepares it (blanks around it removed, in capitals) and
// hashed with Argon2id and a salt of its own (rt::PasswordHash); neither the password nor the
// hash is written anywhere else. The user is found as the login finds him: through the users'
// view (lv_UserMast of the local database), the first user whose id, trimmed and in capitals
// (letters of any alphabet), is the given id trimmed and in capitals; that one user's row is
// changed, and what was done is said on standard output. Other users of the same id (who can never
// log in) are named on standard error. A user id that is not in the database, or a password that is
// empty, is refused with status 1.
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/error.h"
#include "platform/security/passwordhash.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// One line of standard input, without echo when it is a terminal.
std::string readSecret() {
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fprintf(stderr, "Password: ");
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: qvpasswd [DATABASE USERID] < password\n");
        return 2;
    }
    std::string secret = readSecret();
    const QString prepared = QString::fromLocal8Bit(secret.c_str()).trimmed().toUpper();
    std::fill(secret.begin(), secret.end(), '\0');
    if (prepared.isEmpty()) {
        std::fprintf(stderr, "qvpasswd: an empty password is refused\n");
        return 1;
    }
    try {
        const QString stored = rt::PasswordHash::make(prepared);
        if (argc == 1) {
            std::printf("%s\n", qPrintable(stored));
            return 0;
        }
        const QString database = QString::fromLocal8Bit(argv[1]);
        const QString id = QString::fromLocal8Bit(argv[2]).trimmed().toUpper();
        auto db = rt::Database::open(database);
        const auto users = rt::Cursor::view(*db, QStringLiteral("lv_UserMast"));
        const int field = users->fieldIndex(QStringLiteral("cuserid"));
        QList<int> matches;
        for (int recNo : users->visibleRecNos())
            if (users->valueAt(recNo, field).toString().trimmed().toUpper() == id) matches << recNo;
        if (id.isEmpty() || matches.isEmpty()) {
            std::fprintf(stderr, "qvpasswd: no user %s in %s\n", qPrintable(id),
                         qPrintable(database));
            return 1;
        }
        users->go(matches.first());
        const QString key = users->value(QStringLiteral("cid")).toString().trimmed();
        users->setValue(QStringLiteral("cuserpass"), rt::Value(stored));
        users->commit();
        std::printf("qvpasswd: the password of user %s (key %s) is set in %s\n", qPrintable(id),
                    qPrintable(key), qPrintable(database));
        for (qsizetype i = 1; i < matches.size(); ++i)
            std::fprintf(
                stderr,
                "qvpasswd: user key %s has the same user id and cannot log in: give it another "
                "id\n",
                qPrintable(users->valueAt(matches[i], users->fieldIndex(QStringLiteral("cid")))
                               .toString()
                               .trimmed()));
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "qvpasswd: %s %s\n", qPrintable(e.message()), qPrintable(e.parameter()));
        return 1;
    }
}
