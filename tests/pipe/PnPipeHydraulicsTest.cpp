// The pipe's hydraulic record: fields at fixed offsets, single-value setters and the network's update flag, the whole record, the drawing's return period.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "PnPipeTestSupport.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnAttribute.h"
#include "siblings/PnStormSewerSettings.h"

namespace {

using Imp = PnImpPipe;

// The little-endian bytes of a double, as the record holds them.
std::array<std::uint8_t, 8> littleEndian(double value) {
  // Shifting the 64-bit pattern gives the same order on any host: byte i is bits 8i to 8i+7. For
  // 12.5, which is 0x4029000000000000, bytes 0 to 5 are zero, byte 6 is 0x29 and byte 7 is 0x40.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::array<std::uint8_t, 8> bytes{};
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

// Compares bytes, not numbers, so 0.0 and -0.0 count as different. The eight bytes from the offset
// on must lie inside the record, since nothing here checks the range.
bool holdsAt(const PnFiPipeHydraulics& record, std::size_t offset, double value) {
  const auto expected = littleEndian(value);
  return std::equal(expected.begin(), expected.end(), record.bytes().begin() + static_cast<std::ptrdiff_t>(offset));
}

class PipeHydraulicsTest : public pntest::PipeDrawing {
protected:
  // The pipe is put into a network because its value setters report a change through that
  // network's update flag.
  void SetUp() override {
    network = addNetwork();
    pipeId = addPipeOfNetwork(network);
  }

  OxDbObjectId network;
  OxDbObjectId pipeId;
};

// Each single value: its offset, its getter and setter.
struct Field {
  const char* name;
  std::size_t offset;
  double (*get)(Imp&);
  Oxad::ErrorStatus (*set)(Imp&, double);
  // No legacy index from 0 to 5 equals -1, so a field without a mirror expects all six legacy
  // values to stay as they were.
  int mirror;  // index of the legacy value, or -1
};

// The grade-line rows give their offsets as plain numbers, so a shift in the record's layout fails
// here even if the constants move with it. The first two rows use the record's own constants and
// only prove that the accessors agree with them. The lambdas capture nothing, which lets them
// convert to the plain function pointers of Field.
const Field kFields[] = {
    {"flow rate", PnFiPipeHydraulics::kFlowRate, [](Imp& p) { return p.getFlowRate(); },
     [](Imp& p, double v) { return p.setFlowRate(v); }, -1},
    {"junction loss", PnFiPipeHydraulics::kJunctionLossCoefficient, [](Imp& p) { return p.getJunctionLossCoefficient(); },
     [](Imp& p, double v) { return p.setJunctionLossCoefficient(v); }, -1},
    {"HGL down", 112, [](Imp& p) { return p.getHglDown(); }, [](Imp& p, double v) { return p.setHglDown(v); },
     Imp::kLegacyHglDown},
    {"HGL up", 120, [](Imp& p) { return p.getHglUp(); }, [](Imp& p, double v) { return p.setHglUp(v); },
     Imp::kLegacyHglUp},
    {"EGL down", 136, [](Imp& p) { return p.getEglDown(); }, [](Imp& p, double v) { return p.setEglDown(v); },
     Imp::kLegacyEglDown},
    {"EGL up", 144, [](Imp& p) { return p.getEglUp(); }, [](Imp& p, double v) { return p.setEglUp(v); },
     Imp::kLegacyEglUp},
};

}  // namespace

TEST_F(PipeHydraulicsTest, EachValueIsTheLittleEndianDoubleAtItsOffset) {
  for (const Field& field : kFields) {
    SCOPED_TRACE(field.name);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    // Bytes placed at the offset are what the getter reads.
    PnFiPipeHydraulics record;
    // Only eight bytes of an otherwise fresh record change, so a getter that reads from another
    // offset cannot return 12.5.
    std::array<std::uint8_t, PnFiPipeHydraulics::kSize> bytes = record.bytes();
    const auto encoded = littleEndian(12.5);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));
    ASSERT_TRUE(record.setBytes(bytes.data(), bytes.size()));
    ASSERT_EQ(pipe->setHydraulicRecord(record), Oxad::eOk);
    EXPECT_EQ(field.get(*imp(pipe)), 12.5);
    // What the setter stores lies there too.
    ASSERT_EQ(field.set(*imp(pipe), -7.25), Oxad::eOk);
    PnFiPipeHydraulics out;
    ASSERT_EQ(pipe->getHydraulicRecord(out), Oxad::eOk);
    EXPECT_TRUE(holdsAt(out, field.offset, -7.25));
  }
}

TEST_F(PipeHydraulicsTest, ANewValueRaisesTheNetworkFlagAndTheSameValueOnlyItsLegacyMirror) {
  for (const Field& field : kFields) {
    SCOPED_TRACE(field.name);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    // The pass before ended with a real change that raised the flag, so it has to be lowered again
    // for each field.
    setNetworkFlag(network, false);
    Imp& p = *imp(pipe);
    // The value must be read before the legacy values are filled with -1. Reading a grade line
    // writes its mirror, so a later read would do what the setter is meant to be seen doing.
    const double current = field.get(p);
    p.setLegacyHydraulicValues({-1, -1, -1, -1, -1, -1});
    PnFiPipeHydraulics before;
    p.getHydraulicRecord(before);
    ASSERT_EQ(field.set(p, current), Oxad::eOk);
    EXPECT_FALSE(networkFlag(network));
    PnFiPipeHydraulics after;
    p.getHydraulicRecord(after);
    EXPECT_EQ(after, before);
    // For "HGL up" on this new pipe the current value is 0, so the slot kLegacyHglUp becomes 0 and
    // the other five stay -1.
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_EQ(p.getLegacyHydraulicValues()[i], static_cast<int>(i) == field.mirror ? current : -1.0);
    ASSERT_EQ(field.set(p, current + 1), Oxad::eOk);
    EXPECT_TRUE(networkFlag(network));
    EXPECT_EQ(field.get(p), current + 1);
  }
}

TEST_F(PipeHydraulicsTest, ARecordBackToZerosTakesValuesAgainAndACopyKeepsIt) {
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  Imp& p = *imp(pipe);
  // A pipe holds its record only once a value is set: zeros before, and again after a
  // record of zeros replaced one with values.
  PnFiPipeHydraulics zeros;
  PnFiPipeHydraulics out;
  p.getHydraulicRecord(out);
  EXPECT_EQ(out, zeros);
  ASSERT_EQ(p.setFlowRate(2.5), Oxad::eOk);
  // Replaces the record holding 2.5 with zeros, so the next setter starts again from a pipe
  // without stored values.
  ASSERT_EQ(pipe->setHydraulicRecord(zeros), Oxad::eOk);
  EXPECT_EQ(p.getFlowRate(), 0.0);
  ASSERT_EQ(p.setJunctionLossCoefficient(0.5), Oxad::eOk);
  EXPECT_EQ(p.getJunctionLossCoefficient(), 0.5);
  // The copy stands on its own, outside the drawing. Comparing whole records shows that all bytes
  // came across, not just the coefficient.
  Imp copy;
  ASSERT_EQ(copy.copyFrom(&p), Oxad::eOk);
  PnFiPipeHydraulics copied;
  copy.getHydraulicRecord(copied);
  p.getHydraulicRecord(out);
  EXPECT_EQ(copied, out);
  EXPECT_EQ(copy.getJunctionLossCoefficient(), 0.5);
  // A negative zero is no zero byte: a record holding one is kept as it was given.
  PnFiPipeHydraulics negativeZero;
  // -0.0 equals 0.0 as a number, but its last byte is 0x80. The record must therefore be judged
  // empty and compared by its bytes, or this one would pass for zeros.
  negativeZero.setDouble(PnFiPipeHydraulics::kEglUp, -0.0);
  ASSERT_EQ(pipe->setHydraulicRecord(negativeZero), Oxad::eOk);
  p.getHydraulicRecord(out);
  EXPECT_EQ(out, negativeZero);
  EXPECT_NE(out, zeros);
}

TEST_F(PipeHydraulicsTest, ReadingAGradeLineOverwritesItsLegacyMirror) {
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  Imp& p = *imp(pipe);
  ASSERT_EQ(p.setEglDown(3.5), Oxad::eOk);
  // Fills all six slots with 9, so that the 3.5 found afterwards can only come from the getter.
  p.setLegacyHydraulicValues({9, 9, 9, 9, 9, 9});
  EXPECT_EQ(p.getEglDown(), 3.5);
  EXPECT_EQ(p.getLegacyHydraulicValues()[Imp::kLegacyEglDown], 3.5);
  // The flow rate's getter touches no legacy value.
  p.getFlowRate();
  EXPECT_EQ(p.getLegacyHydraulicValues()[0], 9.0);
}

TEST_F(PipeHydraulicsTest, ReplacingTheRecordClearsTheFlagAndWritesTheManningCoefficientToThePartData) {
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  // Raises the flag first, so that its clearing by the whole record can be seen. Single setters
  // raise it, a full replacement lowers it.
  ASSERT_EQ(imp(pipe)->setFlowRate(0.75), Oxad::eOk);
  EXPECT_TRUE(networkFlag(network));
  PnFiPipeHydraulics record;
  record.setDouble(PnFiPipeHydraulics::kManningCoefficient, 0.013);
  record.setDouble(PnFiPipeHydraulics::kFlowRate, 1.25);
  ASSERT_EQ(pipe->setHydraulicRecord(record), Oxad::eOk);
  EXPECT_FALSE(networkFlag(network));
  EXPECT_EQ(imp(pipe)->getFlowRate(), 1.25);
  constexpr std::uint32_t kManningAttribute = 0x02280196;
  PnAttribute manning(kManningAttribute);
  ASSERT_EQ(pipe->getAttribute(manning, nullptr), 1);
  EXPECT_DOUBLE_EQ(manning.realValue(), 0.013);
  // The same coefficient is read by a second route, straight from the part data, where it must
  // arrive without any conversion.
  const PnDataField* field = pipe->getPartDataFieldValue(406, 0);
  ASSERT_NE(field, nullptr);
  EXPECT_DOUBLE_EQ(field->getDoubleValue(), 0.013);
}

TEST_F(PipeHydraulicsTest, ThePipeNeedsWriteAccessToTakeANewRecord) {
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  ASSERT_TRUE(pipe);
  PnFiPipeHydraulics record;
  record.setDouble(PnFiPipeHydraulics::kFlowRate, 9);
  // The refusal must also leave the record alone: the flow rate below still reads 0, not 9.
  EXPECT_EQ(pipe->setHydraulicRecord(record), Oxad::eNotOpenForWrite);
  PnFiPipeHydraulics out;
  ASSERT_EQ(pipe->getHydraulicRecord(out), Oxad::eOk);
  EXPECT_EQ(out.getDouble(PnFiPipeHydraulics::kFlowRate), 0.0);
}

TEST_F(PipeHydraulicsTest, TwoPipesOfADrawingShareItsReturnPeriod) {
  const OxDbObjectId other = addPipeOfNetwork(network);
  // Gives -1 if the pipe does not open, which differs from the 0 of a pipe that has no period. The
  // handle ends with the call, so the pipe can be opened for write afterwards.
  const auto periodOf = [](const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    return pipe ? imp(pipe)->getReturnPeriod() : -1;
  };
  // The settings' initial period, from the catalog definition made on first request.
  EXPECT_EQ(periodOf(pipeId), 2);
  // With false the definition is only looked up, not made. It is there because the read above
  // created it, even though the pipe was open only for reading.
  EXPECT_FALSE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull());
  setNetworkFlag(network, false);
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(imp(pipe)->setReturnPeriod(25), Oxad::eOk);
  }
  EXPECT_TRUE(networkFlag(network));
  EXPECT_EQ(periodOf(pipeId), 25);
  // The second pipe was never written to. It reads 25 because the period belongs to the drawing's
  // settings and not to a pipe.
  EXPECT_EQ(periodOf(other), 25);
  // The same period again changes nothing, not the flag either.
  setNetworkFlag(network, false);
  {
    PnOpenedObject<PnDbPipe> pipe(other, OxDb::kForWrite);
    ASSERT_EQ(imp(pipe)->setReturnPeriod(25), Oxad::eOk);
  }
  EXPECT_FALSE(networkFlag(network));
  // A catalog definition open for write elsewhere is written all the same.
  {
    // This handle stays open across the setter call, and the result is read only after both
    // handles are gone.
    PnOpenedObject<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(&db, false),
                                                    OxDb::kForWrite);
    ASSERT_TRUE(definition);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(imp(pipe)->setReturnPeriod(10), Oxad::eOk);
  }
  EXPECT_EQ(periodOf(other), 10);
}

TEST_F(PipeHydraulicsTest, APipeOutsideANetworkHasNoReturnPeriodAndMakesNoCatalogDefinition) {
  const OxDbObjectId loose = addPipe();
  PnOpenedObject<PnDbPipe> pipe(loose, OxDb::kForWrite);
  ASSERT_TRUE(pipe);
  // Without a network the getter answers 0 and the setter refuses. Neither may create the
  // definition, as a read through a pipe in a network would.
  EXPECT_EQ(imp(pipe)->getReturnPeriod(), 0);
  EXPECT_EQ(imp(pipe)->setReturnPeriod(5), Oxad::eInvalidInput);
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull());
}

TEST_F(PipeHydraulicsTest, AFailedWriteOfTheSettingsIsReportedAndRaisesNoFlag) {
  // The slot table is shared by the whole process, so a copy is kept to put back.
  const PnPipeSlots saved = pnPipeSlots();
  pnPipeSlots().setFileInterpreterSettings = [](OxDbObject*, const PnStormSewerSettings&) {
    return Oxad::eNotApplicable;
  };
  setNetworkFlag(network, false);
  Oxad::ErrorStatus status = Oxad::eOk;
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    status = imp(pipe)->setReturnPeriod(50);
  }
  // Restored before the checks, so the reads that follow go through the real slots again.
  pnPipeSlots() = saved;
  EXPECT_EQ(status, Oxad::eNotApplicable);
  EXPECT_FALSE(networkFlag(network));
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  // The period is still the initial 2, so the refused 50 was not kept anywhere the getter looks.
  EXPECT_EQ(imp(pipe)->getReturnPeriod(), 2);
  // Without the parts-list slots there is no period to be had.
  pnPipeSlots() = PnPipeSlots();
  EXPECT_EQ(imp(pipe)->getReturnPeriod(), 0);
  // Later tests in the same process would otherwise run with an empty table.
  pnPipeSlots() = saved;
}
