#pragma once
// dbfread (Debian's python3-dbfread, an independent xBase reader) run over tables by
// xbase_compat.py read-many: each table as dbfread reads it ({"records": [...], "deleted": [...]},
// values as xbase_compat.py writes them) or {"error": why}, by path.
#include <QJsonObject>
#include <QStringList>

QJsonObject readWithDbfread(const QStringList& tables);
