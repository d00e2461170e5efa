// PnLandFilingTestSupport.h — a drawing written to bytes and read back, for the land objects' filing tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbObjectId.h"

namespace pntest {

// Writes the drawing as a file's bytes, reads them into `reread` and answers the id there
// of the object with the handle of `id` (null when the read fails).
inline OxDbObjectId rereadObject(OxDbDatabase& db, const OxDbObjectId& id, OxDbDatabase& reread) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(OxDbDwgFile::encode(db, bytes), Oxad::eOk);
  EXPECT_EQ(OxDbDwgFile::decode(reread, bytes.data(), bytes.size()), Oxad::eOk);
  OxDbObjectId readId;
  EXPECT_EQ(reread.getOxDbObjectId(readId, false, id.handle()), Oxad::eOk);
  return readId;
}

}  // namespace pntest
