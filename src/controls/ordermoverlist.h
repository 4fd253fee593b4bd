#pragma once
// ordermoverlist: the sort-order picker: the available fields (lstSource, kept in alphabetical
// order) and the selected ones (lstSelected), each of those ascending or descending, shown by its
// picture (cascendingorderpicture, cdescendingorderpicture). Items move as in fieldmoverlist
// (multi-item mode); an item that enters the selected list takes the direction chosen in
// opgOrderOptions at that moment ("Ascending" 1, "Descending" 2), choosing an option gives it to
// the selected items of the selected list, and an item that goes back loses its direction.
//
// An order text is its entries joined by "," without blanks, a descending entry followed by the
// descending clause " DESC" (progs/listprocs.h: splitorderfieldsoptions, adddescendingclause):
//
//   mover.setselectedorders("ccity,nrent DESC", {"cname", "ccity", "nrent", "cstate"});
//   available "cname", "cstate"; selected "ccity" (ascending), "nrent" (descending)
//   mover.getselectedorders() == "ccity,nrent DESC"
#include "controls/fieldmoverlist.h"

class coptiongroup;
class cLabel;

class ordermoverlist : public fieldmoverlist {
    Q_OBJECT
public:
    explicit ordermoverlist(QWidget* parent = nullptr);

    bool Init() override;
    void fillsourcelist(const QStringList& fields);
    void fillselectedlist(const QStringList& fields, const QList<bool>& descending);
    void getselectedlist(QStringList& fields, QList<bool>& descending) const;
    void setselectedorders(const QString& tcorder, const QStringList& allfields);
    QString getselectedorders() const;
    // The picture an item of the selected list shows, and whether it is the descending one.
    static QString pictureof(const QListWidgetItem* item);
    bool isdescending(const QListWidgetItem* item) const;

    coptiongroup* opgOrderOptions = nullptr;
    cLabel* lblAvailable = nullptr;
    cLabel* lblSelected = nullptr;
    QString cascendingorderpicture = QStringLiteral("..\\graphics\\up01.bmp");
    QString cdescendingorderpicture = QStringLiteral("..\\graphics\\down01.bmp");

protected:
    void entered(QListWidgetItem* item) override;
    void left(QListWidgetItem* item) override;
    bool mayadd() const override { return true; }

private:
    void setpicture(QListWidgetItem* item, bool descending) const;
    void optionchosen();
};
