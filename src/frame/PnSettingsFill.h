// PnSettingsFill.h — fills what a settings object lacks, value by value.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxCmColor.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"

class OxDbObject;

// Writes into a node's bin only what it lacks: a value the node holds is never changed,
// whatever it is.
class PnSettingsFill {
public:
  explicit PnSettingsFill(OxDbObject* node) : m_bin(IPnAttributeBin::of(node)) {}
  bool valid() const { return m_bin != nullptr; }

  // A name template of an object's settings: the module's text, then the object's
  // network-name field when asked for, then its counter field, each as " - (" field ")",
  // in the form the framework stores.
  static std::wstring nameTemplate(const OxDbObject* object, int text, bool withNetworkName);

  bool read(PnAttribute& value) const { return m_bin->getAttribute(value, nullptr) != 0; }
  bool holds(std::uint32_t id) const {
    PnAttribute value(id);
    return read(value);
  }
  void store(const PnAttribute& value) { m_bin->setAttribute(value, nullptr); }

  void boolean(std::uint32_t id, bool v) {
    fill(id, [v](PnAttribute& a) { a.setBoolValue(v); });
  }
  void integer(std::uint32_t id, int v) {
    fill(id, [v](PnAttribute& a) { a.setIntValue(v); });
  }
  void real(std::uint32_t id, double v) {
    fill(id, [v](PnAttribute& a) { a.setRealValue(v); });
  }
  // The value is made only when the node lacks it.
  template <typename Make>
  void objectId(std::uint32_t id, Make make) {
    fill(id, [&make](PnAttribute& a) { a.setObjectIdValue(make()); });
  }
  template <typename Make>
  void text(std::uint32_t id, Make make) {
    fill(id, [&make](PnAttribute& a) { a.setText(make()); });
  }
  // A colour value keeps the host colour's index in the value word.
  void color(std::uint32_t id, std::int16_t index) {
    OxCmColor c;
    c.setColorIndex(index);
    fill(id, [&c](PnAttribute& a) { a.setIntValue(c.colorIndex()); });
  }

private:
  template <typename Set>
  void fill(std::uint32_t id, Set set) {
    if (holds(id)) return;
    PnAttribute value(id);
    set(value);
    store(value);
  }

  IPnAttributeBin* m_bin;
};
