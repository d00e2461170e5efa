// PnStyleTestSupport.h — a working drawing for style tests, records written and read back, option reads.
#pragma once
#include <gtest/gtest.h>

#include "ev/EvOpenScope.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbMemoryFiler.h"
#include "pnv/PnAttribute.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {

inline constexpr int kPlan = PnDbStyle::kPlanView;
inline constexpr int kModel = PnDbStyle::kModelView;
inline constexpr int kProfile = PnDbStyle::kProfileView;
inline constexpr int kSection = PnDbStyle::kSectionView;

// A drawing that is the working one while the test runs.
class StyleDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override { oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking); }

  OxDbDatabase db;

private:
  OxDbDatabase* m_savedWorking = nullptr;
};

// The style's record as a save to `version` writes it, read back into the same object as a
// record of `version`: what a drawing of that version gives the reader.
inline Oxad::ErrorStatus roundTrip(OxDbObject& style, std::int16_t writeVersion, std::int16_t readVersion) {
  OxDbMemoryFiler filer;
  filer.setObjectVersion(writeVersion);
  if (const Oxad::ErrorStatus es = style.dwgOutFields(&filer); es != Oxad::eOk) return es;
  filer.reset();
  filer.setObjectVersion(readVersion);
  return style.dwgInFields(&filer);
}

inline std::int32_t intOf(const IPnAttributeBin& bin, std::uint32_t id, std::int32_t fallback = -99) {
  std::int32_t value = fallback;
  PnStyleOptionTable::readInt(bin, id, value);
  return value;
}

inline double realOf(const IPnAttributeBin& bin, std::uint32_t id, double fallback = -99.0) {
  double value = fallback;
  PnStyleOptionTable::readReal(bin, id, value);
  return value;
}

}  // namespace pntest
