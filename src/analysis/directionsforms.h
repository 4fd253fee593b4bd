#pragma once
// The directions forms of the belt-use and crash-cost wizards (their Directions buttons): one
// picture holding the directions, shown maximised with scroll bars, two Close buttons and Print,
// which prints the report layout of the directions (Reports\BeltNav, Reports\CrashNav) over a
// one-row print cursor. The belt-use form keeps its print cursor in its own data session; the
// crash-cost form in the shared default session, where it stays open for the next print.
#include "forms/cmodalform.h"

class cimage;

class directionsform : public cModalForm {
    Q_OBJECT
public:
    directionsform(const QString& picture, const QString& layout, const QString& cursor,
                   bool sharedsession, QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void printclick();
    void closeclick();

    cimage* imgDirections = nullptr;

private:
    QString m_layout, m_cursor;
    bool m_shared;
};

class VelkarAboutForm : public directionsform {
    Q_OBJECT
public:
    explicit VelkarAboutForm(QWidget* parent = nullptr);
};

class DrumseyAboutForm : public directionsform {
    Q_OBJECT
public:
    explicit DrumseyAboutForm(QWidget* parent = nullptr);
};
