/*
 * Sets which menu rows, forms and form buttons one user may use. The rights are kept as strings in
 * the user's rights row: getaccess() decodes them into the laccess column of the open views, the
 * event methods change those flags and the pictures showing them, and putaccess() encodes the
 * columns again just before the base class saves. ccurrentform is the form on display; a change of
 * form also needs filterbuttons() and then refreshformtoolbar(), which draws the rows the filter
 * lets through. m_refreshing silences the menu list while it is refilled.
 */
#include "admin/csecuritysetup.h"

#include "admin/adminholders.h"
#include "admin/rightsstrings.h"
#include "admin/useraccess.h"
#include "controls/cbuttoncontainer.h"
#include "core/app/capplication.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cimage.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"
#include "core/app/doform.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registrations[] = {
    {"admin", "csecuritysetup", "cEntryForm",
     [] { return new csecuritysetup(rt::ui::MainWindow::instance()); }},
    // The name the user form opens it by.
    {"admin", "SecuritySetupForm", "csecuritysetup",
     [] { return new csecuritysetup(rt::ui::MainWindow::instance()); }},
};

// The flag column shared by the menu, form, button, bar, pad and report cursors. Decoding and
// encoding must name the same one, or edits would not reach the saved strings.
const QString kAccess = QStringLiteral("laccess");

// The main toolbar's pictures the tiles show, from the program's one graphics folder.
const char* const kToolbarPictures[10] = {"waitlist.bmp", "history.bmp", "certi.bmp", "rentcalc.bmp",
                                          "reports.bmp",  "reports.bmp", "reports.bmp", "reports.bmp",
                                          "reports.bmp",  "reports.bmp"};

// Reads by record number, so a loop over rows need not move the cursor off the selected row.
QString text(const rt::Cursor& c, int recNo, const char* field) {
    return c.valueAt(recNo, c.fieldIndex(QString::fromLatin1(field))).toString().trimmed();
}

// The menu list: its events are the form's.
class MenuList : public clistbox {
public:
    MenuList(csecuritysetup* form, QWidget* parent) : clistbox(parent), m_form(form) {
        // Qt sends this signal for changes made by code as well as by the user, also while the
        // list is cleared; menumoved() therefore tests m_refreshing.
        connect(this, &QListWidget::currentRowChanged, this, [this] { m_form->menumoved(); });
    }
    void DblClick() override { m_form->menudblclick(); }

private:
    csecuritysetup* m_form;
};

class AccessBox : public cCheckBox {
public:
    AccessBox(csecuritysetup* form, QWidget* parent) : cCheckBox(parent), m_form(form) {}
    void InteractiveChange() override { m_form->accessclicked(); }

private:
    csecuritysetup* m_form;
};

class FormList : public ccombobox {
public:
    FormList(csecuritysetup* form, QWidget* parent) : ccombobox(parent), m_form(form) {}
    void InteractiveChange() override { m_form->formchosen(); }

private:
    csecuritysetup* m_form;
};

cCommandButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new cCommandButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(caption)));
    return b;
}

} // namespace

// Makes the controls without their data, which Init() fills in once the views are open.
// csetfocusobject refers to the list by its object name, so the two strings have to stay equal.
csecuritysetup::csecuritysetup(QWidget* parent) : ModalEntryForm(parent) {
    setcaption(QStringLiteral("Security"));
    cdataenvironment = QStringLiteral("UserEnvironment");
    lallownew = false;
    csetfocusobject = QStringLiteral("lstMenu");
    auto* layout = new QHBoxLayout(this);
    auto* menuFrame = new QGroupBox(QStringLiteral("Menu"), this);
    auto* menuLayout = new QVBoxLayout(menuFrame);
    lstMenu = new MenuList(this, menuFrame);
    lstMenu->setObjectName(QStringLiteral("lstMenu"));
    lstMenu->setMinimumWidth(260);
    menuLayout->addWidget(lstMenu);
    layout->addWidget(menuFrame);
    auto* right = new QVBoxLayout;
    auto* toolbarFrame = new QGroupBox(QStringLiteral("Main Application Toolbar"), this);
    auto* toolbarLayout = new QHBoxLayout(toolbarFrame);
    for (int n = 1; n <= 10; ++n) {
        auto* tile = new cbuttoncontainer(toolbarFrame);
        tile->setObjectName(QStringLiteral("cntMenu%1").arg(n));
        tile->lmaintoolbar = true;
        tile->cmdButton->setPicture(QStringLiteral("..\\graphics\\") + QString::fromLatin1(kToolbarPictures[n - 1]));
        toolbarLayout->addWidget(tile);
        amenutiles << tile;
    }
    toolbarLayout->addStretch();
    right->addWidget(toolbarFrame);
    auto* formFrame = new QGroupBox(QStringLiteral("Form"), this);
    auto* formLayout = new QHBoxLayout(formFrame);
    auto* name = new cLabel(formFrame);
    name->setText(QStringLiteral("Name"));
    cboFormCaption = new FormList(this, formFrame);
    cboFormCaption->setObjectName(QStringLiteral("cboFormCaption"));
    // Rows are added as caption and key. Binding the second column makes value() and setValue()
    // work with the form's key instead of its caption.
    cboFormCaption->BoundColumn = 2;
    chkFormAccess = new AccessBox(this, formFrame);
    chkFormAccess->setObjectName(QStringLiteral("chkFormAccess"));
    chkFormAccess->setText(QStringLiteral("Access"));
    formLayout->addWidget(name);
    formLayout->addWidget(cboFormCaption, 1);
    formLayout->addWidget(chkFormAccess);
    right->addWidget(formFrame);
    fraButtons = new QGroupBox(QStringLiteral("Buttons"), this);
    auto* tiles = new QGridLayout(fraButtons);
    for (int n = 1; n <= 20; ++n) {
        auto* tile = new cbuttoncontainer(fraButtons);
        tile->setObjectName(QStringLiteral("cntForm%1").arg(n));
        // Two rows of ten: tile 11 lands in row 1, column 0.
        tiles->addWidget(tile, (n - 1) / 10, (n - 1) % 10);
        aformtiles << tile;
    }
    right->addWidget(fraButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = button(this, "cmdSave", "\\<Save");
    cmdDiscard = button(this, "cmdDiscard", "\\<Discard");
    cmdExit = button(this, "cmdExit", "E\\<xit");
    cmdReports = button(this, "cmdReports", "\\<Reports");
    for (cCommandButton* b : {cmdSave, cmdDiscard, cmdExit, cmdReports}) buttons->addWidget(b);
    right->addLayout(buttons);
    layout->addLayout(right);
    // Lambdas, because clicked carries a checked flag that would arrive as tlallrows if save() or
    // discard() were connected directly.
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdDiscard, &QPushButton::clicked, this, [this] { discard(); });
    connect(cmdExit, &QPushButton::clicked, this, &csecuritysetup::exitsetup);
    connect(cmdReports, &QPushButton::clicked, this, [] { DoForm(QStringLiteral("RepoSecu")); });
}

rt::Cursor* csecuritysetup::view(const char* alias) { return datasession().cursor(QString::fromLatin1(alias)); }

QString csecuritysetup::markof(bool access) const { return pictureFile(access ? cyesbitmap : cnobitmap); }

// Checks in order the right to open this form, the base class's Init, the two views and the user's
// rights row, so that no step runs on data that is not there. Finding the user also leaves
// v_UserMast on that row, which the window caption is read from.
bool csecuritysetup::Init(const std::optional<QVariant>& parameter) {
    if (!AllowedAccess(rt::className(this), 1)) return false;
    cuserkey = parameter ? parameter->toString().trimmed() : QString();
    if (!ModalEntryForm::Init(parameter)) return false;
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    rt::Cursor* forms = view("v_FormMast");
    rt::Cursor* users = view("v_UserMast");
    if (!forms || !users) return false;
    forms->goTop();
    ccurrentform = forms->hasCurrentRow() ? forms->value(QStringLiteral("cid")).toString().trimmed() : QString();
    const bool found = !cuserkey.isEmpty() && users->locate([this](const rt::RowView& r) {
        return r.value(QStringLiteral("cid")).toString().trimmed() == cuserkey;
    });
    if (!found || !userrow()) {
        // Without the user's rights row there is nothing to set up or to save into.
        rt::ui::messageBox(QStringLiteral("The user has no rights row for this module: save the user first."), 16,
                           appName());
        return false;
    }
    filterbuttons(ccurrentform);
    setcaption(QStringLiteral("Security For ") + users->value(QStringLiteral("cusername")).toString().trimmed());
    refreshobjects();
    return true;
}

rt::Cursor* csecuritysetup::userrow() { return useraccessrow(datasession(), cuserkey); }

int csecuritysetup::requery() {
    const int result = ModalEntryForm::requery();
    rt::DataSession::Activation current(datasession());
    // The bars and pads too: their strings follow the menu rights at a save.
    for (const char* alias : {"v_UserMast", "v_Menu", "v_FormMast", "v_FormDetail", "v_UserAcc", "v_Bar", "v_Pad"})
        if (rt::Cursor* c = view(alias)) {
            // Pending edits are dropped first, so the requery starts from unchanged rows. A view
            // that is not open is passed over.
            c->revert(rt::Scope::AllRows);
            c->requery();
        }
    return result;
}

// The key is captured by value because the cursor keeps the filter and runs it after this call has
// ended. It stays in force until it is replaced or lifted, so visibleRecNos() gives the buttons of
// this form alone.
void csecuritysetup::filterbuttons(const QString& formid) {
    rt::Cursor* buttons = view("v_FormDetail");
    if (!buttons) return;
    // The form's key is compared as a value; it never becomes part of a condition text.
    buttons->setFilter([formid](const rt::RowView& r) {
        return r.value(QStringLiteral("cformcid")).toString().trimmed() == formid;
    });
    buttons->goTop();
}

// The flags are decoded first, since the tiles, the list icons and the access box are all drawn
// from them.
void csecuritysetup::refreshobjects() {
    m_refreshing = true;
    getaccess();
    initializemaintoolbar();
    cboFormCaption->clear();
    if (rt::Cursor* forms = view("v_FormMast"))
        for (int recNo : forms->visibleRecNos())
            cboFormCaption->addRow({text(*forms, recNo, "cformcap"), text(*forms, recNo, "cid")});
    cboFormCaption->setValue(rt::Value(ccurrentform));
    createmenulist();
    m_refreshing = false;
    // The guard is down by now, so a change to row 0 runs menumoved() and brings up the form of
    // the first menu row.
    if (lstMenu->count() > 0) lstMenu->setCurrentRow(0);
    // Needed when row 0 was current already: Qt then sends no signal, and the form's name and
    // access box would not be refreshed.
    showformcaption(ccurrentform);
}

void csecuritysetup::getaccess() {
    rt::DataSession::Activation current(datasession());
    rt::Cursor* row = userrow();
    const auto memo = [row](const char* field) {
        return row ? row->value(QString::fromLatin1(field)).toString() : QString();
    };
    if (rt::Cursor* menu = view("v_Menu")) RightsStrings::decodeflat(memo("mmenuint"), *menu, kAccess);
    if (rt::Cursor* buttons = view("v_FormDetail")) {
        // The filter is lifted so that the buttons of all forms get their flags, not just those of
        // the current form, and is set again right after.
        buttons->setFilter({});
        RightsStrings::decodeflat(memo("mbtnint"), *buttons, kAccess);
        filterbuttons(ccurrentform);
    }
    if (rt::Cursor* forms = view("v_FormMast")) RightsStrings::decodeflat(memo("mformint"), *forms, kAccess);
    refreshformtoolbar();
}

// Tile n shows the first menu row whose nbtnno is n. A tile without such a row stays visible but
// empty and unselected, while tiles beyond nmenubuttons are hidden.
void csecuritysetup::initializemaintoolbar() {
    rt::Cursor* menu = view("v_Menu");
    for (int n = 1; n <= amenutiles.size(); ++n) {
        cbuttoncontainer* tile = amenutiles[n - 1];
        if (n > nmenubuttons) {
            tile->hide();
            continue;
        }
        // Record numbers start at 1, so 0 can stand for "no row found".
        int row = 0;
        if (menu)
            for (int recNo : menu->visibleRecNos())
                if (int(menu->valueAt(recNo, menu->fieldIndex(QStringLiteral("nbtnno"))).toDouble()) == n) {
                    row = recNo;
                    break;
                }
        if (row) {
            const bool access = menu->valueAt(row, menu->fieldIndex(kAccess)).toBool();
            tile->setmark(access);
            tile->lselected = access;
            tile->cmdButton->setToolTip(text(*menu, row, "cbtncap"));
            tile->lblButton->setText(text(*menu, row, "cbtncap"));
        } else {
            tile->imgbutton->setPicture(QString());
            tile->lselected = false;
            tile->cmdButton->setToolTip(QString());
            tile->lblButton->clear();
        }
        tile->show();
    }
}

// For button 3, tiles 1 to 3 are shown and tile 3 alone gets the new mark. A number outside 1 to
// nmenubuttons changes no mark, but the menu list is rebuilt in either case.
void csecuritysetup::refreshmaintoolbar(int tnbtnno, bool tlaccess) {
    for (int n = 1; n <= std::min(tnbtnno, nmenubuttons); ++n) amenutiles[n - 1]->show();
    if (tnbtnno >= 1 && tnbtnno <= nmenubuttons) {
        amenutiles[tnbtnno - 1]->setmark(tlaccess);
        amenutiles[tnbtnno - 1]->lselected = tlaccess;
    }
    createmenulist();
}

// Relies on filterbuttons() having run, as it takes the visible rows of v_FormDetail for the
// form's buttons. Hiding the tiles first removes those left over from a form with more buttons.
void csecuritysetup::refreshformtoolbar() {
    for (cbuttoncontainer* tile : aformtiles) tile->hide();
    rt::Cursor* buttons = view("v_FormDetail");
    if (!buttons) return;
    const QList<int> rows = buttons->visibleRecNos();
    // A form with more buttons than tiles shows its first ones.
    for (int i = 0; i < rows.size() && i < std::min(nformbuttons, int(aformtiles.size())); ++i)
        aformtiles[i]->refreshvalues(text(*buttons, rows[i], "cbitmap"), text(*buttons, rows[i], "cbtncap"),
                                     buttons->valueAt(rows[i], buttons->fieldIndex(kAccess)).toBool(), rows[i]);
}

void csecuritysetup::createmenulist() {
    rt::Cursor* menu = view("v_Menu");
    const int kept = lstMenu->currentRow();
    // The earlier state is put back at the end, not simply false: refreshobjects() calls this with
    // its own guard up, which must not end here.
    const bool refreshing = m_refreshing;
    m_refreshing = true;
    lstMenu->clear();
    if (menu)
        for (int recNo : menu->visibleRecNos()) {
            lstMenu->addRow({GetName(text(*menu, recNo, "clevel"), text(*menu, recNo, "cname"))});
            lstMenu->item(lstMenu->count() - 1)
                ->setIcon(QIcon(markof(menu->valueAt(recNo, menu->fieldIndex(kAccess)).toBool())));
            // The record number ties the item to its menu row. The list position could not,
            // because hidden records are left out of the list.
            lstMenu->item(lstMenu->count() - 1)->setData(Qt::UserRole, recNo);
        }
    if (kept >= 0 && kept < lstMenu->count()) lstMenu->setCurrentRow(kept);
    m_refreshing = refreshing;
}

// Leaves v_Menu on tnrecord, which accessclicked() relies on. A number outside the table is
// ignored. Just the matching icon is changed, so the list keeps its items and selection.
void csecuritysetup::replaceinmenu(int tnrecord, bool tlaccess) {
    rt::Cursor* menu = view("v_Menu");
    if (!menu || tnrecord < 1 || tnrecord > menu->recCount()) return;
    menu->go(tnrecord);
    menu->setValue(kAccess, rt::Value(tlaccess));
    for (int i = 0; i < lstMenu->count(); ++i)
        if (lstMenu->item(i)->data(Qt::UserRole).toInt() == tnrecord) lstMenu->item(i)->setIcon(QIcon(markof(tlaccess)));
}

// An empty or unknown key changes nothing, as for a menu row that opens no form. The flag is set
// for whichever form is found, but the access box follows only when that form is the one on
// display.
void csecuritysetup::replaceinform(const QString& tcformid, bool tlaccess) {
    rt::Cursor* forms = view("v_FormMast");
    const QString id = tcformid.trimmed();
    if (!forms || id.isEmpty()) return;
    if (!forms->locate([&](const rt::RowView& r) { return r.value(QStringLiteral("cid")).toString().trimmed() == id; }))
        return;
    forms->setValue(kAccess, rt::Value(tlaccess));
    if (id == ccurrentform) chkFormAccess->setChecked(tlaccess);
}

// An empty or unknown key returns before ccurrentform changes, so the form shown before stays.
// Otherwise v_FormMast is left on the form, and the access box and the title are read from that
// row.
void csecuritysetup::showformcaption(const QString& tcformid) {
    rt::Cursor* forms = view("v_FormMast");
    const QString id = tcformid.trimmed();
    if (!forms || id.isEmpty()) return;
    if (!forms->locate([&](const rt::RowView& r) { return r.value(QStringLiteral("cid")).toString().trimmed() == id; }))
        return;
    ccurrentform = id;
    cboFormCaption->setValue(rt::Value(id));
    chkFormAccess->setChecked(forms->value(kAccess).toBool());
    fraButtons->setTitle(QStringLiteral("Buttons for ") + forms->value(QStringLiteral("cformcap")).toString().trimmed());
}

// Goes from the list item to its menu record, from there to the form key, and then to caption,
// filter and tiles. The filter has to be set before the tiles are drawn.
void csecuritysetup::menumoved() {
    if (m_refreshing) return;
    rt::Cursor* menu = view("v_Menu");
    QListWidgetItem* item = lstMenu->currentItem();
    if (!menu || !item) return;
    menu->go(item->data(Qt::UserRole).toInt());
    const QString formid = menu->value(QStringLiteral("cformcid")).toString().trimmed();
    showformcaption(formid);
    filterbuttons(formid);
    refreshformtoolbar();
}

// Here the menu row leads: its flag is turned round, and its form and toolbar tile are given the
// same new value.
void csecuritysetup::menudblclick() {
    rt::Cursor* menu = view("v_Menu");
    QListWidgetItem* item = lstMenu->currentItem();
    if (!menu || !item) return;
    const int recNo = item->data(Qt::UserRole).toInt();
    menu->go(recNo);
    const bool access = !menu->value(kAccess).toBool();
    const QString formid = menu->value(QStringLiteral("cformcid")).toString();
    const int number = int(menu->value(QStringLiteral("nbtnno")).toDouble());
    replaceinmenu(recNo, access);
    replaceinform(formid, access);
    // A row with number 0 has no tile on the main toolbar.
    if (number != 0) refreshmaintoolbar(number, access);
}

// The counterpart of menudblclick(): the form on display leads, and its first menu row and that
// row's toolbar tile follow.
void csecuritysetup::accessclicked() {
    rt::Cursor* forms = view("v_FormMast");
    rt::Cursor* menu = view("v_Menu");
    const bool access = chkFormAccess->isChecked();
    if (forms && forms->locate([this](const rt::RowView& r) {
            return r.value(QStringLiteral("cid")).toString().trimmed() == ccurrentform;
        }))
        forms->setValue(kAccess, rt::Value(access));
    if (!menu) return;
    const int field = menu->fieldIndex(QStringLiteral("cformcid"));
    for (int recNo : menu->visibleRecNos()) {
        if (menu->valueAt(recNo, field).toString().trimmed() != ccurrentform) continue;
        replaceinmenu(recNo, access);
        // replaceinmenu() has moved v_Menu to recNo, so value() reads the button number of that
        // row.
        const int number = int(menu->value(QStringLiteral("nbtnno")).toDouble());
        if (number != 0) refreshmaintoolbar(number, access);
        break; // the first menu row of the form only
    }
}

// Draws the buttons of the chosen form and then makes it the current one. The selection in the
// menu list stays where it is.
void csecuritysetup::formchosen() {
    const QString id = cboFormCaption->value().toString().trimmed();
    if (id.isEmpty()) return;
    filterbuttons(id);
    refreshformtoolbar();
    showformcaption(id);
}

// Writes the flags into the rights row as strings; storing the row is left to the base class's
// save. The menu, button and form strings are taken before the holders run, and without a rights
// row nothing is written.
void csecuritysetup::putaccess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    const auto encoded = [this](const char* alias) {
        rt::Cursor* c = view(alias);
        return c ? RightsStrings::encode(*c, kAccess) : QString();
    };
    const QString menu = encoded("v_Menu");
    rt::Cursor* buttons = view("v_FormDetail");
    QString buttonString;
    if (buttons) {
        // Lifted so that encode() is given the buttons of all forms, not just those on display.
        buttons->setFilter({});
        buttonString = RightsStrings::encode(*buttons, kAccess);
        filterbuttons(ccurrentform);
    }
    const QString formString = encoded("v_FormMast");
    rt::Cursor* row = userrow();
    if (!row) return;
    // The bars and pads follow the menu rows of the same prompt; those the menu tree does not
    // hold keep the flags the user had.
    const auto follow = [&](const char* alias, const char* memo, void (*holder)(), const char* result) {
        rt::Cursor* catalogue = view(alias);
        if (!catalogue || !view("v_Menu")) return QString();
        RightsStrings::decodeflat(row->value(QString::fromLatin1(memo)).toString(), *catalogue, kAccess);
        // The holder takes no arguments and returns nothing, so its result is picked up by alias:
        // cBar for the bars, cPad for the pads.
        holder();
        // The decoded flags were needed by the holder alone. Reverting drops them, so they do not
        // stay behind as edits of the catalogue.
        catalogue->revert(rt::Scope::AllRows);
        rt::Cursor* followed = datasession().cursor(QString::fromLatin1(result));
        return followed ? RightsStrings::encode(*followed, kAccess) : QString();
    };
    const QString bars = follow("v_Bar", "mbarint", hs8commfcsecuputac1, "cBar");
    const QString pads = follow("v_Pad", "mpadint", hs8commfcsecuputac2, "cPad");
    // Looked up again because the holders have run since the row was first fetched.
    row = userrow();
    row->setValue(QStringLiteral("mmenuint"), rt::Value::memo(menu));
    row->setValue(QStringLiteral("mbarint"), rt::Value::memo(bars));
    row->setValue(QStringLiteral("mpadint"), rt::Value::memo(pads));
    row->setValue(QStringLiteral("mbtnint"), rt::Value::memo(buttonString));
    row->setValue(QStringLiteral("mformint"), rt::Value::memo(formString));
    // While the report list is closed or empty, mrepint keeps the string it had.
    if (rt::Cursor* reports = view("v_Repolist"); reports && reports->recCount() > 0)
        row->setValue(QStringLiteral("mrepint"), rt::Value::memo(RightsStrings::encode(*reports, kAccess)));
}

// putaccess() must come first, because the flags reach the rights row only through it. A result
// other than Done leaves the dialog open.
int csecuritysetup::save(bool tlallrows, bool tlforce) {
    putaccess();
    const int result = ModalEntryForm::save(tlallrows, tlforce);
    if (result == Done) {
        hide();
        release();
    }
    return result;
}

int csecuritysetup::discard(bool tlallrows) {
    rt::DataSession& s = datasession();
    // With the report list closed, putaccess() finds none at a later save, so dropped report flags
    // cannot reach mrepint.
    for (const char* alias : {"v_Repolist", "cRepCursor"})
        if (s.cursor(QString::fromLatin1(alias))) s.close(QString::fromLatin1(alias));
    const int result = ModalEntryForm::discard(tlallrows);
    const int row = lstMenu->currentRow();
    refreshobjects();
    if (row >= 0 && row < lstMenu->count()) lstMenu->setCurrentRow(row);
    // Called directly because setCurrentRow() sends no signal for a row that is current already,
    // and the form part would keep showing another form.
    menumoved();
    return result;
}

// Calls the base class's discard, as the one of this class would refill the lists of a dialog that
// is about to close.
void csecuritysetup::exitsetup() {
    ModalEntryForm::discard(true);
    hide();
    release();
}

bool csecuritysetup::QueryUnload() {
    // The close box drops the edits and closes without a question.
    ModalEntryForm::discard(true);
    return true;
}

// Key 27 leaves the way the Exit button does, edits dropped, and returns before the base class
// handles the key as well.
void csecuritysetup::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nKeyCode == 27) {
        nodefault();
        exitsetup();
        return;
    }
    ModalEntryForm::KeyPress(nKeyCode, nShiftAltCtrl);
}
