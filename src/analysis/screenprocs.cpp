/*
 * Takes a picture of a form and either saves it as a bitmap or prints it as a report of one page.
 * Both actions are reached by name through the procedure registry, which they enter while the
 * static objects are set up. Each settles on a form first; cancelling the file dialog gives false
 * silently, while a failed write or a printer that is not ready is told in a message box before
 * false is returned.
 */
#include "analysis/screenprocs.h"

#include "core/strings/stringtables.h"
#include "forms/cbaseform.h"
#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/services.h"

#include <QBuffer>
#include <QImage>

namespace {

// A first object that is no widget counts as none given: the active form is taken instead, and the
// callers still test the result for null.
QWidget* formof(const QList<QObject*>& objects) {
    if (!objects.isEmpty())
        if (auto* w = qobject_cast<QWidget*>(objects.first())) return w;
    return CBaseForm::activeform();
}

QString appname() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// The form as it shows now; false when the file could not be written (reported).
bool savelayout(QWidget* form) {
    rt::ui::FileSaveRequest request;
    request.caption = QStringLiteral("Save Screen");
    request.extension = QStringLiteral("bmp");
    const std::optional<QString> file = rt::ui::saveFile(request);
    if (!file) return false;
    // Drawn in memory and written whole: a full disk keeps the picture that was there.
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    QString reason;
    if (form->grab().save(&picture, "BMP")) {
        try {
            rt::fs::writeFileAtomically(*file, picture.data());
            return true;
        } catch (const rt::Error& e) {
            reason = QLatin1Char(' ') + e.message();
        }
    }
    // The reason is empty when the picture could not be encoded; otherwise it brings its own
    // leading blank, so the text has no stray gap either way.
    rt::ui::messageBox(QStringLiteral("The screen could not be saved to %1.%2").arg(*file, reason), 48, appname());
    return false;
}

bool printlayout(QWidget* form) {
    try {
        rt::ReportPrinter::toCurrentPrinter(screendocument(*form));
        return true;
    } catch (const rt::Error& e) {
        // Just the printer that is not ready becomes a message and false; other errors go on to
        // the caller.
        if (e.number() != rt::errc::PrinterNotReady) throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
        return false;
    }
}

const bool registered = [] {
    rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
    procedures.add(QStringLiteral("qvproc"), QStringLiteral("newsaveactiveformlayout"),
                   [](const QList<QObject*>& objects, const QList<rt::Value>&) {
                       QWidget* form = formof(objects);
                       return rt::Value(form && savelayout(form));
                   });
    procedures.add(QStringLiteral("qvproc"), QStringLiteral("newprintactiveformlayout"),
                   [](const QList<QObject*>& objects, const QList<rt::Value>&) {
                       QWidget* form = formof(objects);
                       return rt::Value(form && printlayout(form));
                   });
    return true;
}();

} // namespace

rt::ReportDocument screendocument(QWidget& form) {
    const rt::ReportLayout paper; // the reports' paper, orientation and margins
    rt::ReportDocument doc;
    doc.name = form.windowTitle();
    doc.pageSize = paper.pageSize;
    doc.orientation = paper.orientation;
    doc.pageSizeMm = paper.pageSizeMm();
    const QRectF room = QRectF(QPointF(0, 0), doc.pageSizeMm).marginsRemoved(paper.margins);
    rt::ReportItem image;
    image.kind = rt::ReportItem::Kind::Picture;
    image.picture = form.grab().toImage();
    // The picture is scaled until it meets the first margin, its proportions kept: 800 x 600
    // pixels in a room of 190 x 250 mm become 190 x 142.5.
    image.rect = QRectF(room.topLeft(), QSizeF(image.picture.size()).scaled(room.size(), Qt::KeepAspectRatio));
    doc.pages.append(rt::ReportPage{{image}});
    return doc;
}
