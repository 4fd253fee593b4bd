#pragma once
// The rows and conditions that the compiled SQL is run with, on SQLite and on the server: each
// condition with the rows it selects there.
#include "platform/expr/schema.h"
#include "platform/value/value.h"

#include <QList>
#include <iterator>

namespace exprcases {

using rt::Type;
using rt::Value;
using rt::expr::SchemaField;

inline QDateTime stamp(int y, int m, int d, int h, int min, int s) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

inline Value nul(Type t) { return Value::null(t); }

inline const QList<SchemaField> kFields = {
    {"cid", Type::Character},    {"cname", Type::Character}, {"ccity", Type::Character},
    {"nrent", Type::Numeric},    {"lflag", Type::Logical},   {"dmovein", Type::Date},
    {"tstamp", Type::DateTime},  {"mnotes", Type::Memo},     {"nnull", Type::Numeric},
};

// The rows, field by field in the order of kFields.
inline const QList<QList<Value>> kRows = {
    {Value("1"), Value("Smith     "), Value("Boston"), Value(750.0), Value(true), Value(QDate(2026, 12, 27)),
     Value(stamp(2026, 12, 27, 15, 4, 5)), Value::memo("likes abc and x"), nul(Type::Numeric)},
    {Value("2"), Value("smithers"), Value("boston"), Value(500.0), Value(false), Value(QDate(2026, 1, 1)),
     Value(stamp(2026, 1, 1, 0, 0, 0)), Value::memo("ABC"), nul(Type::Numeric)},
    {Value("3"), Value("O'Neil"), Value("Bosnia"), Value(900.0), Value(false), Value(QDate()),
     Value(QDateTime()), Value::memo(""), nul(Type::Numeric)},
    {Value("4"), Value("Smi"), Value("Chicago"), Value(499.99), Value(true), Value(QDate(1999, 5, 1)),
     Value(stamp(1999, 5, 1, 8, 0, 0)), Value::memo("   "), Value(5.0)},
    {Value("5"), Value(""), nul(Type::Character), nul(Type::Numeric), nul(Type::Logical), nul(Type::Date),
     nul(Type::DateTime), nul(Type::Memo), nul(Type::Numeric)},
    {Value("6"), Value("B%x_y"), Value("Bo*ton"), Value(1000.0), Value(false), Value(QDate(2026, 12, 31)),
     Value(stamp(2026, 12, 31, 10, 0, 0)), Value::memo("a*b?c[d"), nul(Type::Numeric)},
};

struct SelectCase {
    const char* condition;
    const char* ids;       // the cids selected, in order
    const char* serverIds; // where the server differs: it keeps the empty date as null
};

inline const SelectCase kInexactCases[] = {
    // filter containers
    {"( OWNER.CCITY LIKE 'Bos%' )", "1,3"},
    {"(! UPPER(OWNER.CCITY) LIKE 'BOS%' )", "4,6"},
    {"( NRENT BETWEEN 500.00 AND 900.00 )", "1,2,3"},
    {"(! NRENT BETWEEN 500.00 AND 900.00 )", "4,6"},
    {"( OWNER.CCITY LIKE 'Bos%' ) AND ( NRENT BETWEEN 500.00 AND 900.00 )", "1,3"},
    {"( CNAME = 'Smi' )", "1,4"},           // begins with
    {"( CNAME = 'Smith' )", "1"},
    {"( CNAME = 'Smith  ' )", "1"},         // a padded right side is compared in full
    {"( CNAME == 'Smith' )", "1"},          // whole text, trailing blanks aside
    {"( CNAME == 'Smi' )", "4"},
    {"( CNAME = '' )", "1,2,3,4,5,6"},      // every text equals the empty text
    {"( CNAME != 'Smi' )", "2,3,5,6"},
    {"( CNAME > 'Smi' )", "2"},             // an equal text is not greater
    {"( CNAME >= 'Smi' )", "1,2,4"},
    {"( CNAME < 'Smi' )", "3,5,6"},
    {"( CNAME <= 'Smi' )", "1,3,4,5,6"},
    {"( CNAME = 'O''Neil' )", "3"},
    {"CNAME = 'x'' OR ''1''=''1'", ""},
    {"( CNAME LIKE 'B%x_y' )", "6"},
    {"( CCITY LIKE 'Bo*ton' )", "6"},       // "*" is no wildcard of LIKE
    {"( LFLAG = .T. )", "1,4"},
    {"( LFLAG != .T. )", "2,3,6"},
    {"( LFLAG IS NULL )", "5"},
    {"( DMOVEIN = {^2026/12/27} )", "1"},
    {"( DMOVEIN BETWEEN {^2026/01/01} AND {^2026/12/31} )", "1,2,6"},
    {"( DMOVEIN < {^2000/01/01} )", "3,4", "4"}, // the empty date comes first
    {"( DMOVEIN = {/} )", "3", ""},
    {"( TSTAMP > {12/27/2026 03:00:00 PM} )", "1,6"},
    {"( TSTAMP >= {^2026/12/27} )", "1,6"},
    {"( DMOVEIN = CONVERT(datetime, '2026/01/01', 120) )", "2"},
    // search builder
    {"UPPER(ALLT(CNAME))=UPPER([smith])", "1,2"},
    {"CNAME=[Smith]", "1"},
    {"CNAME<>[Smith]", "2,3,4,5,6"},
    {"BETWEEN(NRENT,500.0000,900.0000)", "1,2,3"},
    {"NRENT=500.0000", "2"},
    {"INLIST(CCITY,[Boston],[Chicago])", "1,4"},
    {"CCITY IN ('Boston', 'Chicago')", "1,4"},
    {"ISNULL(CCITY)", "5"},
    {"xEMPTY(CNAME)", "5"},
    {"xEMPTY(MNOTES)", "3,4,5"},
    {"xEMPTY(NRENT)", "5"},
    {"xEMPTY(LFLAG)", "2,3,5,6"},
    {"xEMPTY(DMOVEIN)", "3,5"},
    {"AT(UPPER([abc]),UPPER(ALLT(MNOTES)))>0", "1,2"},
    {"AT([],MNOTES)>0", ""},
    {"!LFLAG", "2,3,6"},
    {"LFLAG", "1,4"},
    {"LFLAG=.F.", "2,3,6"},
    {"CNAME=[Smith] OR !LFLAG", "1,2,3,6"},
    // expression form and functions
    {"( BETWEEN(NRENT, 500.00, 900.00 )  )", "1,2,3"},
    {"( LIKE('Bo*ton', CCITY )  )", "1,6"},
    {"LIKE('a?b*', MNOTES)", "6"},
    {"LIKE('*c[d', MNOTES)", "6"},
    {"NRENT * 2 > 1500", "3,6"},
    {"NRENT / 4 = 125", "2"},
    {"ROUND(NRENT, 0) = 500", "2,4"},
    {"INT(NRENT) = 499", "4"},
    {"NRENT ^ 0.5 > 30", "6"},
    {"IIF(LFLAG, NRENT, 0) > 600", "1"},
    {"DTOC(DMOVEIN) = '12/27/26'", "1"},
    {"TRIM(CNAME) + CCITY == 'SmithBoston'", "1"},
    {"LTRIM(MNOTES) == ''", "3,4"},
    // nulls: unknown is not true, and its negation is not true either
    {"NNULL = 5", "4"},
    {"NNULL > 1 OR LFLAG", "1,4"},
    {"NOT (NNULL = 5)", ""},
    {"!(NNULL = 5) OR .T.", "1,2,3,4,5,6"},
    // the list forms' fixed conditions
    {".T.", "1,2,3,4,5,6"},
    {" ( 1 = 0 )", ""},
};

inline const SelectCase kExactCases[] = {
    {"( CNAME = 'Smi' )", "4"},
    {"( CNAME = 'Smith' )", "1"},
    {"( CNAME = '' )", "5"},
    {"( CNAME != 'Smi' )", "1,2,3,5,6"},
    {"( CNAME > 'Smi' )", "1,2"},
    {"( CNAME >= 'Smi' )", "1,2,4"},
    {"( CNAME <= 'Smi' )", "3,4,5,6"},
    {"UPPER(ALLT(CNAME))=UPPER([smith])", "1"},
    {"INLIST(CNAME,[Smi],[O'Neil])", "3,4"},
};

} // namespace exprcases
