#pragma once
// Prints a report layout by its name over rows handed as values, on the current printer with
// nothing shown. Throws rt::Error PrinterNotReady when the current printer is missing or not
// ready, and the layout's own errors.
//
//   printNamedReport("Reports\\BugList", {"cid", "section"}, rows);
//
// It lives in a file of its own, apart from the data layer's headers: the report writer's and
// the data layer's row sources share a name.
#include "platform/value/value.h"

#include <QList>
#include <QStringList>

class QWidget;

void printNamedReport(const QString& layout, const QStringList& fields,
                      const QList<QList<rt::Value>>& rows);
// The same report in the preview window, modal over `parent`, until the user closes it.
void previewNamedReport(const QString& layout, const QStringList& fields,
                        const QList<QList<rt::Value>>& rows, QWidget* parent);
