// PnvReferenceDisplay.h — the base module's part in drawing objects that are references to another drawing's.
#pragma once

class OxDbObject;

// What a display representation is drawing: the object it records as the one drawn.
struct PnvReferenceDisplayContext {
  const OxDbObject* object = nullptr;
};

// Before a representation draws a referenced object it asks the base module: a first step
// of its own (non-zero: its answer stands), two tests on the referenced object (whether it
// is shown as it is), and a step that draws the reference's stand-in. The module's own
// behaviour is installed by default (nothing drawn, tests false); the base module (or a
// test) may install others.
class PnvReferenceDisplay {
public:
  using Step = int (*)(const OxDbObject* drawable, PnvReferenceDisplayContext& context);
  using Test = bool (*)(const OxDbObject* object);
  using Draw = void (*)(const OxDbObject* drawable, PnvReferenceDisplayContext& context);

  static int baseStep(const OxDbObject* drawable, PnvReferenceDisplayContext& context);
  static bool firstReferenceTest(const OxDbObject* object);
  static bool secondReferenceTest(const OxDbObject* object);
  static void referenceStep(const OxDbObject* drawable, PnvReferenceDisplayContext& context);
  // Replaces the behaviour; null restores each default.
  static void setBehaviour(Step step, Test first, Test second, Draw draw);
  // How often the reference step ran.
  static int referenceStepCount();
};
