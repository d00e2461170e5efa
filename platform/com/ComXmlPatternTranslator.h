// ComXmlPatternTranslator.h — turns node-selection patterns of the catalog into XPath 1.0.
#pragma once
#include <string>
#include <string_view>

// The one place where the catalog's selection patterns (the older pattern language of
// XML documents) become XPath 1.0 for pugixml. What a pattern may hold:
//   paths        "/", "//", "./", ".//", "..", names (a prefix such as "xlink:href" is part
//                of the name: no namespace processing), "*", "@name", "@*"
//   predicates   "[...]" with "=", "!=", "<", "<=", ">", ">=", "|", parentheses;
//                "[n]" counts from 0 (the first match is "[0]")
//   operators    "$and$", "$or$" (also "and", "or"), "$not$" (negates the comparison or
//                path after it, up to the next "$and$"/"$or$" or closing bracket),
//                "$eq$", "$ne$", "$lt$", "$le$", "$gt$", "$ge$"
//   methods      "text()", "node()", "comment()", "pi()", "textnode()", "cdata()",
//                "end()" (the last match), "index()" (position from 0), "nodeName()"
//   literals     '...' or "..." written in the pattern itself (fixed texts only)
//   values       {name}: the value bound to name in ComXmlPatternVars, never pattern text
// Anything else (case-insensitive operators, "$all$", "$any$", axes, XPath functions)
// is refused with an error text rather than guessed at.
class ComXmlPatternTranslator {
public:
  struct Translation {
    bool ok = false;
    std::string xpath;   // UTF-8, for pugixml
    std::wstring error;  // why the pattern was refused
  };

  static Translation translate(std::wstring_view pattern);
  // As translate, remembering results: the catalog repeats a small set of patterns.
  static Translation cached(const std::wstring& pattern);
};
