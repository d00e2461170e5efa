// PnResourceStringsRules.cpp — texts of design rules, rule sets and the rule catalog.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_ruleStrings(getResourceModuleName(), {
    {1034, L"The rule catalog holds no rules; no rule was added."},
    {1218, L"The rule catalog cannot be found:"},
    {2149, L"Pipe Rule Set"},
    {2150, L"Network Rule"},
    {2151, L"Structure Rule Set"},
    {2206, L"Rule catalog"},
    {2244, L"The rule macro stopped with an error: "},
    {2245, L"The rule script could not be run: "},
    {2275, L"VBA cannot be used; the rule macro was not run: "},
});

}  // namespace
