// PnEdInputContextReactor.h — the family's reactor on the editor's requests for user input.
#pragma once
#include "ox/OxRxObject.h"

// The editor tells the reactor when it starts and ends asking the user for each kind of
// input; every notification does nothing unless a module's reactor overrides it. The
// framework obtains an application's reactor through its application object.
class PnEdInputContextReactor : public OxRxObject {
  OX_DECLARE_MEMBERS(PnEdInputContextReactor)
public:
  ~PnEdInputContextReactor() override = default;

  virtual void beginPointInput() {}
  virtual void endPointInput() {}
  virtual void beginAngleInput() {}
  virtual void endAngleInput() {}
  virtual void beginDistanceInput() {}
  virtual void endDistanceInput() {}
  virtual void beginDirectionInput() {}
  virtual void endDirectionInput() {}
  virtual void beginCornerInput() {}
  virtual void endCornerInput() {}
  virtual void beginScaleInput() {}
  virtual void endScaleInput() {}
  virtual void beginTextInput() {}
  virtual void endTextInput() {}
  virtual void beginOptionInput() {}
  virtual void endOptionInput() {}
  virtual void beginIntegerInput() {}
  virtual void endIntegerInput() {}
  virtual void beginColourInput() {}
  virtual void endColourInput() {}
  virtual void beginRealInput() {}
  virtual void endRealInput() {}
  virtual void beginObjectPick() {}
  virtual void endObjectPick() {}
  virtual void beginNestedObjectPick() {}
  virtual void endNestedObjectPick() {}
  virtual void beginSelection() {}
  virtual void endSelection() {}
  // The user drags objects (a move or a grip edit in progress).
  virtual void beginDragging() {}
  virtual void endDragging() {}
  virtual void beginIdle() {}
  virtual void endIdle() {}
};
