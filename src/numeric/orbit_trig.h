// Sine and cosine in the model's own extended arithmetic: the same bits on every build,
// whatever the C library's sinl and cosl do.
#pragma once

#include "numeric/extended.h"

namespace raumwogen {

/// Sine and cosine of x for every finite x, each within 0.57 ulp of the exact value (NaN for
/// NaN and the infinities).
void SinCos(Extended x, Extended& s, Extended& c);

}  // namespace raumwogen
