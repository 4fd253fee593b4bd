#pragma once
// rt::ui::QtPathPicker: the folder chooser and the file-open and save-as dialogs as QFileDialog, modal over
// the active window.
#include "platform/ui/pathpicker.h"

namespace rt::ui {

class QtPathPicker : public PathPicker {
public:
    std::optional<QString> chooseFolder(const QString& prompt, const QString& start) override;
    std::optional<QString> openFile(const FileOpenRequest& request) override;
    std::optional<QString> saveFile(const FileSaveRequest& request) override;

    // The dialog's name filter for a list of extensions: "dbf;txt" gives "*.dbf *.txt".
    static QString nameFilter(const QString& extensions);
};

} // namespace rt::ui
