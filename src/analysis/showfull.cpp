#include "analysis/showfull.h"

#include "platform/report/reportformat.h"

#include <QVariant>

void showfull(ctextbox* box, double value, int decimals) {
    // The mask the box was made with, so that a smaller number shows in it again.
    QVariant design = box->property("qvDesignMask");
    if (!design.isValid()) {
        design = box->InputMask();
        box->setProperty("qvDesignMask", design);
    }
    const QString mask = rt::fitPicture(design.toString(), value);
    if (mask != box->InputMask()) box->setInputMask(mask);
    box->setValue(rt::Value(value, decimals));
}
