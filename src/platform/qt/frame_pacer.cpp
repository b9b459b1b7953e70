#include "platform/qt/frame_pacer.h"

namespace raumwogen {

TFramePacer::TDuration TFramePacer::Hold(TDuration now, TDuration period) {
  if (period <= TDuration::zero()) return TDuration::zero();
  if (now >= NextFrame) {
    NextFrame = now + period;
    return TDuration::zero();
  }
  // Counted from the due time, not from when the wait ends, so that timer lateness does
  // not add up from frame to frame.
  const TDuration hold = NextFrame - now;
  NextFrame += period;
  return hold;
}

}  // namespace raumwogen
