/*
 * Connects a grid cell with the form around it through property and method names, so the form's
 * class need not be known here. On entry When reports the record and GotFocus the column;
 * LostFocus undoes the bold header. KeyPress and DblClick start the form's search and edit.
 */
#include "controls/clistformtextbox.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "platform/data/cursor.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/keyboardbuffer.h"

namespace {
const rt::ClassRegistration registration("controls", "CListFormTextBox", "ctextbox",
                                         [] { return new CListFormTextBox; });

bool letterOrDigit(int code) {
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}
} // namespace

CListFormTextBox::CListFormTextBox(QWidget* parent) : ctextbox(parent) {
    setFormat(QStringLiteral("K"));
    setReadOnly(true);
}

// Only the direct parent counts; a cell placed elsewhere gets null, which the callers test for.
cgrid* CListFormTextBox::grid() const { return qobject_cast<cgrid*>(parent()); }

bool CListFormTextBox::When() {
    if (!ctextbox::When()) return false;
    const cgrid* g = grid();
    const rt::Cursor* c = g ? g->recordcursor() : nullptr;
    // 0 stands for no current row, as with an empty list or a cell outside a grid.
    rt::writeProperty(form(), QStringLiteral("ncurrentrec"), c && c->hasCurrentRow() ? c->recNo() : 0);
    return true;
}

void CListFormTextBox::GotFocus() {
    cgrid* g = grid();
    if (!g) return;
    rt::writeProperty(form(), QStringLiteral("ncolumn"), g->columnorder(g->columnofcell(this)));
    boldheader(true);
}

void CListFormTextBox::LostFocus() { boldheader(false); }

void CListFormTextBox::boldheader(bool bold) {
    cgrid* g = grid();
    // Number 0 is only a filler when there is no grid; the column lookup is then skipped as well.
    const int number = g ? g->columnofcell(this) : 0;
    if (cgridcolumn* c = g ? g->column(number) : nullptr) {
        c->HeaderBold = bold;
        g->refreshheader(number);
    }
}

void CListFormTextBox::DblClick() { QMetaObject::invokeMethod(form(), "edit"); }

bool CListFormTextBox::startssearch(int nKeyCode) const {
    return letterOrDigit(nKeyCode) || nKeyCode == 43 || nKeyCode == 45;
}

CListFormTextBox::KeyHandling CListFormTextBox::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nShiftAltCtrl != 0 || !startssearch(nKeyCode)) return KeyHandling::Default;
    // The character has to be in the buffer before search runs, so that the search box finds it
    // waiting. NoDefault then stops the cell from handling the same key again.
    rt::ui::KeyboardBuffer::instance().pushText(QString(QChar(nKeyCode)));
    QMetaObject::invokeMethod(form(), "search");
    return KeyHandling::NoDefault;
}
