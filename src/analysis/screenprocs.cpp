// The wizards' Save Screen and Print Screen: an image of the form, saved to a file the user
// names (a .bmp) or printed on the current printer.
#include "core/strings/stringtables.h"
#include "forms/cbaseform.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/services.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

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
    if (form->grab().save(*file, "BMP")) return true;
    rt::ui::messageBox(QStringLiteral("The screen could not be saved to %1.").arg(*file), 48, appname());
    return false;
}

bool printlayout(QWidget* form) {
    const QString name = rt::ReportPrinter::currentPrinterName();
    if (name.isEmpty() || !rt::ReportPrinter::isPrinterReady(name)) {
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
        return false;
    }
    const std::unique_ptr<rt::PrintJob> job = rt::printSystem().job(name, false);
    const QPixmap image = form->grab();
    QPainter painter(&job->device());
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    return true;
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
