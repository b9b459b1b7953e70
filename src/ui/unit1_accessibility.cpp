// What screen readers say of the window: each bar's name and its position with the unit,
// the drawing area and the info picture as pictures with a text alternative. Nothing of
// it changes what is drawn.
#include <cstdlib>
#include <string>

#include "loop/frame_loop.h"
#include "sim/masses.h"
#include "ui/unit1.h"

namespace raumwogen {

void TForm1::NameControls() {
  ScrollBar1->SetAccessibleName(T(TText::OrbitalSpeed));
  ScrollBar6->SetAccessibleName(T(TText::Mass));
  ScrollBar2->SetAccessibleName(T(TText::RotateAboutX));
  ScrollBar3->SetAccessibleName(T(TText::RotateAboutY));
  ScrollBar4->SetAccessibleName(T(TText::RotateAboutZ));
  ScrollBar7->SetAccessibleName(T(TText::Zoom));

  const TLanguage language = Language;
  const auto degrees = [language](int position) {
    return Fill(Text(std::abs(position) == 1 ? TText::OneDegree : TText::Degrees, language),
                {position});
  };
  for (TScrollBar* bar : {ScrollBar2, ScrollBar3, ScrollBar4})
    bar->SetValueText(degrees);
  // The zoom bar's position is the scale in tenths.
  ScrollBar7->SetValueText([language](int position) {
    return Fill(Text(TText::ZoomFactor, language), {position / 10, position % 10});
  });

  PaintBox1->SetAccessibleName(T(TText::DrawingArea));
  DescribeDrawingArea();
  const std::string info = std::string(T(TText::InfoParagraphStart)) + " " +
                           T(TText::InfoEquation) + " " + T(TText::InfoParagraphEnd);
  Image2->SetAccessibleName(info.c_str());
}

void TForm1::DescribeDrawingArea() {
  const TText description = MassesMoving
                                ? (Paused ? TText::MassesOrbitingPaused : TText::MassesOrbiting)
                                : (Paused ? TText::MassesRestingPaused : TText::MassesResting);
  PaintBox1->SetAccessibleDescription(T(description));
}

}  // namespace raumwogen
