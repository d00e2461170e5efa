// EvLayerTest.h — the framework's test whether what lies on an entity's layer is shown.
#pragma once

class OxDbEntity;

// A layer that is off hides its objects; with `frozenToo` a frozen one does as well. An
// entity whose layer does not open is taken as shown.
class EvLayerTest {
public:
  static bool isLayerHidden(const OxDbEntity& entity, bool frozenToo);
};
