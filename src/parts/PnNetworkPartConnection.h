// PnNetworkPartConnection.h — the exported connection value record that other modules keep and file.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnPartConnection.h"

class OxDbDwgFiler;

// A fuller connection: where it lies and in which direction, five values and six texts
// whose meaning is its users', the connected object and the connection index. This module
// only stores, copies and files it; its users file it inside their own records at a
// version they give (fields added at 1013 and 1027).
class PnNetworkPartConnection : public PnPartConnection {
public:
  static constexpr int kValueCount = 5;  // values 0 to 4
  static constexpr int kTextCount = 5;   // texts 1 to 5 (the name text besides)
  static constexpr std::int16_t kValuesAndNameVersion = 1013;
  static constexpr std::int16_t kTextsVersion = 1027;

  PnNetworkPartConnection() = default;
  PnNetworkPartConnection(const PnNetworkPartConnection&) = default;
  PnNetworkPartConnection& operator=(const PnNetworkPartConnection&) = default;
  ~PnNetworkPartConnection() override = default;

  // Free while the connected object id is null or names no live object.
  bool isFree() const override { return !m_connectedId.isValid(); }
  OxDbObjectId getConnectedId() const override { return m_connectedId; }
  void setConnectedId(const OxDbObjectId& id) override { m_connectedId = id; }
  // The null id and index -1; the rest stays.
  void reset() override;
  std::unique_ptr<PnPartConnection> clone() const override;
  OxGePoint3d getPoint() const override { return m_point; }

  void setPoint(const OxGePoint3d& point) { m_point = point; }
  const OxGeVector3d& getDirection() const { return m_direction; }
  void setDirection(const OxGeVector3d& direction) { m_direction = direction; }
  const std::wstring& getName() const { return m_name; }
  void setName(std::wstring name) { m_name = std::move(name); }
  // Value n, 0 to 4 (0 outside); setting outside the range does nothing.
  double getValue(int n) const;
  void setValue(int n, double value);
  // Text n, 1 to 5 (empty outside); setting outside the range does nothing.
  const std::wstring& getText(int n) const;
  void setText(int n, std::wstring text);
  std::int32_t getConnectionIndex() const { return m_connectionIndex; }
  void setConnectionIndex(std::int32_t index) { m_connectionIndex = index; }

  // Point, direction, the five values and the six texts in one call. The values come in
  // the order value 0, value 2, value 1, value 3, value 4.
  void set(const OxGePoint3d& point, const OxGeVector3d& direction, double value0, double value2, double value1,
           double value3, double value4, const std::wstring& name, const std::wstring& text1,
           const std::wstring& text2, const std::wstring& text3, const std::wstring& text4,
           const std::wstring& text5);
  // Connection index and connected object together.
  void setConnection(std::int32_t index, const OxDbObjectId& connectedId);

  // Filing at the caller's version (signed 16-bit comparisons); the answer is the filer's
  // status. Records of 1014 and 1015 carry two texts more, which reading drops; writing
  // at those versions puts two empty ones there so that the record reads back.
  virtual Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version);
  virtual Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const;

private:
  OxGePoint3d m_point;
  OxGeVector3d m_direction;
  std::wstring m_name;
  std::array<double, kValueCount> m_values{};
  std::array<std::wstring, kTextCount> m_texts;
  OxDbSoftPointerId m_connectedId;
  std::int32_t m_connectionIndex = -1;
};
