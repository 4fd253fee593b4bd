#pragma once
// The directions forms of the belt-use and crash-cost wizards (their Directions buttons), captioned
// as their wizard: one picture holding the directions, shown whole where the screen has room for
// it (else with scroll bars), Print and Close,
// which prints the report layout of the directions (Reports\BeltNav, Reports\CrashNav) over a
// one-row print cursor. The belt-use form keeps its print cursor in its own data session; the
// crash-cost form in the shared default session, where it stays open for the next print.
#include "forms/cmodalform.h"

class cimage;
class QScrollArea;

class directionsform : public cModalForm {
    Q_OBJECT
public:
    directionsform(const QString& caption, const QString& picture, const QString& layout,
                   const QString& cursor, bool sharedsession, QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    QSize sizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void printclick();
    void closeclick();

    cimage* imgDirections = nullptr;

private:
    QScrollArea* m_scroll = nullptr;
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
