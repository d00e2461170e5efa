// PnImpPipeProfileLabelBase.cpp — registration of PnImpPipeProfileLabelBase: re-attachment on reading and refresh.
#include "labels/PnImpPipeProfileLabelBase.h"

#include "ev/EvClassReadScope.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "ox/OxDbDwgFiler.h"

// Makes pipe profile labels slide along their pipe and re-attaches them after a refresh or a read
// from a drawing file, both through one local helper.
PN_DEFINE_IMP_CLASS(PnImpPipeProfileLabelBase, PnImpPartProfileLabel)

namespace {

void reattach(const PnImpObj& imp) {
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(imp.ownerObject()),
                                         {PnLabelId::kPipeProfileAnchorKind, PnLabelId::kCrossingPipeAnchorKind});
}

}  // namespace

PnImpPipeProfileLabelBase::PnImpPipeProfileLabelBase() { setOption(kSlidesAlongFeature, true); }

// The re-attachment runs even when the base refresh fails, and the status returned is the base's
// alone.
Oxad::ErrorStatus PnImpPipeProfileLabelBase::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpPartProfileLabel::refreshAnchor();
  reattach(*this);
  return es;
}

Oxad::ErrorStatus PnImpPipeProfileLabelBase::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  return readPipeProfileLabelFields(filer, version);
}

// Opens no class scope: each class's vexInFields opens one under its own name first. Reads through
// any other filer type leave the anchor as it was read.
Oxad::ErrorStatus PnImpPipeProfileLabelBase::readPipeProfileLabelFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = readPartProfileLabelFields(filer, version); es != Oxad::eOk) return es;
  if (filer->filerType() == OxDb::kFileFiler) reattach(*this);
  return filer->filerStatus();
}
