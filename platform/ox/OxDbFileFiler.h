// OxDbFileFiler.h — the item filer of drawing files: ids as handles of one database.
#pragma once
#include "ox/OxDbItemFiler.h"

// Filer type 0. Writes an id as its handle (0 for the null id or an id of another
// database); reads a handle back as the id of this database's stub for it, made
// on demand so that records may refer to objects later in the file. Also carries
// a proxy's raw record bytes.
class OxDbFileFiler : public OxDbItemFiler {
  OX_DECLARE_MEMBERS(OxDbFileFiler)
public:
  explicit OxDbFileFiler(OxDbDatabase* db) { setDatabase(db); }
  OxDb::FilerType filerType() const override { return OxDb::kFileFiler; }

  Oxad::ErrorStatus readRawRecordRest(std::vector<std::uint8_t>* bytes) override;
  Oxad::ErrorStatus writeRawRecordBytes(const std::uint8_t* bytes, std::size_t size) override;

protected:
  std::uint64_t idToBits(const OxDbObjectId& id, OxDbItem::Type kind) override;
  OxDbObjectId idFromBits(std::uint64_t bits, OxDbItem::Type kind) override;
};
