#pragma once
// cactivedoc: the framework's active document, the object that would run the program inside a
// host's document window. It adds nothing to its platform class: no version property, no
// release, no code.
#include <QObject>

class cactivedoc : public QObject {
    Q_OBJECT
public:
    explicit cactivedoc(QObject* parent = nullptr) : QObject(parent) {}
};
