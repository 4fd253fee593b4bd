/*
 * Holds a result set in memory as a vector of rows with one current row, filled from a row store
 * where the cursor has one. Moving and searching work on positions in the active order, which are
 * then mapped to indexes in the vector. An edit first saves the row's old state in a buffer and
 * then changes the row; a commit hands the buffered rows to the store and drops the buffers, while
 * a revert puts the old state back. Commits made inside a transaction also leave a copy of each
 * row in a journal, from which a rollback restores it.
 */
#include "platform/data/cursor.h"

#include "platform/data/database.h"
#include "platform/data/freetablerowstore.h"
#include "platform/data/keyorder.h"
#include "platform/data/sqlrowstore.h"

#include <algorithm>

namespace rt {

namespace {

// The default argument is evaluated where the function is called, so the error carries the place
// that raised it and not this helper.
Error endOfFile(const std::source_location& where = std::source_location::current()) {
    return Error(errc::EndOfFile, QStringLiteral("End of file encountered."), QString(), where);
}

Error badArgument(const std::source_location& where = std::source_location::current()) {
    return Error(errc::InvalidArgument,
                 QStringLiteral("Function argument value, type, or count is invalid."), QString(), where);
}

} // namespace

// --- opening -------------------------------------------------------------------------------

Cursor::Cursor(Kind kind, const QList<FieldInfo>& fields) : m_kind(kind), m_fields(fields) {}

Cursor::~Cursor() = default;

std::unique_ptr<Cursor> Cursor::table(Database& db, const QString& table, bool exclusive) {
    Connection& conn = db.connection();
    const QString name = conn.tableName(table);
    if (name.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(table), table);
    std::unique_ptr<Cursor> c(new Cursor(Kind::Table, conn.tableFields(name)));
    c->m_source = name;
    c->m_db = &db;
    c->m_exclusive = exclusive;
    QStringList names;
    for (const FieldInfo& f : std::as_const(c->m_fields)) names << f.name;
    // Rows are found again by these fields when changes are written. A table without a primary key
    // falls back on a field named cid; with neither, the list stays empty.
    QStringList keys = conn.primaryKey(name);
    if (keys.isEmpty() && fieldIndexOf(c->m_fields, QStringLiteral("cid")) >= 0)
        keys << QStringLiteral("cid");
    c->m_target = UpdateTarget{name, keys, names, WhereType::KeyAndModified, true};
    QStringList quoted;
    for (const QString& n : std::as_const(names)) quoted << conn.quoted(n);
    // Record numbers are positions in this result plus one, so the rows need a defined order;
    // without ORDER BY the database may give them in another order at the next read.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                            .arg(quoted.join(QLatin1Char(',')), conn.quoted(name));
    c->m_store = std::make_unique<SqlRowStore>(db, conn, sql, c->m_target, QStringList{name},
                                                    SqlRowStore::Table, exclusive);
    c->runSelect();
    return c;
}

std::unique_ptr<Cursor> Cursor::view(Database& db, const QString& view, const Parameters& params,
                                     bool noData) {
    const std::optional<ViewDefinition> def = db.catalog().view(view);
    if (!def)
        throw Error(errc::FileNotFound, QStringLiteral("View '%1' is not found.").arg(view), view);
    Connection& conn = db.connectionFor(*def);
    std::unique_ptr<Cursor> c(new Cursor(Kind::View, {}));
    c->m_source = def->name;
    c->m_db = &db;
    c->m_params = params;
    // A view starts with row buffering: an edit waits in the row's buffer until the pointer leaves
    // the row or commit() is called.
    c->m_buffering = Buffering::OptimisticRow;
    c->m_target = UpdateTarget{conn.tableName(def->tables.first()), def->keyFields,
                               def->updatableFields, def->whereType, def->sendUpdates};
    c->m_store = std::make_unique<SqlRowStore>(db, conn, def->sql, c->m_target, def->tables,
                                                    SqlRowStore::View, false, def->name);
    // Without data no row is read and the store supplies the fields alone; requery() can fill the
    // cursor later, and load() then settles the types still open.
    if (noData)
        c->m_fields = c->m_store->fields();
    else
        c->runSelect();
    return c;
}

std::unique_ptr<Cursor> Cursor::freeTable(const QString& file, bool exclusive) {
    auto source = std::make_unique<FreeTableRowStore>(file, exclusive);
    std::unique_ptr<Cursor> c(new Cursor(Kind::Table, source->fields()));
    c->m_source = source->name();
    c->m_exclusive = exclusive;
    QStringList names;
    for (const FieldInfo& f : std::as_const(c->m_fields)) names << f.name;
    c->m_target = UpdateTarget{source->name(), {}, names, WhereType::KeyAndModified, true};
    // The move comes last because the lines above still read the name and the fields through
    // source, which is null afterwards.
    c->m_store = std::move(source);
    c->runSelect();
    return c;
}

std::unique_ptr<Cursor> Cursor::create(const QList<FieldInfo>& fields) {
    // There is no store behind this cursor, so a commit only drops the buffers and the values in
    // memory become the settled ones.
    std::unique_ptr<Cursor> c(new Cursor(Kind::Program, fields));
    c->m_bof = c->m_eof = true;
    return c;
}

std::unique_ptr<Cursor> Cursor::copyOf(const Cursor& other) {
    std::unique_ptr<Cursor> c(new Cursor(Kind::Program, other.m_fields));
    c->m_source = other.m_source;
    // Takes the rows as they stand now, hidden ones and uncommitted edits included, but not their
    // buffers: in the copy those edits are plain values with nothing pending. Filter, tags and
    // order stay behind.
    for (const CursorRow& r : other.m_rows) {
        CursorRow copy;
        copy.id = c->m_nextId++;
        copy.values = r.values;
        copy.deleted = r.deleted;
        c->m_rows.push_back(std::move(copy));
    }
    c->m_cur = c->firstVisibleFrom(0, 1);
    c->m_bof = c->m_eof = c->m_cur < 0;
    return c;
}

void Cursor::attach(const SessionSettings* settings, const QString& alias, int area) {
    // Null selects the cursor's own settings, so the pointer can be used without a test. Settings
    // passed in are not copied: later changes to them take effect here, and they must live as long
    // as the cursor uses them.
    m_settings = settings ? settings : &m_ownSettings;
    m_alias = alias;
    m_area = area;
}

void Cursor::runSelect() {
    if (m_fields.isEmpty()) m_fields = m_store->fields();
    // The read fills a new arena while the old rows still use theirs, so a read that throws leaves
    // the old rows usable.
    auto arena = std::make_unique<RowArena>();
    load(m_store->read(m_params, m_fields, *arena));
    m_arena = std::move(arena); // the rows that used the last one are gone
}

void Cursor::load(std::vector<CursorRow> rows) {
    const MoveNotice notice{*this};
    m_rows = std::move(rows);
    // The counter is not reset between loads. A row read again therefore gets a new id, and
    // journal entries made for the rows before it match nothing.
    for (CursorRow& r : m_rows) r.id = m_nextId++;
    m_blanks.clear(); // the fields' types may be settled below
    // A column without a declared type (an expression) takes the type of its first value.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].type != Type::Null) continue;
        for (const CursorRow& r : m_rows)
            if (!r.values[size_t(i)].isNull()) {
                m_fields[i].type = r.values[size_t(i)].type();
                break;
            }
        // A column with no value in any row becomes Memo, so no field is left with the type Null,
        // which coerced() would let through unconverted. The type is kept in m_fields and holds
        // for later reads too.
        if (m_fields[i].type == Type::Null) m_fields[i].type = Type::Memo;
    }
    invalidateOrder();
    const int first = firstVisibleFrom(0, 1);
    m_cur = first;
    m_bof = m_eof = first < 0;
}

// --- pointer -------------------------------------------------------------------------------

bool Cursor::visible(int index) const {
    const CursorRow& r = m_rows[size_t(index)];
    if (m_settings->hideDeleted && r.deleted) return false;
    // The filter gets the row's present values, so an uncommitted edit can already hide or show
    // the row.
    return !m_filter || m_filter(RowView(m_fields, r.values));
}

// Builds the sorted list of row indexes, and m_rank as its inverse from index to position. Rows
// with the keys C, A, B give the order {1, 2, 0} and the ranks {2, 0, 1}. Both are kept until
// invalidateOrder() is called, so code that adds or removes rows, changes a key value or switches
// the tag has to call it.
const std::vector<int>& Cursor::orderedRows() const {
    if (!m_orderValid) {
        const int n = recCount();
        m_order.resize(size_t(n));
        for (int i = 0; i < n; ++i) m_order[size_t(i)] = i;
        if (m_tag >= 0) {
            const Tag& tag = m_tags[size_t(m_tag)];
            // The stable sort keeps rows with equal keys in record order. This holds for a
            // descending tag as well, since the comparison is turned round and not the finished
            // list.
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
                for (int f : tag.fields) {
                    const int c = compareValues(m_rows[size_t(a)].values[size_t(f)],
                                                m_rows[size_t(b)].values[size_t(f)]);
                    if (c != 0) return tag.descending ? c > 0 : c < 0;
                }
                return false;
            });
        }
        m_rank.resize(size_t(n));
        for (int p = 0; p < n; ++p) m_rank[size_t(m_order[size_t(p)])] = p;
        m_orderValid = true;
    }
    return m_order;
}

int Cursor::positionOf(int index) const {
    if (m_tag < 0) return index;
    // Called for its effect: it brings m_rank up to date before the next line reads it.
    orderedRows();
    return m_rank[size_t(index)];
}

// Steps through positions in the active order and gives back the row's index in m_rows, or -1 when
// no visible row is met. A start outside the rows, such as -1 or recCount(), gives -1 at once, so
// callers may pass a neighbouring position without checking it.
int Cursor::firstVisibleFrom(int position, int step) const {
    const int n = recCount();
    if (m_tag < 0 && !m_filter) {
        // The natural order without a filter: only the deletion marks can hide a row.
        if (!m_settings->hideDeleted) return position >= 0 && position < n ? position : -1;
        for (int p = position; p >= 0 && p < n; p += step)
            if (!m_rows[size_t(p)].deleted) return p;
        return -1;
    }
    const std::vector<int>* order = m_tag >= 0 ? &orderedRows() : nullptr;
    for (int p = position; p >= 0 && p < n; p += step) {
        const int index = order ? (*order)[size_t(p)] : p;
        if (visible(index)) return index;
    }
    return -1;
}

// At the end of file the number is one past the last record, 6 for a cursor of 5 rows. It counts
// in record order whatever tag is set, and hidden rows count too.
int Cursor::recNo() const { return m_cur >= 0 && !m_eof ? m_cur + 1 : recCount() + 1; }

// With row buffering, leaving a row commits it. Callers do this before they move the pointer, so a
// write that fails throws while the pointer is still on the row and its edits are still pending.
void Cursor::leaveRow() {
    if (m_buffering == Buffering::OptimisticRow && m_cur >= 0 && m_rows[size_t(m_cur)].buffer)
        commitRows({m_cur}, false);
}

void Cursor::goTop() {
    const MoveNotice notice{*this};
    leaveRow();
    m_cur = firstVisibleFrom(0, 1);
    m_bof = m_eof = m_cur < 0;
}

void Cursor::goBottom() {
    const MoveNotice notice{*this};
    leaveRow();
    m_cur = firstVisibleFrom(recCount() - 1, -1);
    m_bof = m_eof = m_cur < 0;
}

void Cursor::go(int recNo) {
    const MoveNotice notice{*this};
    // The range is tested before leaveRow(), so a bad number does not commit the current row. A
    // valid number reaches its row even when a filter or a deletion mark hides it.
    if (recNo < 1 || recNo > recCount())
        throw Error(errc::RecordOutOfRange, QStringLiteral("Record is out of range."));
    leaveRow();
    m_cur = recNo - 1;
    m_bof = m_eof = false;
}

void Cursor::skip(int n) {
    const MoveNotice notice{*this};
    // The step that first runs past an end only sets the flag; asking to go further in that
    // direction is the error. An empty cursor has both flags set and so refuses both directions.
    if (n > 0 && m_eof) throw endOfFile();
    if (n < 0 && m_bof) throw Error(errc::BeginningOfFile, QStringLiteral("Beginning of file encountered."));
    // A skip of 0 returns before leaveRow(), so it does not commit the row's edits.
    if (n == 0) return;
    leaveRow();
    for (int k = 0; k < std::abs(n); ++k) {
        if (n > 0) {
            const int next = firstVisibleFrom(positionOf(m_cur) + 1, 1);
            m_bof = false;
            if (next < 0) {
                m_cur = -1;
                m_eof = true;
                return;
            }
            m_cur = next;
        } else {
            // At the end of file there is no current row to count from, so going back starts at
            // the last position: skip(-1) lands on the last visible row.
            const int prior = m_eof ? firstVisibleFrom(recCount() - 1, -1)
                                    : firstVisibleFrom(positionOf(m_cur) - 1, -1);
            if (prior < 0) {
                m_bof = true; // stays on the first visible row (at both ends when there is none)
                return;
            }
            m_cur = prior;
            m_eof = false;
        }
    }
}

// --- filter, order, seek, locate -------------------------------------------------------------

void Cursor::addTag(const QString& name, const QStringList& fields, bool descending) {
    Tag tag{name, {}, descending};
    for (const QString& f : fields) {
        const int i = fieldIndex(f);
        if (i < 0)
            throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(f), f);
        tag.fields.push_back(i);
    }
    // A tag of the same name is replaced in its place, so m_tag, which is an index into this list,
    // still points to the right tag. An unknown field has thrown before this, with the list
    // untouched.
    for (Tag& t : m_tags)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
            t = tag;
            invalidateOrder();
            return;
        }
    m_tags.push_back(tag);
}

void Cursor::setOrder(const QString& tag) {
    if (tag.isEmpty()) {
        m_tag = -1;
        invalidateOrder();
        return;
    }
    for (size_t i = 0; i < m_tags.size(); ++i)
        if (m_tags[i].name.compare(tag, Qt::CaseInsensitive) == 0) {
            m_tag = int(i);
            invalidateOrder();
            return;
        }
    // Reached with m_tag unchanged, so a wrong name leaves the present order in force.
    throw Error(errc::IndexTagNotFound, QStringLiteral("Index tag is not found."), tag);
}

QString Cursor::order() const { return m_tag < 0 ? QString() : m_tags[size_t(m_tag)].name; }

QStringList Cursor::tagNames() const {
    QStringList names;
    for (const Tag& t : m_tags) names << t.name;
    return names;
}

bool Cursor::seek(const QList<Value>& key) {
    const MoveNotice notice{*this};
    if (m_tag < 0) throw Error(errc::NoOrderSet, QStringLiteral("Table has no index order set."));
    leaveRow();
    const Tag& tag = m_tags[size_t(m_tag)];
    const bool exact = m_settings->exact;
    // The key may give fewer values than the tag has fields; only the leading ones are then
    // compared, and surplus values are ignored. An empty key matches every row, so the seek stops
    // at the first visible one.
    const int parts = std::min(int(key.size()), int(tag.fields.size()));
    auto compare = [&](int index) {
        for (int k = 0; k < parts; ++k) {
            const int c = compareKey(m_rows[size_t(index)].values[size_t(tag.fields[size_t(k)])],
                                     key[k], exact);
            // The sign is turned for a descending tag, so that the rows seem to rise in both
            // directions, as the binary search below needs.
            if (c != 0) return tag.descending ? -c : c;
        }
        return 0;
    };
    const std::vector<int>& order = orderedRows();
    // The 0 is a placeholder for the value lower_bound asks for; the key itself reaches the
    // comparison through compare().
    auto it = std::lower_bound(order.begin(), order.end(), 0,
                               [&](int index, int) { return compare(index) < 0; });
    m_found = false;
    // The search may land on a hidden row, so the rows with the same key are tried in turn until
    // one is visible or the key changes.
    for (; it != order.end() && compare(*it) == 0; ++it)
        if (visible(*it)) {
            m_found = true;
            m_cur = *it;
            m_bof = m_eof = false;
            return true;
        }
    m_cur = -1;
    m_eof = true;
    m_bof = false;
    return false;
}

bool Cursor::locate(RowPredicate condition) {
    leaveRow();
    m_locate = std::move(condition);
    // No current row and no end of file means "before the first row", which makes continueLocate()
    // start at position 0. leaveRow() has to run before this, since it would no longer find the
    // row to commit.
    m_cur = -1;
    m_eof = false;
    return continueLocate();
}

bool Cursor::continueLocate() {
    const MoveNotice notice{*this};
    if (!m_locate) throw badArgument();
    leaveRow();
    const int n = recCount();
    const int start = m_cur < 0 ? 0 : positionOf(m_cur) + 1;
    const std::vector<int>* order = m_tag >= 0 ? &orderedRows() : nullptr;
    // At the end of file the loop starts at n and does not run, so continuing after a miss stays a
    // miss and does not begin again at the top.
    for (int p = m_eof ? n : start; p < n; ++p) {
        const int index = order ? (*order)[size_t(p)] : p;
        if (visible(index) && m_locate(RowView(m_fields, m_rows[size_t(index)].values))) {
            m_cur = index;
            m_bof = m_eof = false;
            return m_found = true;
        }
    }
    m_cur = -1;
    m_eof = true;
    m_bof = false;
    return m_found = false;
}

// --- values --------------------------------------------------------------------------------

CursorRow& Cursor::current() {
    if (m_cur < 0) throw endOfFile();
    return m_rows[size_t(m_cur)];
}

// Gives numbers counted from 1 that go() and valueAt() accept, listed in the active order, and
// does not move the pointer. They hold until rows are removed or loaded again.
QList<int> Cursor::visibleRecNos() const {
    QList<int> recNos;
    const std::vector<int>* order = m_tag >= 0 ? &orderedRows() : nullptr;
    for (int p = 0; p < recCount(); ++p) {
        const int index = order ? (*order)[size_t(p)] : p;
        if (visible(index)) recNos.append(index + 1);
    }
    return recNos;
}

// Reads a row by number without moving the pointer or asking whether it is visible. The reference
// is into the row itself, so it must not be kept across a change of the rows.
const Value& Cursor::valueAt(int recNo, int field) const {
    if (recNo < 1 || recNo > recCount())
        throw Error(errc::RecordOutOfRange, QStringLiteral("Record is out of range."));
    if (field < 0 || field >= m_fields.size())
        throw Error(errc::InvalidSubscript, QStringLiteral("Field number is out of range."));
    return m_rows[size_t(recNo - 1)].values[size_t(field)];
}

void Cursor::fieldOutOfRange(const std::source_location& where) {
    throw Error(errc::InvalidSubscript, QStringLiteral("Field number is out of range."), QString(), where);
}

const Value& Cursor::blankOf(int field) const {
    // The cache is rebuilt when its size differs from the field count. A change of a field's type
    // alone is not noticed here, which is why load() clears it.
    if (m_blanks.size() != size_t(m_fields.size())) {
        m_blanks.clear();
        for (const FieldInfo& f : m_fields) m_blanks.push_back(f.blank());
    }
    return m_blanks[size_t(field)];
}

const Value& Cursor::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    return value(i);
}

RowView Cursor::row() const {
    if (m_cur < 0) throw endOfFile();
    return RowView(m_fields, m_rows[size_t(m_cur)].values);
}

Value Cursor::coerced(int field, const Value& v) const {
    const FieldInfo& f = m_fields[field];
    // Null fits a field of any type and takes on that type, so this comes before the type checks.
    if (v.isNull()) return Value::null(f.type);
    auto mismatch = [&] {
        return Error(errc::DataTypeMismatch, QStringLiteral("Data type mismatch."), f.name);
    };
    switch (f.type) {
    case Type::Character: {
        if (!v.isText()) throw mismatch();
        QString text = v.toString();
        // Text that is too long is cut without an error: a width of 3 turns "abcd" into "abc". A
        // width of 0 sets no limit.
        if (f.width > 0 && text.size() > f.width) text.truncate(f.width);
        return Value::character(text, f.width);
    }
    case Type::Memo:
        if (!v.isText()) throw mismatch();
        return Value::memo(v.toString());
    case Type::Numeric:
    case Type::Double:
    case Type::Integer:
    case Type::Currency:
        if (!v.isNumber()) throw mismatch();
        if (f.type == Type::Numeric) return Value(v.toDouble(), f.decimals);
        if (f.type == Type::Double) return Value::doubleValue(v.toDouble());
        if (f.type == Type::Integer) return Value(v.toInt());
        // A currency value is passed on as it is, because a double cannot hold every decimal
        // amount exactly.
        return v.type() == Type::Currency ? v : Value::currencyFromDouble(v.toDouble());
    case Type::Logical:
        if (v.type() != Type::Logical) throw mismatch();
        return v;
    case Type::Date:
        if (v.type() != Type::Date && v.type() != Type::DateTime) throw mismatch();
        return Value(v.toDate());
    case Type::DateTime:
        if (v.type() != Type::Date && v.type() != Type::DateTime) throw mismatch();
        return Value(v.toDateTime());
    case Type::Null: break;
    }
    return v;
}

void Cursor::requireWritable() const {
    if (m_readOnly)
        throw Error(errc::ReadOnly, QStringLiteral("Cannot update the cursor %1, since it is read-only.")
                                        .arg(m_alias), m_alias);
}

// The first change saves the row's values and deletion mark; later ones find the buffer in place,
// so it keeps the state before the first edit, which revert() restores. It must therefore be
// called before the row is altered.
RowBuffer& Cursor::bufferOf(CursorRow& row) {
    if (!row.buffer) {
        row.buffer = std::make_unique<RowBuffer>();
        row.buffer->original = row.values;
        row.buffer->changed.resize(m_fields.size());
        std::fill(row.buffer->changed.begin(), row.buffer->changed.end(), char(0));
        row.buffer->originalDeleted = row.deleted;
    }
    return *row.buffer;
}

// A row whose buffer holds nothing pending any more has no buffer.
void Cursor::settle(CursorRow& row) {
    // Example: a row deleted and then recalled before a commit has its first mark again and, if no
    // field was changed, is no longer pending.
    if (row.buffer && !row.buffer->added && !row.buffer->anyFieldChanged() &&
        row.buffer->originalDeleted == row.deleted)
        row.buffer.reset();
}

// Without buffering an edit is written at once. If the store refuses it, the revert takes it out
// of the cursor again, which removes a row just appended, and the error goes on to the caller.
void Cursor::writeThrough() {
    if (m_buffering != Buffering::None) return;
    try {
        commitRows({m_cur}, false);
    } catch (...) {
        revert(Scope::CurrentRow);
        throw;
    }
}

void Cursor::setValue(int field, const Value& v) {
    if (field < 0 || field >= m_fields.size())
        throw Error(errc::InvalidSubscript, QStringLiteral("Field number is out of range."));
    requireWritable();
    CursorRow& r = current();
    // The conversion comes before bufferOf(), so a value of the wrong type throws without leaving
    // a buffer on the row.
    const Value cv = coerced(field, v);
    // The field counts as changed even when the new value equals the old one.
    bufferOf(r).changed[size_t(field)] = 1;
    r.values[size_t(field)] = cv;
    if (m_tag >= 0) invalidateOrder();
    writeThrough();
}

void Cursor::setValue(const QString& field, const Value& v) {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    setValue(i, v);
}

void Cursor::appendBlank() {
    const MoveNotice notice{*this};
    requireWritable();
    leaveRow();
    CursorRow r;
    r.id = m_nextId++;
    for (const FieldInfo& f : std::as_const(m_fields)) r.values.push_back(f.blank());
    if (m_store) {
        for (int i = 0; i < m_fields.size(); ++i) {
            // A default of type Null stands for "none", and the field keeps its blank value. A
            // real default goes through coerced() like a value set by the program.
            const Value d = m_store->fieldDefault(m_fields[i].name);
            if (d.type() != Type::Null) r.values[size_t(i)] = coerced(i, d);
        }
    }
    // The buffer is made after the defaults are in place and no field is marked as changed, so
    // fieldStateText() shows the fields of a new row as 3 until they are set.
    bufferOf(r).added = true;
    m_rows.push_back(std::move(r));
    m_cur = recCount() - 1;
    m_bof = m_eof = false;
    invalidateOrder();
    writeThrough();
}

void Cursor::deleteRow() {
    requireWritable();
    if (m_cur < 0) return;
    CursorRow& r = current();
    if (r.deleted) return;
    // The buffer has to record the old mark before it is set below; otherwise the deletion would
    // not count as a change. The pointer stays on the row even when deleted rows are hidden.
    bufferOf(r);
    r.deleted = true;
    settle(r);
    writeThrough();
}

void Cursor::recall() {
    requireWritable();
    if (m_cur < 0) return;
    CursorRow& r = current();
    if (!r.deleted) return;
    // A deletion already written took the row out of its source: bringing it back adds it.
    if (!r.buffer) bufferOf(r).added = true;
    r.deleted = false;
    settle(r);
    writeThrough();
}

bool Cursor::isDeleted() const { return m_cur >= 0 && m_rows[size_t(m_cur)].deleted; }

void Cursor::zap() {
    const MoveNotice notice{*this};
    // Only a table cursor empties its source, and it must be open exclusively; for a view or a
    // program cursor just the rows in memory go.
    if (m_kind == Kind::Table) {
        requireExclusiveTable("ZAP");
        m_store->zap();
    }
    m_rows.clear();
    m_journal.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    invalidateOrder();
}

// --- buffering -----------------------------------------------------------------------------

void Cursor::setBuffering(Buffering b) {
    if (b == m_buffering) return;
    if (hasPendingChanges())
        throw Error(errc::UncommittedChanges,
                    QStringLiteral("Table buffer contains uncommitted changes."), m_alias);
    m_buffering = b;
}

std::optional<QString> Cursor::fieldStateText() const {
    if (m_cur < 0) return std::nullopt;
    const CursorRow& r = m_rows[size_t(m_cur)];
    const int n = int(m_fields.size());
    if (!r.buffer) return QString(n + 1, QLatin1Char('1'));
    const RowBuffer& b = *r.buffer;
    QString text;
    text.reserve(n + 1);
    auto state = [&](bool changed) {
        // 1 is unchanged, 2 changed, 3 new and untouched, 4 new and set. The text starts with the
        // deletion mark, followed by the fields: an existing row of three fields with the second
        // one edited gives "1121".
        return QLatin1Char(b.added ? (changed ? '4' : '3') : (changed ? '2' : '1'));
    };
    // An added row has no mark in its source to compare with, so being deleted is itself the
    // change.
    text += state(b.added ? r.deleted : r.deleted != b.originalDeleted);
    for (int i = 0; i < n; ++i) text += state(b.changed[size_t(i)] != 0);
    return text;
}

std::optional<int> Cursor::fieldState(int column) const {
    const std::optional<QString> text = fieldStateText();
    if (!text) return std::nullopt;
    if (column < 0 || column >= text->size()) throw badArgument();
    return text->at(column).digitValue();
}

std::optional<int> Cursor::fieldState(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    // Column 0 is the deletion mark, so the field at index i is column i + 1.
    return fieldState(i + 1);
}

void Cursor::setFieldState(int column, int state) {
    if (column < 0 || column > m_fields.size() || state < 1 || state > 4) throw badArgument();
    CursorRow& r = current();
    if (m_buffering == Buffering::None) return; // nothing is ever pending without buffering
    // Only "changed or not" is taken from the state; whether the row is new stays as it is. So 2
    // and 4 have the same effect, and so do 1 and 3.
    const bool changed = state == 2 || state == 4;
    if (column == 0) {
        // The deletion mark can be set back to unchanged only: it is what DELETE and RECALL set.
        if (changed) throw badArgument();
        // The present mark becomes the original one, so a later revert() keeps it.
        if (r.buffer) r.buffer->originalDeleted = r.deleted;
    } else {
        bufferOf(r).changed[size_t(column - 1)] = changed ? 1 : 0;
    }
    // Clearing the last changed flag of an existing row drops its buffer. The edited value then
    // stays in the cursor but is no longer pending, and neither commit() nor revert() touches it.
    settle(r);
}

void Cursor::setFieldState(const QString& field, int state) {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    setFieldState(i + 1, state);
}

bool Cursor::hasPendingChanges() const {
    // A buffer alone counts as a pending change; this relies on settle() removing those that hold
    // nothing.
    return std::any_of(m_rows.begin(), m_rows.end(), [](const CursorRow& r) { return bool(r.buffer); });
}

bool Cursor::rowHasPendingChanges() const { return m_cur >= 0 && m_rows[size_t(m_cur)].buffer; }

QList<PendingRow> Cursor::pendingRows() const {
    QList<PendingRow> pending;
    for (int i = 0; i < recCount(); ++i) {
        const CursorRow& r = m_rows[size_t(i)];
        // A row that is both added and deleted leaves nothing to do in the source, so it is not
        // reported.
        if (!r.buffer || (r.buffer->added && r.deleted)) continue;
        PendingRow p;
        p.recNo = i + 1;
        p.added = r.buffer->added;
        p.deleted = r.deleted && !r.buffer->originalDeleted;
        for (int f = 0; f < m_fields.size(); ++f) {
            // The original values of an added row are given as blanks, not as the defaults its
            // buffer saved.
            p.original << (p.added ? m_fields[f].blank() : r.buffer->original[size_t(f)]);
            p.current << r.values[size_t(f)];
            p.changed << (r.buffer->changed[size_t(f)] != 0);
        }
        pending << p;
    }
    return pending;
}

Value Cursor::oldValue(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    if (m_cur < 0) return m_fields[i].blank();
    return m_rows[size_t(m_cur)].original()[size_t(i)];
}

Value Cursor::sourceValue(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    if (m_cur < 0 || !m_store || m_rows[size_t(m_cur)].added()) return oldValue(field);
    // Two kinds of "nothing" can come back: no row at all, which gives a null of the field's type,
    // and no value for this field, which gives the old value.
    const auto now = m_store->reread(m_rows[size_t(m_cur)], m_fields);
    if (!now) return Value::null(m_fields[i].type); // gone from the source
    return (*now)[size_t(i)] ? *(*now)[size_t(i)] : oldValue(field);
}

void Cursor::commitRows(const std::vector<int>& indexes, bool force) {
    if (indexes.empty()) return;
    if (m_store) {
        const int outer = m_store->transactionLevel();
        // The pointers lead into m_rows, so no row may be added or removed until write() has
        // returned.
        std::vector<CursorRow*> rows;
        for (int i : indexes) rows.push_back(&m_rows[size_t(i)]);
        // If this throws, the buffers are still there and nothing has been journalled, so the
        // edits stay pending and can be committed again or reverted.
        m_store->write(rows, m_fields, force, m_alias, m_area);
        // The copies are taken while the buffers are still attached, so a rollback brings the rows
        // back with their edits pending. Outside a transaction there is nothing to roll back to,
        // and no copy is made.
        if (outer > 0)
            for (int i : indexes) m_journal.push_back({outer, m_rows[size_t(i)].clone()});
    }
    for (int i : indexes) m_rows[size_t(i)].buffer.reset();
}

void Cursor::commit(Scope scope, bool force) {
    std::vector<int> indexes;
    if (scope == Scope::CurrentRow) {
        if (m_cur >= 0 && m_rows[size_t(m_cur)].buffer) indexes.push_back(m_cur);
    } else {
        // Collects the rows of the whole cursor, hidden ones too, so that they reach the store in
        // a single write() call.
        for (int i = 0; i < recCount(); ++i)
            if (m_rows[size_t(i)].buffer) indexes.push_back(i);
    }
    commitRows(indexes, force);
}

void Cursor::removeRow(int index) {
    const MoveNotice notice{*this};
    m_rows.erase(m_rows.begin() + index);
    if (index == m_cur) {
        m_cur = -1;
        m_eof = true;
        m_bof = firstVisibleFrom(0, 1) < 0;
    } else if (index < m_cur) {
        // The rows behind the removed one move up a place, and the pointer follows its row: with
        // the pointer at index 5, removing index 2 makes it 4.
        --m_cur;
    }
    invalidateOrder();
}

int Cursor::revert(Scope scope) {
    auto revertRow = [&](int i) {
        CursorRow& r = m_rows[size_t(i)];
        if (!r.buffer) return 0;
        if (r.buffer->added) {
            // The erase invalidates r, so nothing of the row may be used after this call.
            removeRow(i);
            return 1;
        }
        r.values = std::move(r.buffer->original);
        r.deleted = r.buffer->originalDeleted;
        r.buffer.reset();
        return 1;
    };
    int count = 0;
    if (scope == Scope::CurrentRow) {
        if (m_cur >= 0) count = revertRow(m_cur);
    } else {
        // Runs from the last row to the first because reverting an added row erases it; counting
        // upwards would pass over the row that moves into its place.
        for (int i = recCount() - 1; i >= 0; --i) count += revertRow(i);
    }
    invalidateOrder();
    return count;
}

void Cursor::reloadRow() {
    if (m_cur < 0 || !m_store || m_rows[size_t(m_cur)].added()) return;
    CursorRow& r = m_rows[size_t(m_cur)];
    const auto now = m_store->reread(r, m_fields);
    if (!now) return; // gone from the source: kept as it is
    for (int i = 0; i < m_fields.size(); ++i) {
        const std::optional<Value>& v = (*now)[size_t(i)];
        if (!v) continue;
        // The fresh value becomes the original, but an edited field keeps the user's value. With
        // an original of 5, an edit to 7 and 6 now in the source, the original becomes 6 and the
        // field stays 7; an unedited field would show 6.
        if (r.buffer) r.buffer->original[size_t(i)] = *v;
        if (!r.buffer || !r.buffer->changed[size_t(i)]) r.values[size_t(i)] = *v;
    }
    if (m_tag >= 0) invalidateOrder();
}

void Cursor::requery(const Parameters& params) {
    if (m_kind == Kind::Program) throw badArgument();
    // The reload replaces the rows together with their buffers, so pending edits would be lost
    // without this check.
    if (hasPendingChanges())
        throw Error(errc::UncommittedChanges,
                    QStringLiteral("Table buffer contains uncommitted changes."), m_alias);
    // The parameters are kept because runSelect() reads them from here, also when pack() calls it
    // later.
    m_params = params;
    runSelect();
}

// --- maintenance ---------------------------------------------------------------------------

void Cursor::requireExclusiveTable(const char* what) const {
    // The kind is tested first: a cursor that is no table gets the argument error, and only a
    // table opened shared is told to open exclusively.
    if (m_kind != Kind::Table) throw badArgument();
    if (!m_exclusive)
        throw Error(errc::ExclusiveRequired,
                    QStringLiteral("File must be opened exclusively (%1).").arg(QLatin1String(what)),
                    m_source);
}

void Cursor::pack() {
    requireExclusiveTable("PACK");
    if (hasPendingChanges())
        throw Error(errc::UncommittedChanges,
                    QStringLiteral("Table buffer contains uncommitted changes."), m_alias);
    m_store->pack();
    runSelect(); // the rows as the packed table holds them
}

void Cursor::packMemo() {
    requireExclusiveTable("PACK MEMO");
    m_store->packMemo();
}

void Cursor::reindex() {
    requireExclusiveTable("REINDEX");
    m_store->reindex();
    invalidateOrder();
}

// --- transactions --------------------------------------------------------------------------

void Cursor::transactionEnded(int level) {
    // The work of the ended level now belongs to the level around it, whose rollback must still
    // undo it: ending level 2 moves its entries to level 1. Entries that reach 0 are final and are
    // dropped below.
    for (JournalEntry& e : m_journal)
        if (e.level >= level) e.level = level - 1;
    std::erase_if(m_journal, [](const JournalEntry& e) { return e.level <= 0; });
}

void Cursor::transactionRolledBack(int level) {
    // Goes from the newest entry to the oldest, so a row committed several times in the level ends
    // with the copy from its first commit.
    for (auto it = m_journal.rbegin(); it != m_journal.rend(); ++it) {
        if (it->level < level) continue;
        for (CursorRow& r : m_rows)
            if (r.id == it->before.id) {
                r = it->before.clone();
                break;
            }
    }
    // Entries of the outer levels stay, since those levels can still be rolled back.
    std::erase_if(m_journal, [level](const JournalEntry& e) { return e.level >= level; });
    invalidateOrder();
}

} // namespace rt
