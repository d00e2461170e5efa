// PnMsgObjStructureStyle.h — the message object that refreshes structures when their style's symbol block changes.
#pragma once
#include "ev/EvMsgObject.h"
#include "ox/OxDbObjectId.h"

// Each structure style of the working drawing gets one (attachToStructureStyles); it
// watches the style's plan symbol block through the drawing's relationship manager, and
// when the block changes it asks the base services to refresh every object related to
// the style. Not filed: the attachment is made again for each drawing session.
class PnMsgObjStructureStyle : public EvMsgObject {
public:
  PnMsgObjStructureStyle() = default;
  ~PnMsgObjStructureStyle() override = default;

  // Gives every structure style of the working drawing a new message object, watching its
  // plan symbol block when it has one; false when the drawing has no relationship manager.
  static bool attachToStructureStyles();

  void execute() override;
  void setStyleId(const OxDbObjectId& id) { m_styleId = id; }
  const OxDbObjectId& styleId() const { return m_styleId; }

private:
  OxDbObjectId m_styleId;
};
