/*
 * Runs the three dialogs over the active window and turns a cancel or an empty choice into
 * nullopt. The open and save dialogs get their filter from nameFilter(), and a name to save passes
 * through withExtension() last. No file is opened or written here; only the path goes back.
 */
#include "platform/ui/qtpathpicker.h"

#include "platform/fs/paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace rt::ui {

std::optional<QString> QtPathPicker::chooseFolder(const QString& prompt, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), prompt,
                                                             rt::fs::resolve(start));
    // A cancelled dialog gives an empty string.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QString> QtPathPicker::openFile(const FileOpenRequest& request) {
    // The dialog offers open and cancel whatever button set is asked for.
    QFileDialog dialog(QApplication::activeWindow(), request.caption, rt::fs::currentFolder());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, request.openCaption);
    dialog.setNameFilter(nameFilter(request.extensions));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPathPicker::saveFile(const FileSaveRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.caption,
                       request.folder.isEmpty() ? rt::fs::currentFolder() : request.folder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, request.saveCaption);
    dialog.setNameFilter(nameFilter(request.extension));
    // The dialog can complete a bare name itself; withExtension() then finds a point in it and
    // leaves it alone.
    dialog.setDefaultSuffix(request.extension);
    if (!request.defaultName.isEmpty()) dialog.selectFile(request.defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return withExtension(dialog.selectedFiles().constFirst(), request.extension);
}

QString withExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty()) return path;
    // Only the part after the last slash counts, so a point in a folder name does not pass for an
    // extension: "/a.b/report" with "dt1" gives "/a.b/report.dt1", while "/a.b/report.txt" stays
    // as it is.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + extension;
}

QString QtPathPicker::nameFilter(const QString& extensions) {
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList patterns;
    for (const QString& item : extensions.split(separators, Qt::SkipEmptyParts)) {
        // Blank items are dropped: "dbf; ;txt" gives "*.dbf *.txt", and a list with nothing left
        // offers every file.
        const QString ext = item.trimmed();
        if (!ext.isEmpty()) patterns << QStringLiteral("*.") + ext;
    }
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

} // namespace rt::ui
