#pragma once
// What every calculator test needs: the reference views of the build, the message boxes the
// calculator showed, and a few helpers to build the page's arrays.
#include "analysis/acalcmain.h"
#include "csvreferenceviews.h"
#include "platform/ui/scriptedui.h"

#include <QStringList>
#include <gtest/gtest.h>

class CalcFixture : public ::testing::Test {
protected:
    // The texts of the message boxes shown, in order.
    QStringList messages() const {
        QStringList out;
        for (const rt::ui::ShownMessage& m : ui.messageBox.shown()) out << m.text;
        return out;
    }
    // How often a view was re-run.
    int requeryCount(const QString& view) const {
        int n = 0;
        for (const auto& r : views.requeries) n += r.view == view ? 1 : 0;
        return n;
    }
    const CsvReferenceViews::Requery* lastRequery(const QString& view) const {
        for (auto it = views.requeries.rbegin(); it != views.requeries.rend(); ++it)
            if (it->view == view) return &*it;
        return nullptr;
    }
    // Rows of (figure, source) as the pages hand them over.
    static CalcArray<rt::Value> figures(const QList<std::pair<double, QString>>& rows) {
        CalcArray<rt::Value> a(static_cast<int>(rows.size()), 2);
        for (int i = 1; i <= a.rows(); ++i) {
            a(i, 1) = rt::Value(rows[i - 1].first);
            a(i, 2) = rt::Value(rows[i - 1].second);
        }
        return a;
    }

    rt::ui::ScriptedUi ui;
    CsvReferenceViews views;
};
