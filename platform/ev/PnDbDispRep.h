// PnDbDispRep.h — a display representation: how objects of one class are drawn in one kind of view.
#pragma once
#include <memory>

#include "ev/EvDispRepTData.h"
#include "ev/PnDbObject.h"

class EvStreamOxad;

// The framework keeps display representations as database objects of the drawing's
// display sets; the module's representations derive from this and draw their objects.
// A draw runs prepare, then draw when prepare answered 0, then finish after every
// prepare that answered 0: prepare fills the per-object record (created by createData),
// draw reads it, finish releases what prepare opened.
class PnDbDispRep : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbDispRep)
public:
  // What prepare answers: draw; do not draw (the object stays hidden); nothing to draw
  // (no object of the drawn class, or no style).
  static constexpr int kPrepareDraw = 0;
  static constexpr int kPrepareHidden = 2;
  static constexpr int kPrepareNothing = 3;

  ~PnDbDispRep() override = default;

  // What the base module's representation-kind query answers for a representation that
  // does not name the view kind it draws for.
  static constexpr int kAnyViewKind = -1;

  virtual std::unique_ptr<EvDispRepTData> createData() const { return nullptr; }
  // The view kind the representation draws for, as the base module's representation-kind
  // query reports it.
  virtual int representationKind() const { return kAnyViewKind; }
  // The framework's further yes/no query of a representation: whether it draws the objects
  // of a product module itself (rather than through the framework's own drawing).
  virtual bool drawsProductObjects() const { return false; }
  virtual int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data);
  virtual bool draw(EvStreamOxad& stream, EvDispRepTData& data);
  virtual int finishDraw(EvStreamOxad& stream, EvDispRepTData& data);
  // The whole sequence for the stream's entity; true when something was drawn.
  bool drawEntity(EvStreamOxad& stream);
};
