#pragma once
// cSearchForm: the modal dialog "Extended Search / Filters" over the alias its caller selected,
// in the caller's data session (it has none of its own). Its query builder Searchclass1 makes
// the condition; Commandgroup1's buttons do the rest:
//   Search  the built condition becomes the alias's filter and the pointer goes to the first row
//           that passes; when none does, "No records were found which meet your query. Please
//           try another query." and the dialog stays open with that filter in force. With both
//           rows empty: no filter, the first row, and the dialog closes.
//   All     no filter, the first row; the dialog closes.
//   Cancel  (also Esc and the close box) the dialog closes.
// Closing after a failed search that no later Search or All made good puts back the filter and
// the record of the opening (changedfilter). Opened on an empty cursor or past the last row,
// that puts the pointer back past the last row, not on a record that is not there.
//
//   DoForm("cSearchForm");   // the user searches; the caller goes on with the alias as left
#include "platform/data/cursor.h"
#include "platform/ui/form.h"

#include <QDialog>

class csearchclass;
class ccommandgroup;

namespace rt {
class DataSession;
}

class cSearchForm : public QDialog, public rt::ui::Form {
    Q_OBJECT
    Q_PROPERTY(int saverecord MEMBER saverecord)
    Q_PROPERTY(QString savefilter MEMBER savefilter)
    Q_PROPERTY(bool changedfilter MEMBER changedfilter)
public:
    explicit cSearchForm(QWidget* parent = nullptr);

    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void releaseForm() override;
    QWidget* formWindow() const override { return const_cast<cSearchForm*>(this); }

    bool Init();
    // Runs the button of Commandgroup1 that was pressed.
    void commandClick();
    void Destroy();

    int saverecord = 0;
    QString savefilter;
    bool changedfilter = false;

    csearchclass* Searchclass1 = nullptr;
    ccommandgroup* Commandgroup1 = nullptr;

protected:
    // Esc and the close box press Cancel.
    void reject() override;

private:
    rt::Cursor* cursor() const;
    void search();
    void all();

    rt::DataSession* m_session = nullptr;
    QString m_alias;
    // The opening filter itself, so that one set in code without a text comes back too.
    rt::RowPredicate m_savedPredicate;
    bool m_destroyed = false;
};
