// GkiBodyShape.h — the modeler shape inside a body, for the solid layer's own sources only.
#pragma once
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <string>
#include <vector>

#include "solid/GkiBody.h"

// What a GkiBody points at. Only code of the solid layer includes this header: it
// brings in the modeler's types.
// A live body has a shape that passed the checks (and, when it was read, the bytes it
// was read from, which are what it writes). A damaged body has no shape, only the
// bytes it was read from and the reason they were not taken: every operation that
// would reach the modeler asks GkiBody::status() first and answers kDamagedBody.
struct GkiBody::Shape {
  TopoDS_Shape shape;
  std::vector<std::uint8_t> bytes;
  std::string damage;
};

// The body's shape when the modeler may work on it; null with the reason in `status`
// (kDamagedBody, or kNullBody for an empty body) otherwise.
inline const TopoDS_Shape* gkiLiveShape(const GkiBody& body, GkiStatus& status) {
  status = body.status();
  if (status != GkiStatus::kOk) return nullptr;
  if (body.isEmpty()) {
    status = GkiStatus::kNullBody;
    return nullptr;
  }
  return &body.shape()->shape;
}

// A body holding `shape`; the null body for a null shape.
inline GkiBody gkiBodyOf(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return GkiBody();
  return GkiBody(std::make_shared<const GkiBody::Shape>(GkiBody::Shape{shape, {}, {}}));
}
