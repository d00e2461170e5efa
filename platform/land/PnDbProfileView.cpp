// PnDbProfileView.cpp — runtime class of PnDbProfileView, stored in drawings as "PN_LAND_PROFILE_VIEW".
#include "land/PnDbProfileView.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbProfileView, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbProfileView::create,
                     L"PN_LAND_PROFILE_VIEW", kPnLandAppName)

Oxad::ErrorStatus PnDbProfileView::setAlignment(const OxDbObjectId& alignmentId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_alignmentId = alignmentId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::setGraph(const PnLandStationElevationGraph& graph) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_graph = graph;
  return Oxad::eOk;
}
