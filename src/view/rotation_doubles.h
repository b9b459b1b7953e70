// The rotation through doubles, for builds whose Extended is software: the chains that end
// in a double go through TrySumToDouble, the turn through TryDifferenceOfProducts, with
// everything of a rotation, a row or a column split once; whatever they cannot prove takes
// the formula.
#pragma once

#include "numeric/extended.h"
#include "sim/membrane.h"

namespace raumwogen {

/// A rotation's sines and cosines, and the columns' cb·x1 and sb·x1 (NodeCount of each).
struct TRotationValues {
  Extended Sa = 0, Ca = 0, Sb = 0, Cb = 0, Sc = 0, Cc = 0;
  const Extended* ColumnCosX = nullptr;
  const Extended* ColumnSinX = nullptr;
};

/// Splits what RotateRowThroughDoubles takes from the rotation, for the rows that follow.
void BeginRotationThroughDoubles(const TRotationValues& r);

/// Rotates the nodes of a row `from` into `to`, given the row's ca·Y and sa·Y.
void RotateRowThroughDoubles(const TRotationValues& r, const TNode* from, Extended cosY,
                             Extended sinY, TNode* to);

}  // namespace raumwogen
