/*
 * Fills a combo box with two-column rows, code first and name second, from a table held in the
 * code. Init adds the rows and only then runs the base class's Init, which so finds the list
 * already complete.
 */
#include "controls/cstatecombobox.h"

#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration registration("controls", "cstatecombobox", "ccombobox",
                                         [] { return new cstatecombobox; });

// Init adds the rows in the order written here, so an entry belongs at its place by code: AK
// before AL.
const char* const kStates[][2] = {
    {"AK", "Alaska"},        {"AL", "Alabama"},        {"AR", "Arkansas"},     {"AZ", "Arizona"},
    {"CA", "California"},    {"CO", "Colorado"},       {"CT", "Connecticut"},  {"DC", "District of Columbia"},
    {"DE", "Delaware"},      {"FL", "Florida"},        {"GA", "Georgia"},      {"HI", "Hawaii"},
    {"IA", "Iowa"},          {"ID", "Idaho"},          {"IL", "Illinois"},     {"IN", "Indiana"},
    {"KS", "Kansas"},        {"KY", "Kentucky"},       {"LA", "Louisiana"},    {"MA", "Massachusetts"},
    {"MD", "Maryland"},      {"ME", "Maine"},          {"MI", "Michigan"},     {"MN", "Minnesota"},
    {"MO", "Missouri"},      {"MS", "Mississippi"},    {"MT", "Montana"},      {"NC", "North Carolina"},
    {"ND", "North Dakota"},  {"NE", "Nebraska"},       {"NH", "New Hampshire"}, {"NJ", "New Jersey"},
    {"NM", "New Mexico"},    {"NV", "Nevada"},         {"NY", "New York"},     {"OH", "Ohio"},
    {"OK", "Oklahoma"},      {"OR", "Oregon"},         {"PA", "Pennsylvania"}, {"RI", "Rhode Island"},
    {"SC", "South Carolina"}, {"SD", "South Dakota"},  {"TN", "Tennessee"},    {"TX", "Texas"},
    {"UT", "Utah"},          {"VA", "Virginia"},       {"VT", "Vermont"},      {"WA", "Washington"},
    {"WI", "Wisconsin"},     {"WV", "West Virginia"},  {"WY", "Wyoming"},
};

} // namespace

cstatecombobox::cstatecombobox(QWidget* parent) : ccombobox(parent) {}

bool cstatecombobox::Init() {
    // Emptying the list first keeps a second Init from doubling the rows.
    clear();
    // The blank row's code is two spaces, as long as a real code. The flag is read at this point,
    // so it has to be set before Init to have an effect.
    if (lallowblank) addRow({QStringLiteral("  "), QStringLiteral("   ")});
    for (const auto& state : kStates) addRow({QString::fromLatin1(state[0]), QString::fromLatin1(state[1])});
    return ccombobox::Init();
}
