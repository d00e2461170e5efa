// PnRuleConstants.h — the fixed identifiers of design rules.
#pragma once

// Constant-initialized, so any static initializer of the module may read them.
namespace PnRuleText {

// The rule catalog's item ids of the standard rules a new rule set receives, in order:
// pipes cover and slope, then length check; structures sump depth, then structure drop.
inline constexpr wchar_t kPipeFirstStandardRuleId[] = L"{F0686131-E8C4-4fef-BAA8-A901A4A64AC3}";
inline constexpr wchar_t kPipeSecondStandardRuleId[] = L"{1BA6FD51-9067-4e31-84F3-D1B5FC16A986}";
inline constexpr wchar_t kStructureFirstStandardRuleId[] = L"{5D085DF1-E4D7-4a35-B592-B82578A9493F}";
inline constexpr wchar_t kStructureSecondStandardRuleId[] = L"{3B90A620-6084-4177-9A09-5B28F4909C35}";

}  // namespace PnRuleText
