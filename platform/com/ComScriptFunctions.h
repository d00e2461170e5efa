// ComScriptFunctions.h — the built-in functions an expression may call.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "com/ComScriptError.h"
#include "com/ComVariant.h"

enum class ComScriptFunction : std::uint8_t {
  eAbs, eSgn, eInt, eFix, eRound, eSqr, eExp, eLog, eSin, eCos, eTan, eAtn,
  eCDbl, eCInt, eCLng, eCBool, eCStr,
  eLen, eLeft, eRight, eMid, eUCase, eLCase, eTrim,
};

// The closed set of pure functions the evaluator offers: arithmetic, type
// conversion and text. Nothing here reaches objects, files, processes or the
// environment, and a name outside the set is an unknown function.
class ComScriptFunctions {
public:
  struct Signature {
    ComScriptFunction id;
    std::uint8_t minArguments;
    std::uint8_t maxArguments;
  };

  // The function of that name, given in lower case; null when there is none.
  static const Signature* find(std::wstring_view lowerCaseName);

  // Calls a function with an argument count its signature accepts.
  static ComScriptError call(ComScriptFunction id, std::span<const ComVariant> arguments,
                             ComVariant& out);
};
