#pragma once
// The housing forms' related-record navigation: how a jump opens the next form, and the look-ups
// it runs on the housing database TARVO of the current data session.
//
// opentarvoform() opens a form by class name for a jump. A form the user may not open (the
// rights say "Security restriction !"), one that is not installed, or one that fails while it
// opens gives a message and leaves the opener as it was: the hand-over the jump had written on
// goApp (filter strings, the entry key, the not-from-menu mark) is taken back, so it cannot reach
// a form opened later. No jump ends the program.
//
//   goApp->cFilterString = "( MEMBER.ctenantid = 'T00001' )";
//   opentarvoform("MemberListForm");   // false, with a message, when no such form is installed
//
// The look-ups take their keys as bound parameters:
//   LOCCheckAgentRec / OwnerRec / TenantRec / UnitRec (filter, having, cursor): the named cursor,
//       one row, ncount = the agents (owners, tenants, units) whose units or active leases meet
//       the filter; the filter is verified against the tables it names before it runs
//   getagownunitidforactiveten(tenant, 1 | 2 | 3): the agent, owner or unit of the tenant's
//       active lease; empty without one
//   gettenantcidforoccupiedunit(unit): the tenant of the unit's active lease; empty without one
#include "platform/value/value.h"

#include <QString>
#include <QVariant>
#include <optional>

bool opentarvoform(const QString& form, const std::optional<QVariant>& parameter = std::nullopt);

// The "Not found any record" stop box of a jump that finds nothing.
void notfoundanyrecord();

void LOCCheckRec(const QString& kind, const QString& filter, const QString& having, const QString& cursor);
QString getagownunitidforactiveten(const QString& tenant, int which);
QString gettenantcidforoccupiedunit(const QString& unit);
