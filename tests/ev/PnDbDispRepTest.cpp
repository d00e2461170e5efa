// Display representations: a draw that runs out of memory answers "not drawn".
#include <gtest/gtest.h>

#include <new>

#include "ev/EvStreamOxad.h"
#include "ev/PnDbDispRep.h"
#include "ox/OxGiDisplayList.h"

namespace {

// A representation whose draw needs more memory than there is, or draws one line.
class TestRep : public PnDbDispRep {
public:
  explicit TestRep(bool exhausts) : m_exhausts(exhausts) {}
  std::unique_ptr<EvDispRepTData> createData() const override { return std::make_unique<EvDispRepTData>(); }
  bool draw(EvStreamOxad& stream, EvDispRepTData&) override {
    if (m_exhausts) throw std::bad_alloc();
    return stream.line(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0));
  }
  int finishDraw(EvStreamOxad&, EvDispRepTData&) override {
    ++finished;
    return 0;
  }
  int finished = 0;

private:
  bool m_exhausts;
};

}  // namespace

TEST(PnDbDispRep, ADrawThatRunsOutOfMemoryAnswersNotDrawnInsteadOfThrowing) {
  OxGiDisplayList list;
  EvStreamOxad stream;
  stream.setDisplayList(&list);
  TestRep exhausting(true);
  bool drawn = true;
  EXPECT_NO_THROW(drawn = exhausting.drawEntity(stream));
  EXPECT_FALSE(drawn);
  TestRep drawing(false);
  EXPECT_TRUE(drawing.drawEntity(stream));
  EXPECT_EQ(drawing.finished, 1);
  EXPECT_EQ(list.size(), 1u);
}
