#pragma once
// cwaitmessage: a message class that shows its text in the wait window, without waiting, for as
// long as the object lives; its end clears the wait window.
#include "core/app/ccustom.h"

#include <QString>

class cwaitmessage : public ccustom {
    Q_OBJECT
public:
    explicit cwaitmessage(const QString& text = QString(), QObject* parent = nullptr);
    ~cwaitmessage() override;
    void show(const QString& text);
};
