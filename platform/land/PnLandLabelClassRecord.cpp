// PnLandLabelClassRecord.cpp — the label classes each application registered.
#include "land/PnLandLabelClassRecord.h"

#include <map>

namespace {

using Records = std::vector<std::unique_ptr<PnLandLabelClassRecord>>;

// Keeps each application's label class records in a map keyed by the application's address. The
// map owns the records, so forget destroys them and ends any reference obtained from recordsOf.
std::map<const EvAppKmx*, Records>& lists() {
  static auto* byApplication = new std::map<const EvAppKmx*, Records>;  // applications may outlive statics
  return *byApplication;
}

}  // namespace

void PnLandLabelClassRecord::add(const EvAppKmx* app, std::unique_ptr<PnLandLabelClassRecord> record) {
  lists()[app].push_back(std::move(record));
}

const std::vector<std::unique_ptr<PnLandLabelClassRecord>>& PnLandLabelClassRecord::recordsOf(const EvAppKmx* app) {
  // Lets an unknown application get a valid empty list without an entry being made for it.
  static const Records kNone;
  const auto found = lists().find(app);
  return found == lists().end() ? kNone : found->second;
}

void PnLandLabelClassRecord::forget(const EvAppKmx* app) { lists().erase(app); }
