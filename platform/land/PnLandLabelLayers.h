// PnLandLabelLayers.h — the land module's default label layer of each labelled class, per drawing.
#pragma once
#include <string>

class OxDbDatabase;
class OxRxClass;

// A drawing may name, per class of labelled objects (pipes, structures), the layer new
// labels of such objects go on. The names are settings of the drawing (node
// "PnLandLabelLayers", one child node per class name), so they are filed with it.
class PnLandLabelLayers {
public:
  // False, `layer` untouched, when the drawing names none for the class (or either is null).
  static bool getDefaultLayer(const OxDbDatabase* db, const OxRxClass* featureClass, std::wstring& layer);
  // False for a null drawing or class.
  static bool setDefaultLayer(OxDbDatabase* db, const OxRxClass* featureClass, const std::wstring& layer);
};
