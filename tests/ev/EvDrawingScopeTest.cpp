// The framework's scope over a drawing: offered for a drawing only, nested per drawing.
#include <gtest/gtest.h>

#include "ev/EvDrawingScope.h"
#include "ox/OxDbDatabase.h"

TEST(EvDrawingScope, ScopesOfADrawingNestAndANullDrawingGetsNone) {
  OxDbDatabase db;
  OxDbDatabase other;
  {
    const EvDrawingScope outer(&db);
    EXPECT_TRUE(outer.isOpen());
    {
      const EvDrawingScope inner(&db);
      EXPECT_EQ(EvDrawingScope::depth(&db), 2);
      EXPECT_EQ(EvDrawingScope::depth(&other), 0);
    }
    EXPECT_EQ(EvDrawingScope::depth(&db), 1);
  }
  EXPECT_EQ(EvDrawingScope::depth(&db), 0);
  const EvDrawingScope none(nullptr);
  EXPECT_FALSE(none.isOpen());
  EXPECT_EQ(EvDrawingScope::depth(nullptr), 0);
}
