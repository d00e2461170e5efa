// GkiBodyCheck.h — the checks a body passes before it is kept as a live modeler shape.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <TopoDS_Shape.hxx>

// Body bytes come from drawing files, so they are outside input. The modeler's shape
// reader trusts every count and index it reads (a count drives an allocation, an index
// is used unchecked), and its operations trust the topology they are given. So bytes
// are walked first, without building anything, and only bytes that pass go to the
// reader; the shape it builds is then checked before anything else may touch it.
// Both checks are for the solid layer's own sources; they never throw.
class GkiBodyCheck {
public:
  // True when `data` holds exactly one shape in the binary form this layer writes
  // (format 4, without meshes): every section header in place, every count within the
  // bytes left, every index naming an entry that exists, every number finite and
  // within the modeler's range, every direction of unit length, every curve and
  // surface definition one the modeler accepts, every child shape of a kind its
  // parent may hold and written before it, and a topology whose walk is bounded.
  // Otherwise false, with the first fault in `why`.
  static bool checkBytes(const std::uint8_t* data, std::size_t size, std::string* why = nullptr);

  // True when every sub-shape of `shape` is present, every face has its surface, every
  // edge that is not degenerated has a 3D curve and a curve on each of its faces, every
  // point is finite, and the modeler's own validity check passes. Its exceptions are
  // caught: a shape that throws does not pass.
  static bool checkShape(const TopoDS_Shape& shape, std::string* why = nullptr);
};
