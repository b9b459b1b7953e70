// The rotation through doubles, for builds whose Extended is software: the chains that end
// in a double go through TrySumToDouble, the turn through TryDifferenceOfProducts, with
// everything of a rotation, a row or a column split once; whatever they cannot prove takes
// the formula.
#pragma once

#include "numeric/extended.h"
#include "sim/membrane.h"

namespace raumwogen {

/// Takes the rotation's sines and cosines and the columns' cb·x1 and sb·x1 (NodeCount of
/// each, kept by the caller for the rows that follow) for RotateRowThroughDoubles.
void BeginRotationThroughDoubles(Extended sa, Extended ca, Extended sb, Extended cb, Extended sc,
                                 Extended cc, const Extended* columnCosX,
                                 const Extended* columnSinX);

/// Rotates the nodes of a row `from` into `to`, given the row's ca·Y and sa·Y.
void RotateRowThroughDoubles(const TNode* from, Extended cosY, Extended sinY, TNode* to);

}  // namespace raumwogen
