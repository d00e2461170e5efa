// The framework's evaluation of values measured at an anchor: the context the bin sees and the cached real.
#include <gtest/gtest.h>

#include <memory>

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnFixedRealValue.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"

namespace {

// Answers every get with a value object (or not at all) and keeps the context it saw.
class RecordingBin : public IPnAttributeBin {
public:
  explicit RecordingBin(int answer) : m_answer(answer) {}
  int getAttribute(PnAttribute& attribute, void* context) const override {
    seen = static_cast<const PnFeatureAnchorContext*>(context);
    if (seen != nullptr) seenFlags = seen->flags, seenDefinition = seen->definition;
    if (m_answer != 0) attribute.setValueObject(std::make_shared<pntest::FixedRealValue>(7.25));
    return m_answer;
  }
  int setAttribute(const PnAttribute&, void*) override { return 0; }
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t) const override { return nullptr; }
  void doAttributeAction(int) override {}
  void listAttributeIds(std::vector<std::uint32_t>&) const override {}
  void listTemplateFields(const PnvNameTemplateContext&, std::vector<std::uint32_t>&) const override {}

  mutable const PnFeatureAnchorContext* seen = nullptr;
  mutable std::uint32_t seenFlags = 0;
  mutable const PnFeatureAnchorDefinition* seenDefinition = nullptr;

private:
  int m_answer;
};

TEST(PnFeatureAnchorContext, TheBinIsAskedWithTheAnchoredModeWordAndTheDefinition) {
  PnFeatureAnchorDefinition definition;
  definition.setKind(0x10000);
  PnFeatureAnchorContext context;
  context.definition = &definition;
  for (const int answer : {1, 0}) {
    RecordingBin bin(answer);
    PnAttribute value(0x2005D1F0);
    *value.realCacheSlot() = -1.0;
    EXPECT_EQ(context.evaluate(bin, value), answer);
    EXPECT_EQ(bin.seen, &context) << answer;
    EXPECT_EQ(bin.seenFlags, 2304u) << answer;
    EXPECT_EQ(bin.seenDefinition, &definition) << answer;
    // The real of an answered value is computed into its cache; no answer, no change.
    EXPECT_EQ(*value.realCacheSlot(), answer != 0 ? 7.25 : -1.0) << answer;
  }
}

}  // namespace
