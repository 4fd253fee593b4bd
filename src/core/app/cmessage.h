#pragma once
// CMessage: a text on the main window's message line for as long as the object lives; its end
// puts back the text that was shown when it was made. Made through the class GetMessageClass
// names (makeMessage), held in a local.
//
//   {
//       auto ready = makeMessage("Ready");   // the message line says "Ready"
//   }                                        // and is back to what it said before
#include "core/app/ccustom.h"

#include <QString>
#include <memory>

class CMessage : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString coldmessage MEMBER coldmessage)
public:
    explicit CMessage(const QString& text = QString(), QObject* parent = nullptr);
    ~CMessage() override;
    virtual void show(const QString& text);

    QString coldmessage;
};

// A message object of the class GetMessageClass() names, showing the text; null when that class
// cannot be made.
std::unique_ptr<QObject> makeMessage(const QString& text);
