// PnNetworkPartConnection.cpp — accessors and versioned filing of the connection value record.
#include "parts/PnNetworkPartConnection.h"

#include "ox/OxDbDwgFiler.h"

namespace {

// Records of these versions carried two texts that later versions dropped.
bool hasDroppedTexts(std::int16_t version) { return version == 1014 || version == 1015; }

// Texts in file order: text 2, text 3, text 1, text 4, text 5 (indices into texts 1 to 5).
constexpr int kTextFileOrder[] = {1, 2, 0, 3, 4};

// getText returns a reference, so its answer for a number outside 1 to 5 has to be an object that
// outlives the call.
const std::wstring kNoText;

}  // namespace

void PnNetworkPartConnection::reset() {
  m_connectedId.setNull();
  m_connectionIndex = -1;
}

// The copy takes the connected id and index too, so a clone of a connected record is itself
// connected until reset is called on it.
std::unique_ptr<PnPartConnection> PnNetworkPartConnection::clone() const {
  return std::make_unique<PnNetworkPartConnection>(*this);
}

double PnNetworkPartConnection::getValue(int n) const {
  // The range is tested on the signed number, before the cast: -1 turned into size_t would be a
  // huge index.
  return n >= 0 && n < kValueCount ? m_values[static_cast<std::size_t>(n)] : 0.0;
}

void PnNetworkPartConnection::setValue(int n, double value) {
  if (n >= 0 && n < kValueCount) m_values[static_cast<std::size_t>(n)] = value;
}

const std::wstring& PnNetworkPartConnection::getText(int n) const {
  // Texts count from 1 but are stored from 0: text 1 is element 0 and text 5 is element 4.
  return n >= 1 && n <= kTextCount ? m_texts[static_cast<std::size_t>(n) - 1] : kNoText;
}

void PnNetworkPartConnection::setText(int n, std::wstring text) {
  if (n >= 1 && n <= kTextCount) m_texts[static_cast<std::size_t>(n) - 1] = std::move(text);
}

void PnNetworkPartConnection::set(const OxGePoint3d& point, const OxGeVector3d& direction, double value0,
                                  double value2, double value1, double value3, double value4,
                                  const std::wstring& name, const std::wstring& text1, const std::wstring& text2,
                                  const std::wstring& text3, const std::wstring& text4, const std::wstring& text5) {
  m_point = point;
  m_direction = direction;
  // Puts the values back in number order: value2 is the fourth argument but goes to element 2. The
  // connected id and index are not part of this call and stay as they are.
  m_values = {value0, value1, value2, value3, value4};
  m_name = name;
  m_texts = {text1, text2, text3, text4, text5};
}

void PnNetworkPartConnection::setConnection(std::int32_t index, const OxDbObjectId& connectedId) {
  m_connectionIndex = index;
  m_connectedId = connectedId;
}

// The items are read back by position, so this order and the version tests must match vexInFields
// exactly. Version 1012 ends after the index, 1014 adds four values, the name and two empty texts,
// 1020 has the values and name only, and 1027 adds the five texts.
Oxad::ErrorStatus PnNetworkPartConnection::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  filer->writePoint3d(m_point);
  filer->writeVector3d(m_direction);
  filer->writeDouble(m_values[0]);
  filer->writeSoftPointerId(m_connectedId);
  filer->writeInt32(m_connectionIndex);
  if (version >= kValuesAndNameVersion) {
    // Starts at 1 because value 0 is filed above at every version.
    for (int n = 1; n < kValueCount; ++n) filer->writeDouble(m_values[static_cast<std::size_t>(n)]);
    filer->writeString(m_name);
  }
  if (hasDroppedTexts(version)) {
    filer->writeString(kNoText);
    filer->writeString(kNoText);
  }
  if (version >= kTextsVersion)
    for (const int i : kTextFileOrder) filer->writeString(m_texts[static_cast<std::size_t>(i)]);
  return filer->filerStatus();
}

// Reads straight into the members. Fields that the version does not hold keep what they had
// before, so a reused record can still show its earlier name or texts after reading an older
// version.
Oxad::ErrorStatus PnNetworkPartConnection::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  filer->readPoint3d(&m_point);
  filer->readVector3d(&m_direction);
  filer->readDouble(&m_values[0]);
  filer->readSoftPointerId(&m_connectedId);
  filer->readInt32(&m_connectionIndex);
  if (version >= kValuesAndNameVersion) {
    for (int n = 1; n < kValueCount; ++n) filer->readDouble(&m_values[static_cast<std::size_t>(n)]);
    filer->readString(&m_name);
  }
  if (hasDroppedTexts(version)) {
    std::wstring dropped;
    // Both texts must be read although nobody uses them, or the items after them would be taken
    // from the wrong place.
    filer->readString(&dropped);
    filer->readString(&dropped);
  }
  if (version >= kTextsVersion)
    for (const int i : kTextFileOrder) filer->readString(&m_texts[static_cast<std::size_t>(i)]);
  return filer->filerStatus();
}
