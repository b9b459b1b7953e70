// The info panel: the explanatory picture over the drawing area and the run panel. It
// is a plain overlay; the run goes on behind it.
#include "ui/unit1.h"

namespace raumwogen {

void TForm1::CreateInfoPanel() {
  Panel5 = new TPanel(this, "Panel5");
  Panel5->SetBounds(0, 0, 801, 734);
  Panel5->SetColor(0x4E4E4E);
  Panel5->SetVisible(false);

  Image2 = new TImage(Panel5, "Image2");
  Image2->SetBounds(36, 72, 734, 538);
  Image2->Picture.LoadFromAsset(LocalAsset("info.jpg", Language).c_str());

  Button6 = new TButton(Panel5, "Button6");
  Button6->SetBounds(312, 656, 193, 33);
  Button6->SetCaption(T(TText::CloseInfo));
  Button6->SetFont({13, true, clWindowText});
  Button6->OnClick = [this](TObject* sender) { Button6Click(sender); };
}

// "Info"
void TForm1::Button2Click(TObject*) {
  Panel5->SetVisible(true);
}

// "Infobox schließen"
void TForm1::Button6Click(TObject*) {
  Panel5->SetVisible(false);
}

}  // namespace raumwogen
