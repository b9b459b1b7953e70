// make_assets: draws the window's pictures and writes them into a folder.
//
//   make_assets DIR   writes DIR/white.png, DIR/icon.png, the web app's icons
//                     DIR/app-icon-180.png, app-icon-192.png and app-icon-512.png, and the
//                     info picture in each of the window's languages: DIR/info.jpg (German),
//                     DIR/info_en.jpg (English)
//
// The pictures are part of the program's sources; this tool exists so that they can be made
// again from text instead of being edited by hand. It runs on the offscreen platform and uses
// only the DejaVu fonts of Debian's fonts-dejavu-core, so the result does not depend on the
// desktop it is run on.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/unit1_texts.h"

namespace {

// 96 pixels per inch, stored in the pictures so that viewers show them at their own size.
constexpr int DotsPerMeter = 3780;

constexpr int InfoWidth = 734;
constexpr int InfoHeight = 538;
constexpr int InfoMargin = 40;  // left and right edge of the paragraph and the signature
constexpr int RuleMargin = 24;  // the rules reach nearly across the whole width
constexpr int RuleTop = 76;
constexpr int RuleBottom = 478;
const QColor RuleColour(160, 160, 160);

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "make_assets: %s\n", qPrintable(message));
  std::exit(1);
}

// A font of the given family at a pixel height; fails unless that very family is used.
QFont ExactFont(const QString& family, int pixelSize, bool bold = false) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  const QFontInfo info(font);
  if (info.family() != family)
    Fail(QString("font \"%1\" is missing (got \"%2\")").arg(family, info.family()));
  return font;
}

void Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
  QImageWriter writer(path, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) Fail(QString("cannot write %1: %2").arg(path, writer.errorString()));
  std::printf("wrote %s\n", qPrintable(path));
}

// The drawing area's background: 800 x 600, 24 bits per pixel, all white.
QImage WhitePicture() {
  QImage image(800, 600, QImage::Format_RGB888);
  image.fill(Qt::white);
  image.setDotsPerMeterX(DotsPerMeter);
  image.setDotsPerMeterY(DotsPerMeter);
  return image;
}

// The explanatory text, in the window's table of texts (its text alternative too): two
// justified parts around the equation of motion, set on its own line.
QString InfoText(raumwogen::TText text, raumwogen::TLanguage language) {
  return QString::fromUtf8(raumwogen::Text(text, language));
}

void AddBlock(QTextCursor& cursor, const QString& text, const QFont& font, Qt::Alignment alignment,
              qreal topMargin, bool first) {
  QTextBlockFormat block;
  block.setAlignment(alignment);
  block.setTopMargin(topMargin);
  block.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
  QTextCharFormat chars;
  chars.setFont(font);
  chars.setForeground(Qt::black);
  if (first) {
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(chars);
  } else {
    cursor.insertBlock(block, chars);
  }
  cursor.insertText(text, chars);
}

// The info picture: title, rule, justified paragraph, rule, signature; black on white.
QImage InfoPicture(raumwogen::TLanguage language) {
  using raumwogen::TText;
  QImage image(InfoWidth, InfoHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(DotsPerMeter);
  image.setDotsPerMeterY(DotsPerMeter);

  const QFont titleFont = ExactFont("DejaVu Sans", 30, true);
  const QFont textFont = ExactFont("DejaVu Sans", 15);
  const QFont equationFont = ExactFont("DejaVu Sans", 16);
  const QFont signatureFont = ExactFont("DejaVu Sans", 14);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Qt::black);
  painter.setFont(titleFont);
  painter.drawText(QRect(0, 18, InfoWidth, 44), Qt::AlignHCenter | Qt::AlignVCenter,
                   InfoText(TText::Title, language));

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(RuleMargin, RuleTop, InfoWidth - 2 * RuleMargin, 2), RuleColour);
  painter.fillRect(QRect(RuleMargin, RuleBottom, InfoWidth - 2 * RuleMargin, 2), RuleColour);
  painter.setRenderHint(QPainter::Antialiasing);

  QTextDocument document;
  document.setDocumentMargin(0);
  document.setTextWidth(InfoWidth - 2 * InfoMargin);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WordWrap);
  document.setDefaultTextOption(option);
  QTextCursor cursor(&document);
  AddBlock(cursor, InfoText(TText::InfoParagraphStart, language), textFont, Qt::AlignJustify, 0,
           true);
  AddBlock(cursor, InfoText(TText::InfoEquation, language), equationFont, Qt::AlignHCenter, 14,
           false);
  AddBlock(cursor, InfoText(TText::InfoParagraphEnd, language), textFont, Qt::AlignJustify, 14,
           false);

  // The equation has to stay on one line; the paragraph sits in the middle between the rules.
  const qreal free = RuleBottom - (RuleTop + 2) - document.size().height();  // lays it out
  if (document.firstBlock().next().layout()->lineCount() != 1) {
    Fail("the equation does not fit on one line");
  }
  if (free < 24) Fail(QString("the paragraph is too high by %1 pixels").arg(24 - free));
  painter.save();
  painter.translate(InfoMargin, std::round(RuleTop + 2 + free / 2));
  document.drawContents(&painter);
  painter.restore();

  painter.setFont(signatureFont);
  painter.setPen(Qt::black);
  painter.drawText(QRect(InfoMargin, RuleBottom + 12, InfoWidth - 2 * InfoMargin, 32),
                   Qt::AlignRight | Qt::AlignVCenter, InfoText(TText::InfoSignature, language));
  painter.end();
  return image;
}

// The program icon's drawing: light "RW" over a wave on a mid-grey square, drawn on a grid
// of 32 units at `size` pixels.
QImage IconDrawing(int size) {
  constexpr int Units = 32;
  QImage image(size, size, QImage::Format_RGB32);
  const QColor midGrey(128, 128, 128);
  image.fill(midGrey);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(qreal(size) / Units, qreal(size) / Units);
  painter.setPen(QPen(QColor(80, 80, 80), 1));
  painter.drawRect(QRectF(0.5, 0.5, Units - 1, Units - 1));

  painter.setPen(QColor(250, 250, 250));
  if (size == Units) {
    painter.setFont(ExactFont("DejaVu Sans Condensed", 15, true));
  } else {
    // Larger icons take the same glyphs at their own size, not a scaled-up hinting.
    QFont font = ExactFont("DejaVu Sans Condensed", 15, true);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
  }
  painter.drawText(QRect(0, 2, Units, 18), Qt::AlignHCenter | Qt::AlignVCenter, "RW");

  QPainterPath wave;
  for (int x = 4; x <= Units - 4; ++x) {
    const qreal y = 24.5 + 3.0 * std::sin((x - 4) * 2.0 * M_PI / 12.0);
    if (x == 4) {
      wave.moveTo(x, y);
    } else {
      wave.lineTo(x, y);
    }
  }
  painter.setPen(QPen(QColor(230, 230, 230), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(wave);
  painter.end();
  image.setDotsPerMeterX(DotsPerMeter);
  image.setDotsPerMeterY(DotsPerMeter);
  return image;
}

// The program icon of the window, 32 x 32 in 16 shades of grey.
QImage IconPicture() {
  const QImage image = IconDrawing(32);
  // The palette: the dark frame and 15 even steps from the mid-grey ground up to white.
  QVector<QRgb> palette;
  palette.append(qRgb(80, 80, 80));
  for (int step = 0; step < 15; ++step) {
    const int level = 128 + (127 * step + 7) / 14;
    palette.append(qRgb(level, level, level));
  }
  QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette,
                                         Qt::ThresholdDither | Qt::AvoidDither);
  indexed.setDotsPerMeterX(DotsPerMeter);
  indexed.setDotsPerMeterY(DotsPerMeter);
  return indexed;
}

// The sizes of the web app's icon on home screens: iPad and iPhone (180), Android (192, 512).
constexpr int AppIconSizes[] = {180, 192, 512};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.exists()) Fail(QString("no such folder: %1").arg(dir.path()));

  Save(WhitePicture(), dir.filePath("white.png"), "png");
  for (int i = 0; i < raumwogen::LanguageCount; ++i) {
    const auto language = raumwogen::TLanguage(i);
    const std::string name = raumwogen::LocalAsset("info.jpg", language);
    Save(InfoPicture(language), dir.filePath(QString::fromStdString(name)), "jpeg", 92);
  }
  Save(IconPicture(), dir.filePath("icon.png"), "png");
  for (const int size : AppIconSizes)
    Save(IconDrawing(size), dir.filePath(QString("app-icon-%1.png").arg(size)), "png");
  return 0;
}
