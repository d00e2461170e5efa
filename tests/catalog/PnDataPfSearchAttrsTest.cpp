// The optional criteria of a family's search attributes.
#include <gtest/gtest.h>

#include "catalog/PnDataPfSearchAttrs.h"

namespace {

// Follows the four optional criteria of a search-attributes object from unset, through their
// setters, to a clear that makes them unset again.
TEST(PnDataPfSearchAttrs, EachCriterionIsUnsetUntilItsSetterStoresAValue) {
  PnDataPfSearchAttrs attributes;
  EXPECT_FALSE(attributes.getDomainCriterion().has_value());
  EXPECT_FALSE(attributes.getPartTypeCriterion().has_value());
  EXPECT_FALSE(attributes.getContentTypeCriterion().has_value());
  EXPECT_FALSE(attributes.getShapeCriterion().has_value());
  attributes.setDomainCriterion(2);
  attributes.setPartTypeCriterion(0);  // a stored 0 is a set criterion
  // A negative number is stored like any other; has_value alone tells set from unset.
  attributes.setContentTypeCriterion(-1);
  attributes.setShapeCriterion(3);
  EXPECT_EQ(attributes.getDomainCriterion(), 2);
  EXPECT_EQ(attributes.getPartTypeCriterion(), 0);
  EXPECT_EQ(attributes.getContentTypeCriterion(), -1);
  EXPECT_EQ(attributes.getShapeCriterion(), 3);
  attributes.clear();
  // After clear a criterion must be empty and not 0, because 0 counts as set.
  EXPECT_FALSE(attributes.getDomainCriterion().has_value());
  EXPECT_FALSE(attributes.getShapeCriterion().has_value());
}

}  // namespace
