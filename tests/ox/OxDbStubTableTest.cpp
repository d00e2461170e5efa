// The stub table: handles near the count and far beyond it, the order stubs are visited in, ids across blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbStubTable.h"

TEST(OxDbStubTable, FindsEveryHandleWhetherCountedUpOrFarBeyondTheCount) {
  OxDbStubTable table;
  std::vector<std::uint64_t> handles;
  for (std::uint64_t h = 1; h <= 3000; ++h) handles.push_back(h);
  // Handles a file may name: far beyond the count, the largest there is, one just past
  // what the array holds now, and one that the array reaches later.
  for (const std::uint64_t h : {std::uint64_t{1} << 40, ~std::uint64_t{0}, std::uint64_t{9000}, std::uint64_t{5000}})
    handles.push_back(h);
  for (std::uint64_t h = 3001; h <= 6000; ++h)
    if (h != 5000) handles.push_back(h);
  std::vector<OxDbStub*> made;
  for (const std::uint64_t h : handles) {
    ASSERT_EQ(table.find(h), nullptr) << h;
    made.push_back(table.add(h, nullptr));
  }
  ASSERT_EQ(table.size(), handles.size());
  for (std::size_t i = 0; i < handles.size(); ++i) {
    ASSERT_EQ(table.find(handles[i]), made[i]) << handles[i];
    EXPECT_EQ(made[i]->handle.value(), handles[i]);
  }
  EXPECT_EQ(table.find(0), nullptr);
  EXPECT_EQ(table.find(7000), nullptr);
  EXPECT_EQ(table.find((std::uint64_t{1} << 40) + 1), nullptr);

  // Stubs are visited in the order they were made, and never move while more are made.
  std::vector<OxDbStub*> visited;
  table.forEach([&](OxDbStub& stub) { visited.push_back(&stub); });
  EXPECT_EQ(visited, made);

  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(1), nullptr);
  EXPECT_EQ(table.find(std::uint64_t{1} << 40), nullptr);
}

TEST(OxDbStubTable, ADrawingOfMoreObjectsThanABlockReopensWithItsHandlesAndRecords) {
  TempFolder tmp;
  std::vector<OxDbHandle> handles;
  {
    OxDbDatabase db;
    OxDbObjectId previous;
    for (int i = 0; i < 2500; ++i) {
      auto* node = new TestNode;
      node->value = i;
      node->hard = previous;
      const OxDbObjectId id = addClosed(db, node);
      handles.push_back(id.handle());
      previous = id;
    }
    ASSERT_EQ(db.saveAs(tmp.file("many.oxd")), Oxad::eOk);
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("many.oxd")), Oxad::eOk);
  OxDbHandle before;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    OxDbObjectId id;
    ASSERT_EQ(db.getOxDbObjectId(id, false, handles[i]), Oxad::eOk) << i;
    TestNode* node = nullptr;
    ASSERT_EQ(oxdbOpenObject(node, id, OxDb::kForRead), Oxad::eOk);
    EXPECT_EQ(node->value, static_cast<int>(i));
    EXPECT_EQ(node->hard.handle(), before);
    node->close();
    before = handles[i];
  }
}
