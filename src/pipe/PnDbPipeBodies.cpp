// PnDbPipeBodies.cpp — the pipe's forwarders of its bodies, end trimming, cover and true length.
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBody.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"

namespace {

using Imp = PnImpPipe;

}  // namespace

// Passes the address of a reference, which can't be null, so getDisplayBody always has somewhere
// to write when read access is refused. The returned pointer is dropped because it adds nothing
// for a caller that already holds status.
void PnDbPipe::getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const { getDisplayBody(&status, solid); }

// The caller's status pointer is optional. Without read access the reason is written only if a
// pointer was given, and the same pointer comes back, null or not. With access the pointer goes to
// the implementation as it came, null included.
Oxad::ErrorStatus* PnDbPipe::getDisplayBody(Oxad::ErrorStatus* status, OxDb3dSolid& solid) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) {
    if (status != nullptr) *status = es;
    return status;
  }
  return imp->getDisplayBody(status, solid);
}

// The three factors reach buildSweptBody unchecked, so zero or negative values are the
// implementation's to handle.
Oxad::ErrorStatus PnDbPipe::getSweptBodyDefinition(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->buildSweptBody(solid, sx, sy, sz) : es;
}

// Gives exactly the body of getSweptBodyDefinition, so a change there changes both answers.
Oxad::ErrorStatus PnDbPipe::getScaledBodySolid(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  return getSweptBodyDefinition(solid, sx, sy, sz);
}

Oxad::ErrorStatus PnDbPipe::fitEntityToExtents(OxDb3dSolid& solid) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->fitEntityToExtents(solid) : es;
}

// Runs through the notifying write helper, since trimming changes the pipe. The status is the one
// the implementation's trim returns from inside the lambda.
Oxad::ErrorStatus PnDbPipe::trimEndAtStructure(int end, int trimMode, double extension) {
  return writeImpNotifying<Imp>([&](Imp& imp) { return imp.trimEndAtStructure(end, trimMode, extension); });
}

Oxad::ErrorStatus PnDbPipe::get3dTrueLength(double& length) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->get3dTrueLength(length) : es;
}

Oxad::ErrorStatus PnDbPipe::get2dTrueLength(double& length) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->get2dTrueLength(length) : es;
}

// Without read access the answer is 0.0, which a caller can't tell from a real cover of zero.
double PnDbPipe::getStartCover() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getStartCover(); });
}

double PnDbPipe::getEndCover() const {
  return readImp<Imp>(0.0, [](const Imp& imp) { return imp.getEndCover(); });
}

// Shares getCoverViolations with the minimum check; the leading true picks the maximum side. False
// is also the answer without read access, so it doesn't prove that the cover is within the limit.
bool PnDbPipe::getMaximumCoverViolations(double limit, std::vector<OxGePoint3d>& points,
                                         std::vector<double>& differences, std::vector<double>& parameters) const {
  return readImp<Imp>(false, [&](const Imp& imp) {
    return imp.getCoverViolations(true, limit, points, differences, parameters);
  });
}

// The same call with false in front, which picks the minimum side.
bool PnDbPipe::getMinimumCoverViolations(double limit, std::vector<OxGePoint3d>& points,
                                         std::vector<double>& differences, std::vector<double>& parameters) const {
  return readImp<Imp>(false, [&](const Imp& imp) {
    return imp.getCoverViolations(false, limit, points, differences, parameters);
  });
}

Oxad::ErrorStatus PnDbPipe::getSlicedPartBody(const OxGePlane& plane, OxDb3dSolid& solid) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->getSlicedPartBody(plane, solid) : es;
}

// The caller owns whatever ends up in region. When read access is refused, this method leaves the
// holder as it was.
Oxad::ErrorStatus PnDbPipe::getPartBodySection(const OxGePlane& plane, std::unique_ptr<OxDbBody>& region) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp != nullptr ? imp->getPartBodySection(plane, region) : es;
}

// Reads nothing from the pipe, so no read check is made. The unnamed integer is ignored, and the
// answer is true whatever replaceIn does with the holder.
bool PnDbPipe::createPropertyFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, int,
                                    const std::map<std::uint32_t, PnAttribute>* attributes) const {
  PnNetworkPropertyFieldFilter::replaceIn(holder, PnDomain::ePipe, attributes);
  return true;
}
