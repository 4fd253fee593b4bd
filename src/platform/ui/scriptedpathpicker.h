#pragma once
// rt::ui::ScriptedPathPicker: the folder chooser, file-open and save-as dialogs of the tests.
//
// All answer from one queue of scripted choices, in order: a path, or a cancel. With the queue
// empty the dialog is cancelled, as Esc would. Every dialog is recorded with what it was asked
// to show and the answer given.
//
//   rt::ui::ScriptedUi ui;
//   ui.pathPicker.queueChoice(tmp.path());
//   press "..." ...;   ui.pathPicker.shown().at(0).prompt == "Please select a directory."
#include "platform/ui/pathpicker.h"

#include <QList>

namespace rt::ui {

struct ShownPathPicker {
    enum class Kind { Folder, File, SaveFile };
    Kind kind = Kind::Folder;
    QString prompt;       // the folder chooser's prompt
    QString start;        // the folder chooser's starting folder
    FileOpenRequest file; // what the file-open dialog was asked to show
    FileSaveRequest save; // what the save-as dialog was asked to show
    std::optional<QString> answer;
};

class ScriptedPathPicker : public PathPicker {
public:
    std::optional<QString> chooseFolder(const QString& prompt, const QString& start) override;
    std::optional<QString> openFile(const FileOpenRequest& request) override;
    // A scripted name without an extension gets the request's, as the real dialog gives it.
    std::optional<QString> saveFile(const FileSaveRequest& request) override;

    void queueChoice(const QString& path) { m_choices.append(path); }
    void queueCancel() { m_choices.append(std::nullopt); }
    qsizetype pendingChoices() const { return m_choices.size(); }

    const QList<ShownPathPicker>& shown() const { return m_shown; }
    void forget() { m_shown.clear(); }

private:
    std::optional<QString> next();

    QList<std::optional<QString>> m_choices;
    QList<ShownPathPicker> m_shown;
};

} // namespace rt::ui
