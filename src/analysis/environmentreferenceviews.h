#pragma once
// EnvironmentReferenceViews: the reference views a form's data environment holds open, for the
// form's calculator.
//
// A view is the environment's cursor of that name, open in the environment's data session under
// the view's name as alias. requery() runs it again with the parameters the calculator set and
// hands over its rows, the fields in the view's order; the cursor then stands on its first row
// (at its end when the view returned nothing), so that what reads the cursor itself, such as a
// page's list, sees what the calculator loaded. Which area is selected does not change. A view
// the environment does not hold is the run time's error 13 ("Alias ... is not found"); a
// parameter the view's text names but the caller did not set is error 12.
//
//   loader.cdataenvironment = "QVVelkarEnvironment"; loader.Init();
//   EnvironmentReferenceViews views(*loader.oDataEnvironment);
//   velkarcalc calc(views);
//   calc.requerystatedata();   // v_Velkar in the form's session: every state, on the first
#include "analysis/referenceviews.h"

class CDataEnvironment;

class EnvironmentReferenceViews : public ReferenceViews {
public:
    explicit EnvironmentReferenceViews(CDataEnvironment& env) : m_env(env) {}

    ReferenceRows requery(const QString& view, const ViewParameters& parameters) override;

private:
    CDataEnvironment& m_env;
};
