#pragma once
// CSessionEnvironment: the per-session SET settings (deleted rows, exact comparison, dates and
// century, decimals, separators, locks and the others), applied to the default data session and
// put back when the object goes. The roll-over of two-digit years comes from ncenturyto and
// ncenturyrollover, with no empty rule.
//
//   after Init: DELETED ON, EXACT OFF, MULTILOCKS ON, REPROCESS 3, SAFETY OFF, DATE AMERICAN,
//   CENTURY OFF, CENTURYTO 19 with ROLLOVER 5; CONFIRM from "On Off Settings"/"SET CONFIRM"
//   when goApp exists.
#include "core/settings/cenvironment.h"

class CSessionEnvironment : public CEnvironment {
    Q_OBJECT
    // The wanted and saved values (see CEnvironment), each a property of the class: Qt finds one
    // of the class's own properties at once, where it goes through dynamic ones one by one.
    Q_PROPERTY(QVariant ctalk MEMBER m_ctalk)
    Q_PROPERTY(QVariant cansi MEMBER m_cansi)
    Q_PROPERTY(QVariant nblocksize MEMBER m_nblocksize)
    Q_PROPERTY(QVariant ccarry MEMBER m_ccarry)
    Q_PROPERTY(QVariant ccentury MEMBER m_ccentury)
    Q_PROPERTY(QVariant ccollate MEMBER m_ccollate)
    Q_PROPERTY(QVariant cconfirm MEMBER m_cconfirm)
    Q_PROPERTY(QVariant ccurrency MEMBER m_ccurrency)
    Q_PROPERTY(QVariant ccurrencyto MEMBER m_ccurrencyto)
    Q_PROPERTY(QVariant cdatabase MEMBER m_cdatabase)
    Q_PROPERTY(QVariant cdate MEMBER m_cdate)
    Q_PROPERTY(QVariant ndecimals MEMBER m_ndecimals)
    Q_PROPERTY(QVariant cdeleted MEMBER m_cdeleted)
    Q_PROPERTY(QVariant cdelimiters MEMBER m_cdelimiters)
    Q_PROPERTY(QVariant cdelimitersto MEMBER m_cdelimitersto)
    Q_PROPERTY(QVariant cexact MEMBER m_cexact)
    Q_PROPERTY(QVariant cexclusive MEMBER m_cexclusive)
    Q_PROPERTY(QVariant cfields MEMBER m_cfields)
    Q_PROPERTY(QVariant cfieldsto MEMBER m_cfieldsto)
    Q_PROPERTY(QVariant cfieldsscope MEMBER m_cfieldsscope)
    Q_PROPERTY(QVariant cfixed MEMBER m_cfixed)
    Q_PROPERTY(QVariant clock MEMBER m_clock)
    Q_PROPERTY(QVariant cmark MEMBER m_cmark)
    Q_PROPERTY(QVariant nmemowidth MEMBER m_nmemowidth)
    Q_PROPERTY(QVariant cmultilocks MEMBER m_cmultilocks)
    Q_PROPERTY(QVariant cnear MEMBER m_cnear)
    Q_PROPERTY(QVariant cnull MEMBER m_cnull)
    Q_PROPERTY(QVariant cpoint MEMBER m_cpoint)
    Q_PROPERTY(QVariant creprocess MEMBER m_creprocess)
    Q_PROPERTY(QVariant csafety MEMBER m_csafety)
    Q_PROPERTY(QVariant cseparator MEMBER m_cseparator)
    Q_PROPERTY(QVariant csysformats MEMBER m_csysformats)
    Q_PROPERTY(QVariant cunique MEMBER m_cunique)
    Q_PROPERTY(QVariant ncenturyto MEMBER m_ncenturyto)
    Q_PROPERTY(QVariant ncenturyrollover MEMBER m_ncenturyrollover)
    // The saved values, c old <name> (invalid until saved).
    Q_PROPERTY(QVariant coldtalk MEMBER m_coldtalk)
    Q_PROPERTY(QVariant coldansi MEMBER m_coldansi)
    Q_PROPERTY(QVariant noldblocksize MEMBER m_noldblocksize)
    Q_PROPERTY(QVariant coldcarry MEMBER m_coldcarry)
    Q_PROPERTY(QVariant coldcentury MEMBER m_coldcentury)
    Q_PROPERTY(QVariant coldcollate MEMBER m_coldcollate)
    Q_PROPERTY(QVariant coldconfirm MEMBER m_coldconfirm)
    Q_PROPERTY(QVariant coldcurrency MEMBER m_coldcurrency)
    Q_PROPERTY(QVariant coldcurrencyto MEMBER m_coldcurrencyto)
    Q_PROPERTY(QVariant colddatabase MEMBER m_colddatabase)
    Q_PROPERTY(QVariant colddate MEMBER m_colddate)
    Q_PROPERTY(QVariant nolddecimals MEMBER m_nolddecimals)
    Q_PROPERTY(QVariant colddeleted MEMBER m_colddeleted)
    Q_PROPERTY(QVariant colddelimiters MEMBER m_colddelimiters)
    Q_PROPERTY(QVariant colddelimitersto MEMBER m_colddelimitersto)
    Q_PROPERTY(QVariant coldexact MEMBER m_coldexact)
    Q_PROPERTY(QVariant coldexclusive MEMBER m_coldexclusive)
    Q_PROPERTY(QVariant coldfields MEMBER m_coldfields)
    Q_PROPERTY(QVariant coldfieldsto MEMBER m_coldfieldsto)
    Q_PROPERTY(QVariant coldfieldsscope MEMBER m_coldfieldsscope)
    Q_PROPERTY(QVariant coldfixed MEMBER m_coldfixed)
    Q_PROPERTY(QVariant coldlock MEMBER m_coldlock)
    Q_PROPERTY(QVariant coldmark MEMBER m_coldmark)
    Q_PROPERTY(QVariant noldmemowidth MEMBER m_noldmemowidth)
    Q_PROPERTY(QVariant coldmultilocks MEMBER m_coldmultilocks)
    Q_PROPERTY(QVariant coldnear MEMBER m_coldnear)
    Q_PROPERTY(QVariant coldnull MEMBER m_coldnull)
    Q_PROPERTY(QVariant coldpoint MEMBER m_coldpoint)
    Q_PROPERTY(QVariant coldreprocess MEMBER m_coldreprocess)
    Q_PROPERTY(QVariant coldsafety MEMBER m_coldsafety)
    Q_PROPERTY(QVariant coldseparator MEMBER m_coldseparator)
    Q_PROPERTY(QVariant coldsysformats MEMBER m_coldsysformats)
    Q_PROPERTY(QVariant coldunique MEMBER m_coldunique)
    Q_PROPERTY(QVariant noldcenturyto MEMBER m_noldcenturyto)
    Q_PROPERTY(QVariant noldcenturyrollover MEMBER m_noldcenturyrollover)
public:
    explicit CSessionEnvironment(QObject* parent = nullptr);
    ~CSessionEnvironment() override;

    void saveoldsettings() override;
    void set() override;
    void reset() override;

private:
    QList<Setting> m_settings;
    // The wanted values' storage.
    QVariant m_ctalk, m_cansi, m_nblocksize, m_ccarry, m_ccentury, m_ccollate, m_cconfirm,
        m_ccurrency, m_ccurrencyto, m_cdatabase, m_cdate, m_ndecimals, m_cdeleted, m_cdelimiters,
        m_cdelimitersto, m_cexact, m_cexclusive, m_cfields, m_cfieldsto, m_cfieldsscope, m_cfixed,
        m_clock, m_cmark, m_nmemowidth, m_cmultilocks, m_cnear, m_cnull, m_cpoint, m_creprocess,
        m_csafety, m_cseparator, m_csysformats, m_cunique, m_ncenturyto, m_ncenturyrollover;
    // The saved values' storage.
    QVariant m_coldtalk, m_coldansi, m_noldblocksize, m_coldcarry, m_coldcentury, m_coldcollate,
        m_coldconfirm, m_coldcurrency, m_coldcurrencyto, m_colddatabase, m_colddate,
        m_nolddecimals, m_colddeleted, m_colddelimiters, m_colddelimitersto, m_coldexact,
        m_coldexclusive, m_coldfields, m_coldfieldsto, m_coldfieldsscope, m_coldfixed, m_coldlock,
        m_coldmark, m_noldmemowidth, m_coldmultilocks, m_coldnear, m_coldnull, m_coldpoint,
        m_coldreprocess, m_coldsafety, m_coldseparator, m_coldsysformats, m_coldunique,
        m_noldcenturyto, m_noldcenturyrollover;
};
