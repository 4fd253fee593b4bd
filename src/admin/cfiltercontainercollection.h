#pragma once
// cfiltercontainercollection: the filter containers (cfiltercontainer) of one filtered list form,
// under the column headings "Field", "Operator", "Case", "NOT", "Value", "Value". A concrete
// collection places one typed container per field of its list, in the order they are shown; each
// list form names its class in cfiltercontainerclass.
//
// It joins its containers' conditions into the three strings of the list query and reads them
// back:
//   filter   the conditions in container order joined by " AND " (with local data, those of
//            calculated fields go to the having string instead)
//   order    the order fields chosen, joined by "," without blanks, a descending one followed by
//            " DESC"
// Reading: the strings are cut at every ") AND (", each piece going to the first container whose
// field (less its alias) occurs in it; the order into the fields chosen and those left.
//
//   collection.cfilterstring = "( BUGS.PROJECT = 'Velkar' ) AND ( BUGS.SOLVED = .T. )";
//   collection.setselectedfilterorderinfo(selected, others, descending);  // the containers show it
//   collection.getselectedfilterorderinfo({"Date"}, {true}, false);
//   collection.corderstring == "BUGS.bugdate DESC"
#include "core/basecontrols/ccontainerwidget.h"

#include <QStringList>

class cfiltercontainer;
class cLabel;
class QGridLayout;

class cfiltercontainercollection : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString cfilterstring MEMBER cfilterstring)
    Q_PROPERTY(QString chavingstring MEMBER chavingstring)
    Q_PROPERTY(QString corderstring MEMBER corderstring)
    Q_PROPERTY(QStringList aavailableorderfields MEMBER aavailableorderfields)
    Q_PROPERTY(QStringList aavailableordercaptions MEMBER aavailableordercaptions)
public:
    explicit cfiltercontainercollection(QWidget* parent = nullptr);

    // Its containers' own Init first, then gatherfilterorderobjectsinfo.
    Q_INVOKABLE bool Init() override;
    void gatherfilterorderobjectsinfo();
    void setselectedfilterorderinfo(QStringList& selectedcaptions, QStringList& nonselectedcaptions,
                                    QList<bool>& options);
    // Builds the strings; throws rt::Error when a container's value cannot be written.
    void getselectedfilterorderinfo(const QStringList& selectedcaptions, const QList<bool>& options,
                                    bool tldontaddalias);
    void getchildfilters(bool tldontaddalias);
    void setchildfilterprop();
    void refreshchildfilters();
    QStringList getcaptionsfromfields(const QStringList& fields) const;
    QStringList getfieldsfromcaptions(const QStringList& captions, bool tldontaddalias) const;

    // The filter containers, in member order.
    QList<cfiltercontainer*> containers() const;
    cfiltercontainer* container(const QString& name) const;

    QString cfilterstring, chavingstring, corderstring;
    QStringList afiltercontainers;
    QStringList aavailableorderfields;
    QStringList aavailableordercaptions;
    QStringList aselectedfilters;
    QStringList aselectedhavings;
    QStringList aselectedorders;
    QStringList anonselectedorders;

    cLabel* lblCase = nullptr;
    cLabel* lblNOT = nullptr;
    cLabel* Clabel1 = nullptr;
    cLabel* Clabel2 = nullptr;
    cLabel* Clabel3 = nullptr;
    cLabel* Clabel4 = nullptr;

protected:
    // Places a container of a concrete collection on the next row.
    void addfilter(cfiltercontainer* container, const QString& name);

private:
    static QStringList pieces(const QString& strings);
    QGridLayout* m_grid = nullptr;
    int m_rows = 1;
};
