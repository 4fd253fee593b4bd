/*
 * Shows a cursor as a table by holding two lists, the visible record numbers per row and the field
 * positions per column, and reading each value from the cursor when the view asks for it.
 * setSource and setFields both end in reload, which rebuilds the lists, so they may come in either
 * order. The cursor is looked up by alias at each use, so no pointer to it is kept, but the
 * session must live as long as the model uses it.
 */
#include "core/data/ccursormodel.h"

#include "platform/data/datasession.h"
#include "platform/value/datetext.h"

namespace {

// A value as a grid cell shows it: texts without their trailing blanks, dates in the session's
// date format, logicals as .T. and .F., numbers with their decimals.
QString shown(const rt::Value& v) {
    switch (v.type()) {
    case rt::Type::Character:
    case rt::Type::Memo: {
        QString t = v.toString();
        while (t.endsWith(QLatin1Char(' '))) t.chop(1);
        return t;
    }
    case rt::Type::Date:
        return v.isNull() ? QString() : rt::formatDate(v.toDate(), rt::currentDateSettings());
    default:
        return v.toString();
    }
}

QString fieldPart(const QString& name) {
    const QString trimmed = name.trimmed();
    // In v_Project.cname the last dot is at 9 and the text from 10 is cname; without a dot
    // lastIndexOf gives -1, so the text from 0 is the whole name.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace

ccursormodel::ccursormodel(QObject* parent) : QAbstractTableModel(parent) {}

void ccursormodel::setSource(rt::DataSession* session, const QString& alias) {
    m_session = session;
    m_alias = alias.trimmed();
    reload();
}

void ccursormodel::setFields(const QStringList& fields) {
    m_fields = fields;
    reload();
}

rt::Cursor* ccursormodel::cursor() const {
    return m_session && !m_alias.isEmpty() ? m_session->cursor(m_alias) : nullptr;
}

void ccursormodel::reload() {
    beginResetModel();
    m_recNos.clear();
    m_fieldIndexes.clear();
    const rt::Cursor* c = cursor();
    // A column gets an entry even when its field or the cursor is missing, so that positions keep
    // matching m_fields.
    for (const QString& f : m_fields) m_fieldIndexes.append(c ? c->fieldIndex(fieldPart(f)) : -1);
    if (c) m_recNos = c->visibleRecNos();
    endResetModel();
}

void ccursormodel::refresh() {
    const rt::Cursor* c = cursor();
    QList<int> recNos = c ? c->visibleRecNos() : QList<int>();
    QList<int> fieldIndexes;
    for (const QString& f : m_fields) fieldIndexes.append(c ? c->fieldIndex(fieldPart(f)) : -1);
    // The order counts too: records 1, 2, 3 now shown as 3, 1, 2 need a full reset, which makes
    // the view drop its selection.
    if (recNos != m_recNos || fieldIndexes != m_fieldIndexes) {
        beginResetModel();
        m_recNos = std::move(recNos);
        m_fieldIndexes = std::move(fieldIndexes);
        endResetModel();
        return;
    }
    // With no rows or columns the last index would be -1 and name no cell.
    if (!m_recNos.isEmpty() && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_recNos.size()) - 1, int(m_fields.size()) - 1));
}

void ccursormodel::setrowcolour(std::function<QColor(int)> colour) {
    m_colour = std::move(colour);
    if (!m_recNos.isEmpty() && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_recNos.size()) - 1, int(m_fields.size()) - 1),
                         {Qt::BackgroundRole});
}

// The answer 0 means no row; data then shows an empty text, since it refuses record numbers below
// 1.
int ccursormodel::recNoAt(int row) const { return row >= 0 && row < m_recNos.size() ? m_recNos[row] : 0; }

int ccursormodel::rowOf(int recNo) const { return int(m_recNos.indexOf(recNo)); }

int ccursormodel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_recNos.size());
}

int ccursormodel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant ccursormodel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    if (role == Qt::BackgroundRole) {
        const QColor colour = m_colour ? m_colour(recNoAt(index.row())) : QColor();
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    if (role != Qt::DisplayRole) return QVariant();
    const rt::Cursor* c = cursor();
    const int field = m_fieldIndexes.value(index.column(), -1);
    const int recNo = recNoAt(index.row());
    // Rows that went since the last reload show nothing until the model is reloaded.
    if (!c || field < 0 || recNo < 1 || recNo > c->recCount()) return QString();
    return shown(c->valueAt(recNo, field));
}

Qt::ItemFlags ccursormodel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
