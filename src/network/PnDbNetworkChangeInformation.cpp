// PnDbNetworkChangeInformation.cpp — registration of PnDbNetworkChangeInformation and its list tests.
#include "network/PnDbNetworkChangeInformation.h"

// Registers the network change record and tests lists of mixed change records against a flag mask,
// using the class cast to tell network records from others.
PN_DEFINE_IMP_CLASS(PnDbNetworkChangeInformation, PnDbChangeInformation)

bool PnDbNetworkChangeInformation::anyHasFlags(const std::vector<const PnDbChangeInformation*>* list,
                                               std::uint32_t mask) {
  if (list == nullptr) return false;
  for (const PnDbChangeInformation* entry : *list)
    if (const auto* change = cast(entry); change && (change->flags() & mask) != 0) return true;
  return false;
}

bool PnDbNetworkChangeInformation::allWithinFlags(const std::vector<const PnDbChangeInformation*>* list,
                                                  std::uint32_t mask) {
  // Without the empty test the loop would find nothing to object to and return true.
  if (list == nullptr || list->empty()) return false;
  for (const PnDbChangeInformation* entry : *list) {
    const auto* change = cast(entry);
    // With mask 0x3, flags 0x1 pass, 0x5 fail because of bit 0x4, and 0 fails for sharing no bit.
    if (change == nullptr || (change->flags() & mask) == 0 || (change->flags() & ~mask) != 0) return false;
  }
  return true;
}
