// PnDbDispRepInterferenceCheck.cpp — interference checks draw nothing: the record keeps the check.
#include "interference/PnDbDispRepInterferenceCheck.h"

#include "display/PnDispRepFiling.h"
#include "ev/EvStreamOxad.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnDispRepTDataInterferenceCheck.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"

// Goes through the draw steps for an interference check without putting anything on the stream.
// prepareDraw stores the check in the record made by createData, and draw then answers false.
PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceCheck, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_CHECK", PnProxy::kObject, 25, 2046, -1)
PN_DEFINE_DISP_REP_FILING(PnDbDispRepInterferenceCheck)

std::unique_ptr<EvDispRepTData> PnDbDispRepInterferenceCheck::createData() const {
  return std::make_unique<PnDispRepTDataInterferenceCheck>();
}

int PnDbDispRepInterferenceCheck::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataInterferenceCheck::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  // Stored before it is tested, so a foreign entity leaves null in the record rather than the
  // check of an earlier call.
  record->entity = PnDbInterferenceCheck::cast(stream.entity());
  return record->entity != nullptr ? kPrepareDraw : kPrepareNothing;
}

bool PnDbDispRepInterferenceCheck::draw(EvStreamOxad&, EvDispRepTData&) { return false; }
