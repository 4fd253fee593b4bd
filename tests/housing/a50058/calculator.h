#pragma once
// The calculator as the 50058 form holds it, over a housing product that answers from tables the
// test fills: stored control values (a missing key answers the default asked for), the tenant
// data's welfare rents by alias, and the code list by type.
#include "housing/a50058.h"

#include <QHash>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace calc50058 {

inline rt::Decimal d(const char* text) { return rt::Decimal::parse(QString::fromLatin1(text)); }

using Stored = std::initializer_list<std::pair<const char*, const char*>>;

class Housing : public a50058housing {
public:
    QString getcontrolvalue(const QString& key, const QString& defaultvalue) const override {
        return controls.value(key, defaultvalue);
    }
    rt::Decimal welfarerent(const QString& tenant) const override { return welfare.value(tenant); }
    QList<a50058code> codelist(const QString& ctype) const override { return codes.value(ctype); }

    void store(Stored values) {
        for (const auto& [key, text] : values)
            controls.insert(QString::fromLatin1(key), QString::fromLatin1(text));
    }

    QHash<QString, QString> controls;
    QHash<QString, rt::Decimal> welfare;
    QHash<QString, QList<a50058code>> codes;
};

// A form's own calculator; the 50058 data set it fills is not what these tests look at.
class Calculator : public a50058 {
public:
    using a50058::a50058;
    void hudcalc() override { lprinted50058 = true; }
};

struct Household {
    Housing housing;
    Calculator calc{housing};
};

} // namespace calc50058
