// PnAttributeTypeInfoObjectId.h — the base module's type information of attributes whose value names an object.
#pragma once
#include <string>

#include "pnv/PnAttributeTypeInfo.h"

// An object-id attribute (a bypass target, a referenced structure): the property display
// shows its value as the named object's name, and the object picker may be limited to the
// objects of the class filter. Classes derive from it to show values their own way.
class PnAttributeTypeInfoObjectId : public PnAttributeTypeInfo {
  OX_DECLARE_MEMBERS(PnAttributeTypeInfoObjectId)

public:
  PnAttributeTypeInfoObjectId();
  ~PnAttributeTypeInfoObjectId() override = default;

  // The text of a value into `out` (answered): the name of the object the id names, read
  // through its attribute bin; its handle in hexadecimal when it has no name or does not
  // open; empty for the null id. `argument` is the property display's and not read here.
  virtual std::wstring& formatValue(std::wstring& out, const OxDbObjectId& id, int argument) const;
  // Whether the type shows a text of its own for the null id: the base's does not.
  virtual bool showsNullText() const { return false; }

  // The picker's further setting: only objects of the class filter in the object's own
  // drawing are offered.
  bool picksWithinDrawing() const { return m_picksWithinDrawing; }
  void setPicksWithinDrawing(bool on) { m_picksWithinDrawing = on; }

  // How the picker offers objects (the framework's object-id modes; 0 the plain one, 1
  // the objects of the drawing's collections, among them its parts lists).
  int mode() const { return m_mode; }
  virtual void setMode(int mode) { m_mode = mode; }

  OxRxObject* clone() const override;

private:
  bool m_picksWithinDrawing = false;
  int m_mode = 0;
};
