// PnPipeJointEnd.h — what the wall clean-up found at one end of a pipe that meets others at a null structure.
#pragma once
#include "ox/OxGePoint3d.h"

// Filled per end by the pipe display's joint clean-up, read by its wall and end-line
// drawing. The boundary lines run from the pipe's end point to the end points of its outer
// walls (positive and negative side); a cut moves a wall's end to where it meets a
// neighbour's outline.
struct PnPipeJointEnd {
  OxGePoint3d end;                        // the pipe's end point
  OxGePoint3d positiveWallEnd, negativeWallEnd;  // the boundary lines' end points
  bool cleaned = false;
  bool positiveCut = false;
  bool negativeCut = false;
  int pipesAtJoint = 0;
  bool positiveCornerFound = false;
  bool negativeCornerFound = false;
  OxGePoint3d positiveCorner, negativeCorner;
  bool parallelNeighbour = false;
  bool opening = false;
  OxGePoint3d openingFirst, openingSecond;
};
