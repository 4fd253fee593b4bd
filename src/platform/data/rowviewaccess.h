#pragma once
// rt::RowViewAccess: a cursor's row as the expression evaluator reads it (rt::expr::RowAccess),
// so that a condition text can be a cursor's filter or locate condition. The row belongs to one
// cursor, so the table a field is written with is not looked at; a field the row lacks is error
// 47 (FieldNotFound), as RowView gives it.
//
//   cursor.setFilter([tree](const rt::RowView& r) {
//       return rt::expr::Evaluator().matches(*tree, rt::RowViewAccess(r));
//   });
#include "platform/data/rowview.h"
#include "platform/expr/rowaccess.h"

namespace rt {

class RowViewAccess : public expr::RowAccess {
public:
    explicit RowViewAccess(const RowView& row) : m_row(row) {}
    Value value(const QString& table, const QString& field) const override {
        (void)table;
        return m_row.value(field);
    }

private:
    const RowView& m_row;
};

} // namespace rt
