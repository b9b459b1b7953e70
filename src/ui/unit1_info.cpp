// The info panel: the explanatory picture over the drawing area and the run panel. It
// is a plain overlay; the run goes on behind it.
#include "ui/unit1.h"
#include "ui/unit1_design.h"

namespace raumwogen {

void TForm1::CreateInfoPanel() {
  Panel5 = Place<TPanel>(this, Design::Panel5);
  Panel5->SetColor(0x4E4E4E);

  Image2 = Place<TImage>(Panel5, Design::Image2);
  Image2->Picture.LoadFromAsset(LocalAsset("info.jpg", Language).c_str());

  Button6 = Place<TButton>(Panel5, Design::Button6);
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
