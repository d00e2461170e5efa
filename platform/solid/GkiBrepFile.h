// GkiBrepFile.h — solid bodies read from and written to the modeler's text file form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solid/GkiBody.h"

// The content tool hands bodies over as files in the modeler's own text form. A file is
// outside input: what it holds is read into one shape, split into its solids, and each
// solid is kept only when it passes the layer's shape check.
class GkiBrepFile {
public:
  // The solids of a file's bytes, in the file's order; false when the bytes do not read
  // as a shape (a shape without solids reads as true with no solids). A solid that fails
  // the check is left out. The caller reads the file, so it decides which file that is.
  // The bytes pass checkText first; bytes that fail it never reach the modeler's reader.
  static bool readSolids(const std::vector<std::uint8_t>& bytes, std::vector<GkiBody>& solids);
  // The walk made before the reader, which trusts the counts it reads (each drives an
  // allocation): text without NUL bytes; the topology header; the sections in the
  // writer's order, each count no larger than the lines left; every number finite and
  // within the modeler's range; every shape reference (+n, -n) and the root shape naming
  // a shape of the TShapes count. Otherwise false, with the first fault in `why`.
  static bool checkText(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);
  // The bodies as one compound in a file; false when a body is damaged or writing fails.
  static bool writeSolids(const std::string& path, const std::vector<GkiBody>& bodies);
};
