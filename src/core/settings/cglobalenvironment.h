#pragma once
// CGlobalEnvironment: the application-wide SET settings (beep, clock, help, libraries, the status
// bar and the plain ones such as hours, seconds, first day of the week), plus the folder, the
// search path, the class libraries and the procedure files that the start-up program found before
// it changed them. Its member oSessionEnvironment covers the default data session.
//
// Only the application object makes one, as its child oEnvironment, during start-up: the values
// to put back come from the start-up's gcOld... variables. When the object goes it restores its
// own settings first (the folder before the search path, the search path before the procedure
// files; a class-library list longer than 200 characters is not restored but releases every
// class library), then its member restores the session's.
//
// Debug mode (a DEBUG.TXT in the current folder or on the search path) switches DEBUG,
// DEVELOPMENT, ESCAPE and LOGERRORS on; without it they are off. With the application object as
// parent, the beep and the clock come from its settings ("On Off Settings": "SET BELL" default
// "ON", "SET CLOCK" default "STATUS", where "ON" means "STATUS").
#include "core/settings/cenvironment.h"

#include <optional>

class CSessionEnvironment;

// Settings the start-up program found before it changed anything (command echo, folder, search
// path, class libraries, procedure files); the environment takes them over while the application
// object is being created, and the start-up releases them as soon as that object exists.
extern std::optional<QString> gcOldTalk, gcOldDir, gcOldPath, gcOldClassLib, gcOldProcedure;

class CGlobalEnvironment : public CEnvironment {
    Q_OBJECT
    // The wanted and saved values (see CEnvironment), each a property of the class: Qt finds one
    // of the class's own properties at once, where it goes through dynamic ones one by one.
    Q_PROPERTY(QVariant casserts MEMBER m_casserts)
    Q_PROPERTY(QVariant cbell MEMBER m_cbell)
    Q_PROPERTY(QVariant cclock MEMBER m_cclock)
    Q_PROPERTY(QVariant cconsole MEMBER m_cconsole)
    Q_PROPERTY(QVariant cdebug MEMBER m_cdebug)
    Q_PROPERTY(QVariant cdevelopment MEMBER m_cdevelopment)
    Q_PROPERTY(QVariant cescape MEMBER m_cescape)
    Q_PROPERTY(QVariant clogerrors MEMBER m_clogerrors)
    Q_PROPERTY(QVariant chelpto MEMBER m_chelpto)
    Q_PROPERTY(QVariant clibrary MEMBER m_clibrary)
    Q_PROPERTY(QVariant cscoreboard MEMBER m_cscoreboard)
    Q_PROPERTY(QVariant cstatus MEMBER m_cstatus)
    Q_PROPERTY(QVariant cstatusbar MEMBER m_cstatusbar)
    Q_PROPERTY(QVariant calternate MEMBER m_calternate)
    Q_PROPERTY(QVariant calternateto MEMBER m_calternateto)
    Q_PROPERTY(QVariant caplabout MEMBER m_caplabout)
    Q_PROPERTY(QVariant caplaboutprompt MEMBER m_caplaboutprompt)
    Q_PROPERTY(QVariant cblink MEMBER m_cblink)
    Q_PROPERTY(QVariant cbrstatus MEMBER m_cbrstatus)
    Q_PROPERTY(QVariant cclear MEMBER m_cclear)
    Q_PROPERTY(QVariant ccompatible MEMBER m_ccompatible)
    Q_PROPERTY(QVariant ncpcompile MEMBER m_ncpcompile)
    Q_PROPERTY(QVariant ccpdialog MEMBER m_ccpdialog)
    Q_PROPERTY(QVariant ccursor MEMBER m_ccursor)
    Q_PROPERTY(QVariant cdevice MEMBER m_cdevice)
    Q_PROPERTY(QVariant cdohistory MEMBER m_cdohistory)
    Q_PROPERTY(QVariant cdohistoryto MEMBER m_cdohistoryto)
    Q_PROPERTY(QVariant cecho MEMBER m_cecho)
    Q_PROPERTY(QVariant nfdow MEMBER m_nfdow)
    Q_PROPERTY(QVariant nfweek MEMBER m_nfweek)
    Q_PROPERTY(QVariant cformat MEMBER m_cformat)
    Q_PROPERTY(QVariant cfullpath MEMBER m_cfullpath)
    Q_PROPERTY(QVariant cheadings MEMBER m_cheadings)
    Q_PROPERTY(QVariant chelp MEMBER m_chelp)
    Q_PROPERTY(QVariant chelpfilter MEMBER m_chelpfilter)
    Q_PROPERTY(QVariant nhours MEMBER m_nhours)
    Q_PROPERTY(QVariant cintensity MEMBER m_cintensity)
    Q_PROPERTY(QVariant ckeycomp MEMBER m_ckeycomp)
    Q_PROPERTY(QVariant cmacdesktop MEMBER m_cmacdesktop)
    Q_PROPERTY(QVariant cmachelp MEMBER m_cmachelp)
    Q_PROPERTY(QVariant cmachelpprompt MEMBER m_cmachelpprompt)
    Q_PROPERTY(QVariant cmackey MEMBER m_cmackey)
    Q_PROPERTY(QVariant nmargin MEMBER m_nmargin)
    Q_PROPERTY(QVariant cnotify MEMBER m_cnotify)
    Q_PROPERTY(QVariant nodometer MEMBER m_nodometer)
    Q_PROPERTY(QVariant coleobject MEMBER m_coleobject)
    Q_PROPERTY(QVariant coptimize MEMBER m_coptimize)
    Q_PROPERTY(QVariant cpalette MEMBER m_cpalette)
    Q_PROPERTY(QVariant cprinter MEMBER m_cprinter)
    Q_PROPERTY(QVariant cprinterto MEMBER m_cprinterto)
    Q_PROPERTY(QVariant creadborder MEMBER m_creadborder)
    Q_PROPERTY(QVariant nrefresh MEMBER m_nrefresh)
    Q_PROPERTY(QVariant cseconds MEMBER m_cseconds)
    Q_PROPERTY(QVariant cshadows MEMBER m_cshadows)
    Q_PROPERTY(QVariant cspace MEMBER m_cspace)
    Q_PROPERTY(QVariant csticky MEMBER m_csticky)
    Q_PROPERTY(QVariant ctextmerge MEMBER m_ctextmerge)
    Q_PROPERTY(QVariant ctextmergedelimiters MEMBER m_ctextmergedelimiters)
    Q_PROPERTY(QVariant ctopic MEMBER m_ctopic)
    Q_PROPERTY(QVariant ctopicid MEMBER m_ctopicid)
    Q_PROPERTY(QVariant ntypeahead MEMBER m_ntypeahead)
    Q_PROPERTY(QVariant cudfparms MEMBER m_cudfparms)
    Q_PROPERTY(QVariant ctalk MEMBER m_ctalk)
    Q_PROPERTY(QVariant cnulldisplay MEMBER m_cnulldisplay)
    // The saved values, c old <name> (invalid until saved).
    Q_PROPERTY(QVariant coldasserts MEMBER m_coldasserts)
    Q_PROPERTY(QVariant coldbell MEMBER m_coldbell)
    Q_PROPERTY(QVariant coldclock MEMBER m_coldclock)
    Q_PROPERTY(QVariant coldconsole MEMBER m_coldconsole)
    Q_PROPERTY(QVariant colddebug MEMBER m_colddebug)
    Q_PROPERTY(QVariant colddevelopment MEMBER m_colddevelopment)
    Q_PROPERTY(QVariant coldescape MEMBER m_coldescape)
    Q_PROPERTY(QVariant coldlogerrors MEMBER m_coldlogerrors)
    Q_PROPERTY(QVariant coldhelpto MEMBER m_coldhelpto)
    Q_PROPERTY(QVariant coldlibrary MEMBER m_coldlibrary)
    Q_PROPERTY(QVariant coldscoreboard MEMBER m_coldscoreboard)
    Q_PROPERTY(QVariant coldstatus MEMBER m_coldstatus)
    Q_PROPERTY(QVariant coldstatusbar MEMBER m_coldstatusbar)
    Q_PROPERTY(QVariant coldalternate MEMBER m_coldalternate)
    Q_PROPERTY(QVariant coldalternateto MEMBER m_coldalternateto)
    Q_PROPERTY(QVariant coldaplabout MEMBER m_coldaplabout)
    Q_PROPERTY(QVariant coldaplaboutprompt MEMBER m_coldaplaboutprompt)
    Q_PROPERTY(QVariant coldblink MEMBER m_coldblink)
    Q_PROPERTY(QVariant coldbrstatus MEMBER m_coldbrstatus)
    Q_PROPERTY(QVariant coldclear MEMBER m_coldclear)
    Q_PROPERTY(QVariant coldcompatible MEMBER m_coldcompatible)
    Q_PROPERTY(QVariant noldcpcompile MEMBER m_noldcpcompile)
    Q_PROPERTY(QVariant coldcpdialog MEMBER m_coldcpdialog)
    Q_PROPERTY(QVariant coldcursor MEMBER m_coldcursor)
    Q_PROPERTY(QVariant colddevice MEMBER m_colddevice)
    Q_PROPERTY(QVariant colddohistory MEMBER m_colddohistory)
    Q_PROPERTY(QVariant colddohistoryto MEMBER m_colddohistoryto)
    Q_PROPERTY(QVariant coldecho MEMBER m_coldecho)
    Q_PROPERTY(QVariant noldfdow MEMBER m_noldfdow)
    Q_PROPERTY(QVariant noldfweek MEMBER m_noldfweek)
    Q_PROPERTY(QVariant coldformat MEMBER m_coldformat)
    Q_PROPERTY(QVariant coldfullpath MEMBER m_coldfullpath)
    Q_PROPERTY(QVariant coldheadings MEMBER m_coldheadings)
    Q_PROPERTY(QVariant coldhelp MEMBER m_coldhelp)
    Q_PROPERTY(QVariant coldhelpfilter MEMBER m_coldhelpfilter)
    Q_PROPERTY(QVariant noldhours MEMBER m_noldhours)
    Q_PROPERTY(QVariant coldintensity MEMBER m_coldintensity)
    Q_PROPERTY(QVariant coldkeycomp MEMBER m_coldkeycomp)
    Q_PROPERTY(QVariant coldmacdesktop MEMBER m_coldmacdesktop)
    Q_PROPERTY(QVariant coldmachelp MEMBER m_coldmachelp)
    Q_PROPERTY(QVariant coldmachelpprompt MEMBER m_coldmachelpprompt)
    Q_PROPERTY(QVariant coldmackey MEMBER m_coldmackey)
    Q_PROPERTY(QVariant noldmargin MEMBER m_noldmargin)
    Q_PROPERTY(QVariant coldnotify MEMBER m_coldnotify)
    Q_PROPERTY(QVariant noldodometer MEMBER m_noldodometer)
    Q_PROPERTY(QVariant coldoleobject MEMBER m_coldoleobject)
    Q_PROPERTY(QVariant coldoptimize MEMBER m_coldoptimize)
    Q_PROPERTY(QVariant coldpalette MEMBER m_coldpalette)
    Q_PROPERTY(QVariant coldprinter MEMBER m_coldprinter)
    Q_PROPERTY(QVariant coldprinterto MEMBER m_coldprinterto)
    Q_PROPERTY(QVariant coldreadborder MEMBER m_coldreadborder)
    Q_PROPERTY(QVariant noldrefresh MEMBER m_noldrefresh)
    Q_PROPERTY(QVariant coldseconds MEMBER m_coldseconds)
    Q_PROPERTY(QVariant coldshadows MEMBER m_coldshadows)
    Q_PROPERTY(QVariant coldspace MEMBER m_coldspace)
    Q_PROPERTY(QVariant coldsticky MEMBER m_coldsticky)
    Q_PROPERTY(QVariant coldtextmerge MEMBER m_coldtextmerge)
    Q_PROPERTY(QVariant coldtextmergedelimiters MEMBER m_coldtextmergedelimiters)
    Q_PROPERTY(QVariant coldtopic MEMBER m_coldtopic)
    Q_PROPERTY(QVariant coldtopicid MEMBER m_coldtopicid)
    Q_PROPERTY(QVariant noldtypeahead MEMBER m_noldtypeahead)
    Q_PROPERTY(QVariant coldudfparms MEMBER m_coldudfparms)
    Q_PROPERTY(QVariant coldtalk MEMBER m_coldtalk)
    Q_PROPERTY(QVariant coldnulldisplay MEMBER m_coldnulldisplay)
    Q_PROPERTY(QVariant coldclasslib MEMBER m_coldclasslib)
    Q_PROPERTY(QVariant colddir MEMBER m_colddir)
    Q_PROPERTY(QVariant coldpath MEMBER m_coldpath)
    Q_PROPERTY(QVariant coldprocedure MEMBER m_coldprocedure)
    Q_PROPERTY(QVariant coldresource MEMBER m_coldresource)
public:
    explicit CGlobalEnvironment(QObject* parent = nullptr);
    ~CGlobalEnvironment() override;

    bool Init() override;
    void saveoldsettings() override;
    void set() override;
    void reset() override;

    CSessionEnvironment* oSessionEnvironment = nullptr;

private:
    QString fromParent(const QString& entry, const QString& defaultValue) const;
    QList<Setting> m_settings;
    bool m_debug = false;
    // The wanted values' storage.
    QVariant m_casserts, m_cbell, m_cclock, m_cconsole, m_cdebug, m_cdevelopment, m_cescape,
        m_clogerrors, m_chelpto, m_clibrary, m_cscoreboard, m_cstatus, m_cstatusbar, m_calternate,
        m_calternateto, m_caplabout, m_caplaboutprompt, m_cblink, m_cbrstatus, m_cclear,
        m_ccompatible, m_ncpcompile, m_ccpdialog, m_ccursor, m_cdevice, m_cdohistory,
        m_cdohistoryto, m_cecho, m_nfdow, m_nfweek, m_cformat, m_cfullpath, m_cheadings, m_chelp,
        m_chelpfilter, m_nhours, m_cintensity, m_ckeycomp, m_cmacdesktop, m_cmachelp,
        m_cmachelpprompt, m_cmackey, m_nmargin, m_cnotify, m_nodometer, m_coleobject, m_coptimize,
        m_cpalette, m_cprinter, m_cprinterto, m_creadborder, m_nrefresh, m_cseconds, m_cshadows,
        m_cspace, m_csticky, m_ctextmerge, m_ctextmergedelimiters, m_ctopic, m_ctopicid,
        m_ntypeahead, m_cudfparms, m_ctalk, m_cnulldisplay;
    // The saved values' storage.
    QVariant m_coldasserts, m_coldbell, m_coldclock, m_coldconsole, m_colddebug, m_colddevelopment,
        m_coldescape, m_coldlogerrors, m_coldhelpto, m_coldlibrary, m_coldscoreboard, m_coldstatus,
        m_coldstatusbar, m_coldalternate, m_coldalternateto, m_coldaplabout, m_coldaplaboutprompt,
        m_coldblink, m_coldbrstatus, m_coldclear, m_coldcompatible, m_noldcpcompile,
        m_coldcpdialog, m_coldcursor, m_colddevice, m_colddohistory, m_colddohistoryto, m_coldecho,
        m_noldfdow, m_noldfweek, m_coldformat, m_coldfullpath, m_coldheadings, m_coldhelp,
        m_coldhelpfilter, m_noldhours, m_coldintensity, m_coldkeycomp, m_coldmacdesktop,
        m_coldmachelp, m_coldmachelpprompt, m_coldmackey, m_noldmargin, m_coldnotify,
        m_noldodometer, m_coldoleobject, m_coldoptimize, m_coldpalette, m_coldprinter,
        m_coldprinterto, m_coldreadborder, m_noldrefresh, m_coldseconds, m_coldshadows,
        m_coldspace, m_coldsticky, m_coldtextmerge, m_coldtextmergedelimiters, m_coldtopic,
        m_coldtopicid, m_noldtypeahead, m_coldudfparms, m_coldtalk, m_coldnulldisplay,
        m_coldclasslib, m_colddir, m_coldpath, m_coldprocedure, m_coldresource;
};
