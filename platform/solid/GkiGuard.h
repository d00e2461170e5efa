// GkiGuard.h — running a modeler call so that its exceptions become a status, for the solid layer's own sources.
#pragma once
#include <Standard_Failure.hxx>

#include <exception>

// Runs `call`; when the modeler (or the standard library under it) throws, answers
// `failed` instead. Every entry point of the solid layer that reaches the modeler goes
// through this, so no modeler exception leaves the layer.
template <typename Result, typename Call>
Result gkiGuarded(Result failed, Call call) {
  try {
    return call();
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  return failed;
}
