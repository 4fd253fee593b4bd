#pragma once
// rt::ui::PathPicker: the system's folder chooser and file-open dialog.
//
// chooseFolder opens the folder chooser with a prompt, starting in a folder (a Windows-style
// path, resolved the way rt::fs::resolve does); openFile opens the file-open dialog in the current
// folder, saveFile the save-as dialog in the request's folder. Each answers the path chosen, or nothing when
// the user cancelled; saveFile adds the request's extension to a name typed without one. The real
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

// What the save-as dialog shows.
struct FileSaveRequest {
    QString caption;
    // The file name offered at the start, without a folder.
    QString defaultName;
    // The folder the dialog opens in; rt::ui::saveFile fills in the save folder where the
    // request names none.
    QString folder;
    // The one extension of the file, without the point ("dt1").
    QString extension;
    QString saveCaption = QStringLiteral("Save");
};

class PathPicker {
public:
    virtual ~PathPicker() = default;
    // The folder chosen, as the dialog gives it; nothing when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& prompt, const QString& start) = 0;
    // The file chosen; nothing when cancelled.
    virtual std::optional<QString> openFile(const FileOpenRequest& request) = 0;
    // The file to write; nothing when cancelled.
    virtual std::optional<QString> saveFile(const FileSaveRequest& request) = 0;
};

// The chosen name with the request's extension added when it has none of its own.
QString withExtension(const QString& path, const QString& extension);

} // namespace rt::ui
