#pragma once
// rt::ui::PathPicker: the system's folder chooser and file-open dialog.
//
// chooseFolder opens the folder chooser with a prompt, starting in a folder (a Windows-style
// path, resolved the way rt::fs::resolve does); openFile opens the file-open dialog in the
// current folder. Each answers the path chosen, or nothing when the user cancelled. The real
// dialogs are rt::ui::QtPathPicker; tests install rt::ui::ScriptedPathPicker through ScriptedUi.
//
//   std::optional<QString> folder = rt::ui::chooseFolder("Please select a directory.", "DATA\\");
//   if (folder) ...   // "/opt/qv/run/DATA\" : the folder chosen, with its trailing separator
#include <QString>
#include <optional>

namespace rt::ui {

// What the file-open dialog shows.
struct FileOpenRequest {
    // The file types offered, in the run time's notation: extensions separated by ";" or ","
    // ("dbf;txt"); empty offers every file.
    QString extensions;
    QString caption;
    QString openCaption = QStringLiteral("Open");
    // The button set; 0 is open and cancel.
    int buttonType = 0;
};

class PathPicker {
public:
    virtual ~PathPicker() = default;
    // The folder chosen, as the dialog gives it; nothing when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& prompt, const QString& start) = 0;
    // The file chosen; nothing when cancelled.
    virtual std::optional<QString> openFile(const FileOpenRequest& request) = 0;
};

} // namespace rt::ui
