#pragma once
// RecordingReferenceViews: another source of reference views, passed through, with the views
// re-run in order.
#include "analysis/referenceviews.h"

#include <QStringList>

class RecordingReferenceViews : public ReferenceViews {
public:
    explicit RecordingReferenceViews(ReferenceViews& source) : m_source(source) {}

    ReferenceRows requery(const QString& view, const ViewParameters& parameters) override {
        requeried << view;
        return m_source.requery(view, parameters);
    }

    QStringList requeried;

private:
    ReferenceViews& m_source;
};
