// PnImpPipeAudit.cpp — a pipe's audit of its profile and the slope setters that hold one end.
#include "ev/EvStatusMessages.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"
#include "pipe/PnImpPipe.h"

// Adds a check of the pipe's profile to the base part's audit, and sets a slope by moving the
// elevation of one end. A failed check is printed and counted as one error; the flag given to
// validateProfile also decides between the fixed and unfixed status.
Oxad::ErrorStatus PnImpPipe::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpNetworkPart::audit(info);
  if (info == nullptr) return base;
  bool repair = info->fixErrors();
  if (validateProfile(repair) == Oxad::eOk) return base;
  const OxDbObject* object = owner();
  const std::wstring className = object != nullptr && object->isA() != nullptr ? object->isA()->name() : L"";
  info->printError(object, className, evStatusMessageText(Oxad::eInvalidProfile), L"");
  info->errorsFound(1);
  if (!repair) return Oxad::eLeftErrorsUnfixed;
  info->errorsFixed(1);
  return Oxad::eFixedAllErrors;
}

bool PnImpPipe::setSlopeHoldStart(const double* slope) {
  double length = 0.0;
  getPlanLength(length);
  // Slope is rise over plan length: a start at z 10 with slope -0.02 over 50 puts the end at 9.
  setEndElevation(getStartPoint().z + *slope * length);
  return true;
}

bool PnImpPipe::setSlopeHoldEnd(const double* slope) {
  double length = 0.0;
  getPlanLength(length);
  setStartElevation(getEndPoint().z + *slope * length);
  return true;
}
