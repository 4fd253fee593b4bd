#pragma once
// FormHost: what the forms and toolbars read from the application object and the user's set-up
// object while they exist: the settings (positions and sizes live in "Window Positions" and
// "Window Sizes"), the collections of open forms and of application toolbars, the security and
// Toolbar-pad switches, and the data-entry preferences. The application installs a host when it
// starts and takes it away when it ends; with no host installed the forms behave as they do
// without an application object: nothing is saved or restored, no rights are applied, no pad.
//
//   FormHost::application()->getsetting("Window Positions", "Bugs", "")   // "120,40"
//   if (auto s = FormHost::application()->setup()) s->lLargeButton ...
#include <QString>
#include <optional>

class CReferenceCollection;
class CToolbarCollection;

class FormHost {
public:
    // The user's data-entry preferences the framework reads (the set-up object's members).
    struct Setup {
        bool lAllowForceUpdates = false;
        bool lNewOnSave = false;
        bool lNewOnEntry = false;
        bool lBeepOnSave = false;
        bool lMsgOnSave = false;
        bool lMsgOnDelete = false;
        bool lBeepOnDelete = false;
        bool lExitOnSave = false;
        bool lLargeButton = false;
        bool lcentury = false;
        QString csetdate = QStringLiteral("AMERICAN");
        QString cformposition;
        int ncenturyto = 19;
        int ncenturyrollover = 5;
    };

    virtual ~FormHost() = default;

    virtual QString getsetting(const QString& section, const QString& entry,
                               const QString& defaultValue) = 0;
    virtual void setsetting(const QString& section, const QString& entry, const QString& value) = 0;
    // The open non-modal forms and the application toolbars; null while there are none.
    virtual CReferenceCollection* oForms() = 0;
    virtual CToolbarCollection* oToolbars() = 0;
    virtual bool lallowsecurity() const = 0;
    virtual bool lallowtoolbarpad() const = 0;
    // The name of the Toolbar pad defined now, empty when none.
    virtual QString cpadname() const = 0;
    virtual void setcpadname(const QString& name) = 0;
    // The navigation state of the active entry form (goApp.ltop, goApp.lbottom).
    virtual void setltop(bool value) = 0;
    virtual void setlbottom(bool value) = 0;
    virtual QString ciconname() const = 0;
    // The set-up object's preferences; nullopt while there is no set-up object.
    virtual std::optional<Setup> setup() const = 0;
    // A form class (type 1) or a form's button "FORM,BUTTON" (type 2) the user may use.
    virtual bool allowedaccess(const QString& name, int type) = 0;

    // The installed host; nullptr while there is no application object.
    static FormHost* application();
    static void install(FormHost* host);
};
