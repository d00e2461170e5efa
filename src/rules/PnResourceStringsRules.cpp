// PnResourceStringsRules.cpp — texts of design rules, rule sets and the rule catalog.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

// Static table that pairs the numbers of rule, rule set and catalog texts with their wording under
// the module's resource name. The catalog reader puts the file path directly behind its problem
// texts without adding a separator, so the blank after a colon has to stay. Number 2151 is also
// kTypeNameStringId in PnDbStructureRules, so the two must change together.
const EvResStringTable g_ruleStrings(getResourceModuleName(), {
    {1034, L"The rule catalog holds no rules; no rule was added."},
    {1218, L"The rule catalog cannot be found:"},
    {2108, L"The rule catalog has no catalog element: "},
    {2109, L"A category of the rule catalog could not be read: "},
    {2110, L"The name of a rule catalog category could not be read: "},
    {2111, L"The domain of a rule catalog tool could not be read: "},
    {2112, L"A rule catalog tool without a name was skipped: "},
    {2113, L"The macro of a rule catalog tool could not be read: "},
    {2114, L"The parameters of a rule catalog tool could not be read: "},
    {2115, L"The resource of a rule catalog tool could not be read: "},
    {2116, L"The id of a rule catalog tool could not be read: "},
    {2117, L"A rule catalog category without tools was skipped: "},
    {2149, L"Pipe Rule Set"},
    {2150, L"Network Rule"},
    {2151, L"Structure Rule Set"},
    {2206, L"Rule catalog"},
    {2244, L"The rule macro stopped with an error: "},
    {2245, L"The rule script could not be run: "},
    {2275, L"VBA cannot be used; the rule macro was not run: "},
});

}  // namespace
