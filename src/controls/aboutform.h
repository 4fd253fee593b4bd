#pragma once
// The about and support dialogs of the housing layer, and its plain modal dialog base.
//
// aboutform: "About QV Traffic Safety Benefits": the program version, the database version, the
// build date, a description of the data connection and of the product; Technical Support opens
// MessageModalForm; System Info starts the system-information program when the settings name a
// folder that holds it (WIN.INI, "MICROSOFT SYSTEM INFO" / "MSINFO", + "\MSINFO.EXE"), and is
// hidden otherwise. It opens the housing database TARVO of the folder the settings give; a
// missing database leaves the dialog as it is.
//
// MessageModalForm: "Technical Support", the support notice in the wording of the module the
// program runs (goApp->cmodule), and the support contacts.
//
// cTarvoModalForm: "Tarvo form", a centred modal dialog with a Close picture button; Esc
// anywhere on it, or Close, ends it through exit(). It leaves the toolbars as they are.
#include "forms/centryform.h"
#include "forms/cmodalform.h"
#include "platform/ui/form.h"

#include <QDialog>

class QPushButton;
class ceditbox;
class atextbox;
class cCommandButton;

class aboutform : public cModalForm {
    Q_OBJECT
public:
    explicit aboutform(QWidget* parent = nullptr);
    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;

    QString cmsinfo;
    ceditbox* edtconnstr = nullptr;
    ceditbox* edtDescription = nullptr;
    atextbox* txtVersion = nullptr;
    atextbox* txtDBCVersion = nullptr;
    atextbox* txtBuildDate = nullptr;
    QPushButton* Acommandbutton1 = nullptr;
    QPushButton* cmdSystemInfo = nullptr;
    QPushButton* cmdOK = nullptr;
};

class MessageModalForm : public cEntryForm {
    Q_OBJECT
public:
    explicit MessageModalForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    bool QueryUnload() override { return true; }
    // The notice for a module code; the general wording for an empty or unknown one.
    static QString supportnotice(const QString& module);

    ceditbox* edtdesc = nullptr;
    QPushButton* cmdOk = nullptr;
};

class cTarvoModalForm : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
    explicit cTarvoModalForm(QWidget* parent = nullptr);
    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void releaseForm() override { hide(); }
    QWidget* formWindow() const override { return const_cast<cTarvoModalForm*>(this); }
    bool queryUnload() override { return true; }
    // Asks its QueryUnload (which allows) and ends the form.
    void exit();

    cCommandButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The outside procedures the about dialog asks: the data connection's description and the
// product's; the housing system values come from GetTarvoSysValue (core/procs/outsideprocs.h).
QString getconnectionstring();
QString getaboutdescription();
