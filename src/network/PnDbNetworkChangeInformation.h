// PnDbNetworkChangeInformation.h — what changed in a network.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbChangeInformation.h"

// A change record of a network for the base module's change notifications: a count (at
// first the largest one), a word of change flags and a word of data.
class PnDbNetworkChangeInformation : public PnDbChangeInformation {
  PN_DECLARE_MEMBERS(PnDbNetworkChangeInformation)
public:
  ~PnDbNetworkChangeInformation() override = default;

  std::int32_t count() const { return m_count; }
  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }
  std::uint64_t data() const { return m_data; }
  void setData(std::uint64_t data) { m_data = data; }

  // Whether some record of the list is a network change record sharing a flag with the
  // mask (other records and nulls are passed over); false for a null or empty list.
  static bool anyHasFlags(const std::vector<const PnDbChangeInformation*>* list, std::uint32_t mask);
  // Whether every record of the list is a network change record with a flag of the mask
  // and none outside it; false for a null or empty list.
  static bool allWithinFlags(const std::vector<const PnDbChangeInformation*>* list, std::uint32_t mask);

private:
  std::int32_t m_count = 0x7FFFFFFF;
  std::uint32_t m_flags = 0;
  std::uint64_t m_data = 0;
};
