/*
 * Converts both ways between the conditions held by the child containers and the query strings
 * cfilterstring, chavingstring and corderstring. Init fills afiltercontainers and the two order
 * lists, which both directions then read, so it has to run first. Building turns the chosen
 * captions into order fields, has getchildfilters collect the conditions and joins the results.
 * Reading cuts the strings up, hands the pieces to the containers and answers the order as
 * captions.
 */
#include "admin/cfiltercontainercollection.h"

#include "admin/cfiltercontainer.h"
#include "core/app/capplication.h"
#include "core/basecontrols/clabel.h"
#include "platform/object/classregistry.h"
#include "controls/moverlists.h"

#include <QGridLayout>

namespace {

const rt::ClassRegistration registration("admin", "cfiltercontainercollection", "ccontainer",
                                         [] { return new cfiltercontainercollection; });

cLabel* heading(QWidget* parent, const char* name, const char* caption) {
    auto* l = new cLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(QString::fromLatin1(caption));
    return l;
}

// "BUGS.bugdate" gives "bugdate". Without a dot indexOf answers -1, so mid starts at 0 and the
// whole name comes back.
QString lessAlias(const QString& field) { return field.mid(field.indexOf(QLatin1Char('.')) + 1); }

} // namespace

cfiltercontainercollection::cfiltercontainercollection(QWidget* parent) : ccontainerwidget(parent) {
    setLineWidth(0);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    Clabel1 = heading(this, "Clabel1", "Field");
    Clabel2 = heading(this, "Clabel2", "Operator");
    lblCase = heading(this, "lblCase", "Case");
    lblNOT = heading(this, "lblNOT", "NOT");
    Clabel3 = heading(this, "Clabel3", "Value");
    Clabel4 = heading(this, "Clabel4", "Value");
    auto* headings = new QHBoxLayout;
    for (cLabel* l : {Clabel1, Clabel2, lblCase, lblNOT, Clabel3, Clabel4}) headings->addWidget(l);
    headings->addStretch();
    m_grid->addLayout(headings, 0, 0);
}

void cfiltercontainercollection::addfilter(cfiltercontainer* container, const QString& name) {
    container->setObjectName(name);
    // m_rows starts at 1 because row 0 holds the headings. Adding to the grid also makes the
    // container a direct child of the collection, which is where containers() and container()
    // look.
    m_grid->addWidget(container, m_rows++, 0);
}

QList<cfiltercontainer*> cfiltercontainercollection::containers() const {
    return findChildren<cfiltercontainer*>(Qt::FindDirectChildrenOnly);
}

cfiltercontainer* cfiltercontainercollection::container(const QString& name) const {
    return findChild<cfiltercontainer*>(name, Qt::FindDirectChildrenOnly);
}

bool cfiltercontainercollection::Init() {
    ccontainerwidget::Init();
    // The containers are initialised before the gathering, so the lists hold the field names and
    // captions as they stand after each container's own Init.
    for (cfiltercontainer* c : containers()) c->Init();
    gatherfilterorderobjectsinfo();
    return true;
}

void cfiltercontainercollection::gatherfilterorderobjectsinfo() {
    afiltercontainers.clear();
    aavailableorderfields.clear();
    aavailableordercaptions.clear();
    for (const cfiltercontainer* c : containers()) {
        afiltercontainers << c->objectName();
        // A container without an order caption still filters but cannot be ordered by. Skipping it
        // for both lists keeps them parallel: entry i of the fields belongs to entry i of the
        // captions, and the two lookups below depend on that.
        if (c->cordercaption.isEmpty()) continue;
        aavailableorderfields << c->cfieldname.trimmed();
        aavailableordercaptions << c->cordercaption.trimmed();
    }
}

QStringList cfiltercontainercollection::getcaptionsfromfields(const QStringList& fields) const {
    QStringList out;
    for (const QString& f : fields) {
        // The match is exact, including case and alias. A field that no container offers is left
        // out of the answer, which can therefore be shorter than the input.
        const qsizetype i = aavailableorderfields.indexOf(f);
        if (i >= 0) out << aavailableordercaptions[i];
    }
    return out;
}

QStringList cfiltercontainercollection::getfieldsfromcaptions(const QStringList& captions,
                                                              bool tldontaddalias) const {
    QStringList out;
    for (const QString& c : captions) {
        const qsizetype i = aavailableordercaptions.indexOf(c);
        if (i >= 0) out << (tldontaddalias ? lessAlias(aavailableorderfields[i]) : aavailableorderfields[i]);
    }
    return out;
}

void cfiltercontainercollection::getchildfilters(bool tldontaddalias) {
    aselectedfilters.clear();
    aselectedhavings.clear();
    // Without an application object the data counts as local. When it is not local, calculated
    // fields join the ordinary conditions and aselectedhavings stays empty.
    const bool local = !goApp || goApp->llocaldata;
    for (const QString& name : std::as_const(afiltercontainers)) {
        cfiltercontainer* c = container(name);
        if (!c) continue;
        c->buildfilterstring(tldontaddalias);
        if (c->cfilterstring.isEmpty()) continue;
        if (local && c->lcalculatedfield) aselectedhavings << c->cfilterstring;
        else aselectedfilters << c->cfilterstring;
    }
}

void cfiltercontainercollection::getselectedfilterorderinfo(const QStringList& selectedcaptions,
                                                            const QList<bool>& options, bool tldontaddalias) {
    QStringList fields = getfieldsfromcaptions(selectedcaptions, tldontaddalias);
    adddescendingclause(fields, options);
    aselectedorders = fields;
    // This refills aselectedfilters and aselectedhavings, so it must come before the joins. With
    // nothing selected the joined strings are empty.
    getchildfilters(tldontaddalias);
    cfilterstring = aselectedfilters.join(QStringLiteral(" AND "));
    chavingstring = aselectedhavings.join(QStringLiteral(" AND "));
    corderstring = aselectedorders.join(QLatin1Char(','));
}

// Cuts a string into bare conditions. "( A = 1 ) AND ( B = 2 )" splits into "( A = 1" and "B = 2
// )"; the outer bracket at each end is then taken off, leaving "A = 1" and "B = 2". A single
// condition is both first and last, so it loses both brackets. Blank text gives an empty list,
// which also keeps first() and last() valid.
QStringList cfiltercontainercollection::pieces(const QString& strings) {
    QString text = strings;
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (text.trimmed().isEmpty()) return {};
    QStringList parts;
    for (const QString& p : text.split(QStringLiteral(") AND ("))) parts << p.trimmed();
    if (parts.first().startsWith(QLatin1Char('('))) parts.first() = parts.first().mid(1).trimmed();
    if (parts.last().endsWith(QLatin1Char(')'))) parts.last().chop(1);
    for (QString& p : parts) p = p.trimmed();
    return parts;
}

void cfiltercontainercollection::setselectedfilterorderinfo(QStringList& selectedcaptions,
                                                            QStringList& nonselectedcaptions,
                                                            QList<bool>& options) {
    aselectedfilters.clear();
    aselectedorders.clear();
    anonselectedorders.clear();
    aselectedfilters = pieces(cfilterstring) + pieces(chavingstring);
    QStringList orders;
    for (const QString& e : corderstring.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) orders << e.trimmed();
    // This has to precede the comparison with aavailableorderfields, which is on whole strings: an
    // entry still carrying " DESC" would equal no available field and end up among those not
    // selected.
    splitorderfieldsoptions(orders, options);
    aselectedorders = orders;
    for (const QString& f : std::as_const(aavailableorderfields))
        if (!aselectedorders.contains(f)) anonselectedorders << f;
    setchildfilterprop();
    refreshchildfilters();
    selectedcaptions = getcaptionsfromfields(aselectedorders);
    nonselectedcaptions = getcaptionsfromfields(anonselectedorders);
    update();
}

void cfiltercontainercollection::setchildfilterprop() {
    const QList<cfiltercontainer*> all = containers();
    // Emptying all containers first means that one which receives no piece does not keep its
    // previous condition when refreshchildfilters runs.
    for (cfiltercontainer* c : all) c->cfilterstring.clear();
    for (const QString& piece : std::as_const(aselectedfilters)) {
        for (const QString& name : std::as_const(afiltercontainers)) {
            cfiltercontainer* c = container(name);
            if (!c) continue;
            const QString field = lessAlias(c->cfieldname.trimmed().toUpper());
            // An empty field name has to be skipped, because contains() is true for an empty
            // string and such a container would take every piece that reaches it.
            if (field.isEmpty() || !piece.toUpper().contains(field)) continue;
            c->cfilterstring = piece;
            break;
        }
    }
}

void cfiltercontainercollection::refreshchildfilters() {
    for (cfiltercontainer* c : containers()) c->setfiltervalues();
}
