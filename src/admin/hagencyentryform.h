#pragma once
// hagencyentryform: "Agency", the modal form of the one record that describes the agency using
// the system (name, address, state, zip code, phone), over v_Agency with the state list v_State
// (the data environment S8AgencyEnvironment). There is one record: the form has no moves, no New
// and no Delete; a system without an agency row opens on a new one, which its save creates. The
// main toolbar's buttons are off while it is open. After a save the agency's name, trimmed, is
// the session's (goQV->cagencyname), and other open forms that read the agency requery it.
//
//   DoForm("hagencyentryform");   // on "State Highway Safety Office"; edit the city, Save
#include "forms/centryform.h"

class atextbox;
class cpopupbutton;
class csearchtextbox;
class czipcodetextbox;

class hagencyentryform : public cEntryForm {
    Q_OBJECT
public:
    explicit hagencyentryform(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    int requery() override;
    void initializearrays() override;

    atextbox* txtAgyName = nullptr;
    atextbox* txtAgyAddr1 = nullptr;
    atextbox* txtAgyAddr2 = nullptr;
    atextbox* txtAgyCity = nullptr;
    csearchtextbox* txtAgyState = nullptr;
    cpopupbutton* cmdState = nullptr;
    czipcodetextbox* txtAgyZip = nullptr;
    atextbox* txtPhone = nullptr;

private:
    bool m_maintoolbaroff = false;
};
