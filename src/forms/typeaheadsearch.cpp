/*
 * Lays a text box over a grid column and moves the grid to a row whose field matches what was
 * typed. open() sets the searched field and has to come first; GotFocus() then gives the box an
 * empty value of that field's type, and Valid() hands the entry to run(), which picks a row with
 * matches(). The last entry is kept between searches and decides whether the next one starts
 * afresh or goes on.
 */
#include "forms/typeaheadsearch.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "platform/data/cursor.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"
#include "core/strings/stringtables.h"

#include <QHeaderView>

namespace {

const char* const kNoSearchField =
    "Specify the cSearchField property from the when of the textbox in grid'd column.";

// Cuts the alias off a control source: "people.cname" gives "cname". Without a dot indexOf()
// answers -1, so the cut starts at 0 and the whole name stays.
QString fieldPart(const QString& source) {
    const QString s = source.trimmed();
    return s.mid(s.indexOf(QLatin1Char('.')) + 1);
}

QString upperTrimmed(const QString& text) { return rt::trimBlanks(text).toUpper(); }

} // namespace

TypeAheadBox::TypeAheadBox(QWidget* parent, cgrid* grid, Rules rules) : ctextbox(parent), m_grid(grid), m_rules(rules) {
    setObjectName(QStringLiteral("txtSearch"));
    setFormat(QString());
    hide();
}

bool TypeAheadBox::open(int ncolumn) {
    // ncolumn is a display position, which differs from the column number once columns have been
    // moved. The Qt calls below take the column number less one.
    m_column = m_grid->columnatorder(ncolumn);
    const cgridcolumn* column = m_grid->column(m_column);
    csearchfield = column ? column->ControlSource : QString();
    if (csearchfield.trimmed().isEmpty()) {
        rt::ui::waitWindow(QString::fromLatin1(kNoSearchField));
        return false;
    }
    if (m_rules == Rules::List) setInputMask(column->InputMask);
    // Over the column: from the grid's first visible column up to the one before it.
    int left = 1;
    const int firstShown = m_grid->columnAt(0);
    // Columns scrolled off to the left take no room, so the sum starts at the first visible one.
    // With widths 50, 80 and 60 and nothing scrolled, position 3 gives left = 1 + 50 + 80 = 131.
    const int first = firstShown >= 0 ? m_grid->horizontalHeader()->visualIndex(firstShown) + 1 : 1;
    for (int position = first; position < ncolumn; ++position)
        left += m_grid->columnWidth(m_grid->columnatorder(position) - 1);
    setGeometry(left, y(), m_grid->columnWidth(m_column - 1) + 2, height());
    setVisible(true);
    raise();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void TypeAheadBox::GotFocus() {
    if (m_rules == Rules::Filter) setInputMask(QString());
    // The empty value needs the field's type, because matches() refuses a number field when the
    // typed value is no number. A field that isn't found keeps the empty text.
    rt::Value empty = rt::Value(QString());
    if (const rt::Cursor* c = m_grid->recordcursor()) {
        const int i = c->fieldIndex(fieldPart(csearchfield));
        const rt::FieldInfo f = i >= 0 ? c->fields()[i] : rt::FieldInfo{};
        if (f.type == rt::Type::Character || f.type == rt::Type::Memo) {
            if (m_rules == Rules::Filter && f.width > 0) setInputMask(QString(f.width, QLatin1Char('X')));
        } else if (f.type == rt::Type::Date || f.type == rt::Type::DateTime) {
            empty = rt::Value(QDate());
        } else if (f.type == rt::Type::Logical) {
            empty = rt::Value(false);
        } else if (i >= 0) {
            empty = rt::Value(0.0, 0);
        }
    }
    auto scope = events().silent();
    setValue(empty);
}

TypeAheadBox::KeyHandling TypeAheadBox::KeyPress(int nKeyCode, int) {
    // Enter only moves the focus. Leaving the box brings on Valid(), so a call of run() here would
    // search twice.
    if (nKeyCode != 13) return KeyHandling::Default;
    m_grid->setFocus(Qt::OtherFocusReason);
    return KeyHandling::NoDefault;
}

bool TypeAheadBox::Valid() {
    run(value());
    return true;
}

bool TypeAheadBox::matches(const rt::Value& field, const rt::Value& typed) const {
    if (field.isText()) return upperTrimmed(field.toString()).startsWith(upperTrimmed(typed.toString()));
    if (field.isNull()) return false;
    if (field.isNumber()) {
        if (!typed.isNumber()) return false;
        return m_rules == Rules::Filter ? field.toDouble() >= typed.toDouble() : field.toDouble() == typed.toDouble();
    }
    if (field.type() == rt::Type::Date || field.type() == rt::Type::DateTime) return field.toDate() == typed.toDate();
    if (field.type() == rt::Type::Logical) return field.toBool() == typed.toBool();
    return upperTrimmed(field.toString()) == upperTrimmed(typed.toString());
}

void TypeAheadBox::run(const rt::Value& typed) {
    // csearchvalue starts as a logical, so a first search for text is neither the same nor fresh.
    // After "SMITH", typing "SMI" counts as the same text; after "SMI", typing "SMITH" is a new
    // one.
    const bool sameType = csearchvalue.isText() == typed.isText() && (typed.isText() || csearchvalue.type() == typed.type());
    // A text the previous one begins with counts as the same text.
    const bool same = sameType && (typed.isText() ? rt::textEquals(rt::trimBlanks(csearchvalue.toString()),
                                                                    rt::trimBlanks(typed.toString()), rt::Exact::Off)
                                                  : csearchvalue == typed);
    csearchvalue = typed;
    rt::Cursor* c = m_grid->recordcursor();
    const int field = c ? c->fieldIndex(fieldPart(csearchfield)) : -1;
    if (field < 0) return;
    const QList<int> rows = c->visibleRecNos();
    const int current = c->hasCurrentRow() ? c->recNo() : 0;
    int target = 0;
    if (m_rules == Rules::List) {
        // A new search from the first row; one that goes on from the row after the current one.
        const bool fresh = sameType && !same;
        // A current row that isn't among the visible ones gives indexOf() -1, so the search starts
        // at index 0. It doesn't wrap round after the last row.
        for (qsizetype i = fresh ? 0 : rows.indexOf(current) + 1; i < rows.size() && !target; ++i)
            if (matches(c->valueAt(rows[i], field), typed)) target = rows[i];
    } else {
        QList<int> found;
        for (int recNo : rows)
            if (matches(c->valueAt(recNo, field), typed)) found.append(recNo);
        if (!found.isEmpty()) {
            target = found.first();
            if (same) {
                const qsizetype at = found.indexOf(current);
                // With matches at records 3, 7 and 9, record 3 moves on to 7, while record 9 stays
                // where it is.
                target = at >= 0 && at + 1 < found.size() ? found[at + 1] : current;
            }
        }
    }
    if (!target) {
        // The caption of the searched column; the last column's when none shows the field.
        int captioned = m_grid->ColumnCount();
        for (int k = 1; k <= m_grid->ColumnCount(); ++k)
            if (m_grid->column(k)->ControlSource.compare(csearchfield, Qt::CaseInsensitive) == 0) {
                captioned = k;
                break;
            }
        const cgridcolumn* column = m_grid->column(captioned);
        rt::ui::messageBox((column ? column->Caption : QString()) + QStringLiteral(" not found.."), 16,
                           GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        return;
    }
    try {
        // When the target is already current there is no move, but the refresh and moved() below
        // still run, as they do after an error from go().
        if (target != current) c->go(target);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48);
    }
    m_grid->Refresh();
    if (moved) moved();
}
