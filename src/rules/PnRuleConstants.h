// PnRuleConstants.h — the fixed identifiers of design rules.
#pragma once

// Constant-initialized, so any static initializer of the module may read them.
namespace PnRuleText {

inline constexpr wchar_t kPipeRuleSetClassId[] = L"{F0686131-E8C4-4fef-BAA8-A901A4A64AC3}";
inline constexpr wchar_t kStructureRuleSetClassId[] = L"{1BA6FD51-9067-4e31-84F3-D1B5FC16A986}";

}  // namespace PnRuleText
