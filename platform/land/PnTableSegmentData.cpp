// PnTableSegmentData.cpp — filing of schedule table columns.
#include "land/PnTableSegmentData.h"

#include "ox/OxDbDwgFiler.h"

// Files heading, content text and width in a fixed order that reading repeats. The kind byte is
// not written here, and reading stops at the first field that fails.
void PnTableSegmentData::writeFields(OxDbDwgFiler* filer) const {
  filer->writeString(m_heading);
  filer->writeString(m_content);
  filer->writeDouble(m_width);
}

bool PnTableSegmentData::readFields(OxDbDwgFiler* filer) {
  return filer->readString(&m_heading) == Oxad::eOk && filer->readString(&m_content) == Oxad::eOk &&
         filer->readDouble(&m_width) == Oxad::eOk;
}
