/*
 * Stands in for three path dialogs. Each one fills a record with its request, draws its answer
 * from the shared queue through next(), stores the record and returns the same answer.
 */
#include "platform/ui/scriptedpathpicker.h"

namespace rt::ui {

std::optional<QString> ScriptedPathPicker::next() {
    // An empty queue and a queued cancel both give nullopt, so the record does not tell them
    // apart.
    return m_choices.isEmpty() ? std::nullopt : m_choices.takeFirst();
}

std::optional<QString> ScriptedPathPicker::chooseFolder(const QString& prompt,
                                                        const QString& start) {
    ShownPathPicker shown;
    shown.kind = ShownPathPicker::Kind::Folder;
    shown.prompt = prompt;
    shown.start = start;
    shown.answer = next();
    m_shown.append(shown);
    return shown.answer;
}

std::optional<QString> ScriptedPathPicker::openFile(const FileOpenRequest& request) {
    ShownPathPicker shown;
    shown.kind = ShownPathPicker::Kind::File;
    shown.file = request;
    shown.answer = next();
    m_shown.append(shown);
    return shown.answer;
}

std::optional<QString> ScriptedPathPicker::saveFile(const FileSaveRequest& request) {
    ShownPathPicker shown;
    shown.kind = ShownPathPicker::Kind::SaveFile;
    shown.save = request;
    shown.answer = next();
    // Done before recording, so that the record and the caller get the same name; a cancel has no
    // name to extend.
    if (shown.answer) shown.answer = withExtension(*shown.answer, request.extension);
    m_shown.append(shown);
    return shown.answer;
}

} // namespace rt::ui
