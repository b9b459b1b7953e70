// What screen readers learn of the controls beyond what Qt tells them by itself.
#pragma once

namespace raumwogen {

/// Scroll bars are sliders that say their position in words, with its unit; the drawing
/// area and the pictures are graphics named by what they show. Once per process.
void InstallAccessibility();

}  // namespace raumwogen
