/*
 * Finds, adds and removes members by position, class, name or property value. CCollection does the
 * search through member(), memberClass() and memberName(), and the derived collections supply
 * these from their own store: live children, or rows that may or may not own their object.
 * Positions count from 1, and 0 or null means not found. Objects are made by the one factory given
 * to setFactory; without it creation fails.
 */
#include "core/app/ccollection.h"

#include "platform/object/objectproperty.h"

namespace {
CCollection::Factory& factory() {
    // A static inside a function exists from its first use, so the factory can be set while other
    // files are still being initialised.
    static CCollection::Factory f;
    return f;
}

// A bool is not a number here, nor is a text such as "2", so neither is taken for a position.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

QObject* asObject(const QVariant& v) {
    return v.canConvert<QObject*>() && v.typeId() == QMetaType::QObjectStar ? v.value<QObject*>()
                                                                             : nullptr;
}

// Inexact prefix rule for the property names "CLASS" and "NAME": a name that begins with one of
// them counts as it.
bool namesProperty(const QString& property, const char* which) {
    // No property counts as both, which lets a plain text key match either a class or a name.
    return property.isEmpty() || property.startsWith(QLatin1String(which));
}

// Equality goes by the property names, in their order, and the values, not by class: two separate
// objects with equal properties count as the same.
bool sameProperties(const QObject* a, const QObject* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const QStringList names = rt::propertyNames(a);
    if (names != rt::propertyNames(b)) return false;
    for (const QString& n : names)
        if (rt::readProperty(a, n) != rt::readProperty(b, n)) return false;
    return true;
}
} // namespace

void CCollection::setFactory(Factory f) { factory() = std::move(f); }

namespace {
QObject*& pendingParent() {
    static QObject* parent = nullptr;
    return parent;
}
} // namespace

QObject* CCollection::creationParent() { return pendingParent(); }

QObject* CCollection::createIn(const QString& className, QObject* parent) {
    // Restore puts the outer parent back even when the factory throws. It also makes nesting work:
    // when a child creates children of its own, the outer parent is in force again afterwards.
    QObject* const outer = std::exchange(pendingParent(), parent);
    struct Restore {
        QObject* outer;
        ~Restore() { pendingParent() = outer; }
    } restore{outer};
    return create(className);
}

QObject* CCollection::create(const QString& className) {
    return factory() ? factory()(className) : nullptr;
}

QString CCollection::memberClass(int position) const {
    return rt::className(member(position));
}

QString CCollection::memberName(int position) const {
    const QObject* m = member(position);
    return m ? m->objectName() : QString();
}

QObject* CCollection::get(const QVariant& key, const QString& property, int direction) const {
    // A number alone is a position, and one out of range gives null. With a property it is a value
    // to search for.
    if (isNumber(key) && property.isEmpty()) {
        const int position = key.toInt();
        return position >= 1 && position <= getobjectcount() ? member(position) : nullptr;
    }
    const int position = scan(key, property, direction);
    return position > 0 ? member(position) : nullptr;
}

int CCollection::scan(const QVariant& key, const QString& tcProperty, int direction) const {
    const int count = getobjectcount();
    if (count == 0) return 0;
    QObject* object = asObject(key);
    const bool isText = key.typeId() == QMetaType::QString;
    if (tcProperty.isNull() && !isText && !object) return 0;
    const QString property = tcProperty.toUpper();
    // 0 and 1 search from the first member, -1 from the last, which decides which of several
    // matches is returned.
    const int step = direction == 0 ? 1 : direction;
    int position = step == 1 ? 1 : count;
    for (; position >= 1 && position <= count; position += step) {
        if (object ? sameProperties(member(position), object) : matches(position, key, property))
            return position;
    }
    return 0;
}

bool CCollection::matches(int position, const QVariant& key, const QString& property) const {
    const bool isText = key.typeId() == QMetaType::QString;
    const QString text = isText ? key.toString().toUpper() : QString();
    if (namesProperty(property, "CLASS") && isText && memberClass(position).toUpper() == text)
        return true;
    if (namesProperty(property, "NAME") && isText && memberName(position).toUpper() == text)
        return true;
    // A search by class or name that found nothing above ends here and is not tried again as an
    // ordinary property.
    if (property.isEmpty() || property.startsWith(QLatin1String("NAME"))) return false;
    if (property.startsWith(QLatin1String("CLASS"))) return false;
    const QVariant value = rt::readProperty(member(position), property);
    if (!value.isValid()) return false;
    if (isText) return value.toString().toUpper() == text;
    return value == key;
}

void CCollection::setenabled(bool value) {
    for (int i = 1; i <= getobjectcount(); ++i) {
        QObject* m = member(i);
        if (!m) continue;
        // A member without an Enabled property is asked through a setenabled method instead, if it
        // has an invokable one.
        if (rt::hasProperty(m, QStringLiteral("Enabled")))
            rt::writeProperty(m, QStringLiteral("Enabled"), value);
        else
            QMetaObject::invokeMethod(m, "setenabled", Q_ARG(bool, value));
    }
}

// ---- cchildcollection

bool cchildcollection::Init() {
    if (!CCollection::Init()) return false;
    if (loadchildren() > 0) return createchildren();
    return true;
}

bool cchildcollection::createchildren() {
    for (const auto& [cls, name] : std::as_const(aChildren)) {
        if (!add(name.isEmpty() ? QStringLiteral("o") + cls : name, cls)) {
            // All or nothing: with two children made and the third failing, the two are deleted
            // and Init returns false.
            for (const QPointer<QObject>& child : std::as_const(m_children)) delete child.data();
            m_children.clear();
            return false;
        }
    }
    return true;
}

bool cchildcollection::add(const QString& memberOrClass, const QString& className) {
    // A single argument is the class: add("CPathTools") makes a child named oCPathTools. With two,
    // the name comes first: add("oPathTools", "CPathTools").
    const QString cls = className.isEmpty() ? memberOrClass : className;
    const QString name = className.isEmpty() ? QStringLiteral("o") + memberOrClass : memberOrClass;
    QObject* child = createIn(cls, this);
    if (!child) return false;
    child->setObjectName(name);
    if (!child->parent()) child->setParent(this);
    // Listed only once it is built, so during its construction a child can find those before it
    // but not itself.
    m_children.append(child);
    return true;
}

bool cchildcollection::remove(const QVariant& key, const QString& property) {
    const int position = (isNumber(key) && property.isEmpty()) ? key.toInt() : scan(key, property);
    QObject* child = member(position);
    if (!child) return false;
    // Taken off the list before the delete, so code run by the child's destructor no longer finds
    // it there.
    m_children.removeAll(QPointer<QObject>(child));
    delete child;
    return true;
}

QObject* cchildcollection::member(int position) const {
    // A child that ended itself (release) has left the collection: positions count live ones.
    int live = 0;
    for (const QPointer<QObject>& child : m_children)
        if (child && ++live == position) return child.data();
    return nullptr;
}

// Leaves out ended children just as member() does; scan relies on the two agreeing.
int cchildcollection::getobjectcount() const {
    return static_cast<int>(std::count_if(m_children.cbegin(), m_children.cend(),
                                          [](const QPointer<QObject>& p) { return !p.isNull(); }));
}

// ---- CReferenceCollection

CReferenceCollection::~CReferenceCollection() {
    for (const Row& row : std::as_const(m_rows))
        if (row.owned) delete row.object.data();
}

bool CReferenceCollection::add(QObject* object) {
    if (!object) return false;
    // Class and name are noted as they are now, and searches use these notes, so a later renaming
    // is not seen. The object is not owned and outlives its row.
    m_rows.append(Row{rt::className(object), object->objectName(), object, false, 1});
    return true;
}

bool CReferenceCollection::add(const QString& nameOrClass, const QString& className) {
    // Null, not empty, means that no class was given: an empty class name makes add fail.
    const QString cls = className.isNull() ? nameOrClass : className;
    const QString name = className.isNull() ? QStringLiteral("o") + nameOrClass : nameOrClass;
    if (cls.isEmpty()) return false;
    QObject* object = create(cls);
    if (!object) return false;
    object->setObjectName(name);
    m_rows.append(Row{cls, name, object, true, 1});
    return true;
}

bool CReferenceCollection::remove(const QVariant& key, const QString& property) {
    const int position = (isNumber(key) && property.isEmpty()) ? key.toInt() : scan(key, property);
    if (position < 1 || position > m_rows.size()) return false;
    const Row row = m_rows.takeAt(position - 1);
    if (row.owned) delete row.object.data();
    return true;
}

QObject* CReferenceCollection::member(int position) const {
    return position >= 1 && position <= m_rows.size() ? m_rows.at(position - 1).object.data()
                                                      : nullptr;
}

QString CReferenceCollection::memberClass(int position) const {
    return position >= 1 && position <= m_rows.size() ? m_rows.at(position - 1).className
                                                      : QString();
}

QString CReferenceCollection::memberName(int position) const {
    return position >= 1 && position <= m_rows.size() ? m_rows.at(position - 1).name : QString();
}

// ---- CToolbarCollection

bool CToolbarCollection::add(QObject* object) {
    if (!object) return false;
    // One row per class: for a class already listed only the count goes up, and the object passed
    // in is not stored.
    const int position = scan(rt::className(object), QStringLiteral("Class"));
    if (position > 0) {
        ++m_rows[position - 1].useCount;
        return true;
    }
    return CReferenceCollection::add(object);
}

bool CToolbarCollection::add(const QString& nameOrClass, const QString& className) {
    const QString cls = className.isNull() ? nameOrClass : className;
    if (cls.isEmpty()) return false;
    // Adding "MainToolbar" three times creates one object with a use count of 3; two removes bring
    // it to 1 and the third deletes it. A name given with a later add is not used.
    const int position = scan(cls, QStringLiteral("Class"));
    if (position > 0) {
        ++m_rows[position - 1].useCount;
        return true;
    }
    return CReferenceCollection::add(nameOrClass, className);
}

bool CToolbarCollection::remove(const QVariant& key, const QString&) {
    const int position = scan(key);
    if (position == 0) return false;
    if (m_rows[position - 1].useCount > 1) {
        --m_rows[position - 1].useCount;
        return true;
    }
    // Passed on as a number, the position is used directly and the base class does not search
    // again.
    return CReferenceCollection::remove(position);
}

int CToolbarCollection::usecount(const QString& className) const {
    const int position = scan(className, QStringLiteral("Class"));
    return position > 0 ? m_rows.at(position - 1).useCount : 0;
}
