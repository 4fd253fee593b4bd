#pragma once
// cpageframe: the framework's page frame, two pages at the start ("Page1" and "Page2", with
// those captions); lfirstactivate true. Captions use "\<" before the hot-key letter.
//
//   frame.setPageCaption(2, "\\<Details");
//   frame.getpagenumber("DETAILS") == 2;  frame.getpagenumber("De\\<tails") == 2
#include "platform/ui/focuscoordinator.h"
#include <QTabWidget>

class cpageframe : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(bool lfirstactivate MEMBER lfirstactivate)
    Q_PROPERTY(int PageCount READ PageCount WRITE setPageCount)
public:
    explicit cpageframe(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    // The position (from 1) of the first page whose caption equals tcCaption, both in capitals
    // and without their hot-key marks; 0 for an empty caption or when no page matches.
    Q_INVOKABLE int getpagenumber(const QString& tcCaption) const;

    int PageCount() const { return count(); }
    void setPageCount(int pages);
    QWidget* page(int number) const; // from 1; nullptr outside the pages
    QString pageCaption(int number) const;
    void setPageCaption(int number, const QString& caption);

    double cversion = 1.01;
    bool lfirstactivate = true;

private:
    static QString comparable(const QString& caption);
};
