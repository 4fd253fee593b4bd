/*
 * A label is finished in one call, while a number box has its mask refitted on each call from the
 * mask kept on the box itself as a dynamic property.
 */
#include "analysis/pagelayout.h"

#include "platform/report/reportformat.h"

aLabel* pagelabel(QWidget* parent, const QString& name, const QString& text, const QRect& at,
                  bool bold) {
    auto* label = new aLabel(parent);
    label->setObjectName(name);
    label->setText(text);
    label->setGeometry(at);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

void showfull(ctextbox* box, double value, int decimals) {
    // The mask the box was made with, so that a smaller number shows in it again.
    QVariant design = box->property("qvDesignMask");
    if (!design.isValid()) {
        design = box->InputMask();
        box->setProperty("qvDesignMask", design);
    }
    const QString mask = rt::fitPicture(design.toString(), value);
    // The mask is set before the value, so a long number never meets a mask too narrow for it.
    if (mask != box->InputMask()) box->setInputMask(mask);
    box->setValue(rt::Value(value, decimals));
}
