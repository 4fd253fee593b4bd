#include "forms/formcall.h"

#include <QMetaMethod>

std::optional<int> callform(QObject* form, const char* operation) {
    if (!form) return std::nullopt;
    const QMetaObject* meta = form->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != operation || m.parameterCount() != 0) continue;
        if (m.returnType() == QMetaType::Int) {
            int result = 0;
            m.invoke(form, Qt::DirectConnection, Q_RETURN_ARG(int, result));
            return result;
        }
        m.invoke(form, Qt::DirectConnection);
        return 0;
    }
    return std::nullopt;
}
