// PnUserParamVec.h — the entries of a multi-valued attribute: one per connected pipe, tied part or part-data index.
#pragma once
#include <cstdint>
#include <vector>

// One entry: the list attribute asked for and the 1-based index its value describes
// (a connection slot, a constraint record after the slots, or a part-data index).
struct PnUserParam {
  std::int64_t attributeId = 0;
  std::int64_t value = 0;
  std::int32_t index = 0;
  std::int64_t first = 0;
  std::int64_t second = 0;
  bool flagA = true;
  bool flagB = true;
};

// The list the structure hands out per call; the caller owns it.
class PnUserParamVec {
public:
  virtual ~PnUserParamVec() = default;
  std::vector<PnUserParam>& params() { return m_params; }
  const std::vector<PnUserParam>& params() const { return m_params; }
  void append(std::uint32_t attributeId, std::int32_t index) {
    PnUserParam param;
    param.attributeId = attributeId;
    param.index = index;
    m_params.push_back(param);
  }
  std::size_t size() const { return m_params.size(); }

private:
  std::vector<PnUserParam> m_params;
};
