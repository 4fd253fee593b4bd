#pragma once
// rt::selectcheck: whether the SQL of a view is one statement that only reads rows. A view's SQL
// comes from a database's catalogue, which anyone who can write the file can change: it runs
// only when it is one SELECT, never as whatever else the text holds.
//
// A local view is judged by SQLite itself (rt::SqliteConnection::prepareView). A remote view is
// judged from its text, since the server's engine cannot be asked before the text runs: after
// blanks and comments it starts with SELECT or WITH; nothing but blanks and comments follows a
// ';'; and outside string literals, quoted names and comments it holds none of the words that
// make a query write (INSERT, UPDATE, DELETE, MERGE, SELECT ... INTO, a data-changing WITH) or
// start another statement (DROP, CREATE, CALL, ...). Where servers read a text differently
// (backslashes in literals, $$ quoting, nested comments, [names], # comments), the text must pass
// under every reading, so that no server finds a statement the check did not see. A literal, quoted name or comment
// left open is refused.
//
//   selectcheck::isOneSelect("-- the projects\nSELECT cid FROM project WHERE cid = ?vp_cid")  true
//   selectcheck::isOneSelect("SELECT 1; DELETE FROM usermast")                                   false
//   selectcheck::isOneSelect("WITH d AS (DELETE FROM useracc RETURNING *) SELECT * FROM d")      false
//   selectcheck::startsWithSelect("/* x */ with a as (select 1) select * from a")                 true
#include "platform/error.h"

#include <QString>

namespace rt::selectcheck {

// The text's first word, after blanks and comments, is SELECT or WITH (in any case).
bool startsWithSelect(const QString& sql);

// The text is one SELECT that only reads, judged from the text alone (see above).
bool isOneSelect(const QString& sql);

// Error 10 that names the view whose SQL is not one SELECT that only reads; nothing of it ran.
Error notOneSelect(const QString& view);

} // namespace rt::selectcheck
