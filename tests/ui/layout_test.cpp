// The window as it stands once made and at start-up: every control's place, size,
// order, font, colour, text and start value, the tab order, and the frame at the
// screen's density.
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "program_run.h"
#include "sim/membrane.h"

namespace raumwogen {

namespace {
// The window as designed, written out independently of the tables the window is built
// from: tests/fixtures/window_design.json.
QJsonArray Designed(const char* part) {
  // The path comes from a macro set at build time. A file that can't be opened ends the whole test
  // program here, since no row could be built without it.
  QFile file(QStringLiteral(RAUMWOGEN_DESIGN_FIXTURE));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", RAUMWOGEN_DESIGN_FIXTURE);
  // Each step of this chain falls back to an empty value, so text that isn't valid JSON, or a part
  // that is absent or not an array, comes back as an empty array instead of an error.
  return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(part)).toArray();
}
}  // namespace

// Qt Test calls each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Most row tags are also object names, so a test finds its control through
// currentDataTag(). Tests of the window as made read Program->Form directly; those that need it
// shown, focused or painted hand a list of steps to Run and do their work inside them.
class TLayoutTest : public QObject {
  Q_OBJECT

 private:
  // Made by init() and released by cleanup(), so it is set for the whole of every test. A pointer
  // taken from its form must not outlive the test.
  std::unique_ptr<TProgramRun> Program;

  // The English window differs only in its texts and in the labels at the bars' ends,
  // which size themselves to their words.
  bool InEnglish() const { return Program->Form->Language == TLanguage::English; }

  // Finds a control at any depth by its object name. findChild searches only below the widget it
  // is called on, so the window itself needs the second line. An unknown name gives null.
  QWidget* Control(const QString& name) {
    auto* control = Widget(Program->Form)->findChild<QWidget*>(name);
    if (!control && name == QLatin1String("Form1")) control = Widget(Program->Form);
    return control;
  }

 private slots:
  // Qt Test calls this before every row, not just every test function, so a row that moves the
  // focus or opens a panel leaves nothing behind in the window for the next one.
  void init() { Program = std::make_unique<TProgramRun>(); }

  // ctest runs this test once in each language.
  void languageOfTheRun() {
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // either fails the test. The variable must hold exactly what LanguageCode returns.
    const QByteArray expected = qgetenv("RAUMWOGEN_EXPECT_LANGUAGE");
    QVERIFY2(!expected.isEmpty(), "RAUMWOGEN_EXPECT_LANGUAGE is not set");
    QCOMPARE(QByteArray(LanguageCode(Program->Form->Language)), expected);
  }
  // The flag is copied before the program that holds it is destroyed. QVERIFY returns from the
  // function when it fails, so it stands last, after the release.
  void cleanup() {
    const bool runaway = Program->Runaway;
    Program.reset();
    QVERIFY(!runaway);
  }

  // A fixture row holds, in this order, the control's name, its parent's name, left, top, width,
  // height, and whether it shows. The order is fixed by the indexes below, so the fixture and this
  // function must change together.
  void controls_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("visible");
    for (const QJsonValue& row : Designed("controls")) {
      const QJsonArray control = row.toArray();
      QTest::newRow(control[0].toString().toLatin1().constData())
          << control[1].toString()
          << QRect(control[2].toInt(), control[3].toInt(), control[4].toInt(), control[5].toInt())
          << control[6].toBool();
    }
  }

  void controls() {
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(bool, visible);
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    const QStringList endLabels{"Label2", "Label4", "Label7", "Label8"};
    // Only the width is replaced in the English run. Left, top and height still come from the
    // fixture, so an end label may not move when the language changes.
    if (InEnglish() && endLabels.contains(control->objectName())) bounds.setWidth(34);
    // The parent is used without a null check, so the fixture must list only controls that lie
    // inside the window, not the window itself.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), bounds);
    // isVisibleTo tells whether the control would show if its parent did. Plain isVisible would be
    // false for every control while the window is not on the screen.
    QCOMPARE(control->isVisibleTo(control->parentWidget()), visible);
  }

  // findChildren goes through all levels and leaves out the window itself. The lists in
  // creationOrder_data add up to the same number: 6 + 13 + 2 + 9 + 2 = 32. A helper widget added
  // anywhere in the window changes the count.
  void thirtyTwoControls() { QCOMPARE(Widget(Program->Form)->findChildren<QWidget*>().size(), 32); }

  // Later children lie over earlier ones. The paint box lies over the white picture so
  // that it keeps its frame when the window repaints; the info panel lies over the run
  // panel.
  void creationOrder_data() {
    QTest::addColumn<QStringList>("children");
    QTest::newRow("Form1") << QStringList{"Image1", "PaintBox1", "Panel2",
                                          "Panel5", "Panel3",    "Panel1"};
    QTest::newRow("Panel2") << QStringList{
        "Label1",     "Label3",  "Label2",  "Label4",  "Label7",  "Label8", "ScrollBar1",
        "ScrollBar6", "Button1", "Button4", "Button5", "Button8", "Button9"};
    QTest::newRow("Panel5") << QStringList{"Image2", "Button6"};
    QTest::newRow("Panel3") << QStringList{"Label5",     "Label6",     "Label11",
                                           "ScrollBar2", "ScrollBar3", "ScrollBar4",
                                           "Button7",    "ScrollBar7", "CheckBox2"};
    QTest::newRow("Panel1") << QStringList{"Button3", "Button2"};
  }

  void creationOrder() {
    QFETCH(QStringList, children);
    QStringList names;
    // children() holds direct children only, first made first, and Qt moves an entry when its
    // widget is raised or lowered. The comparison therefore checks the stacking order too. Objects
    // that are not widgets are skipped.
    for (QObject* child : Control(QString::fromLatin1(QTest::currentDataTag()))->children()) {
      if (child->isWidgetType()) names << child->objectName();
    }
    QCOMPARE(names, children);
  }

  // Text colour null: a push button, which keeps the system's button-text colour.
  void fonts_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    // button is default-constructed and so an invalid QColor. fonts() tests isValid() to choose
    // which palette entry to compare.
    const QColor white(255, 255, 255), black(0, 0, 0), button;
    QTest::newRow("Form1") << 11 << false << black;
    QTest::newRow("Panel2") << 13 << true << white;
    QTest::newRow("Label1") << 13 << true << white;
    QTest::newRow("Label3") << 13 << true << white;
    QTest::newRow("Label2") << 13 << false << white;
    QTest::newRow("Label4") << 13 << false << white;
    QTest::newRow("Label7") << 13 << false << white;
    QTest::newRow("Label8") << 13 << false << white;
    for (const char* name : {"Button1", "Button4", "Button5", "Button8", "Button9"}) {
      QTest::newRow(name) << 13 << true << button;
    }
    QTest::newRow("Panel5") << 11 << false << black;
    QTest::newRow("Button6") << 13 << true << button;
    QTest::newRow("Panel3") << 11 << false << black;
    QTest::newRow("Label5") << 13 << true << white;
    QTest::newRow("Label6") << 13 << true << white;
    QTest::newRow("Label11") << 13 << true << white;
    QTest::newRow("Button7") << 11 << true << button;
    QTest::newRow("CheckBox2") << 13 << true << white;
    QTest::newRow("Panel1") << 11 << false << black;
    QTest::newRow("Button3") << 13 << true << button;
    QTest::newRow("Button2") << 13 << true << button;
  }

  void fonts() {
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    // pixelSize() is -1 for a font whose size was set in points, so this also checks that the size
    // was given in pixels and doesn't depend on the screen's resolution.
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    // QFontInfo reports the font actually found, not the one asked for. The check fails on a
    // machine without this family, where the widths measured in texts() would mean little.
    QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    if (color.isValid()) {
      QCOMPARE(control->palette().color(QPalette::WindowText), color);
    } else {
      // Comparing with the application's palette instead of a fixed colour lets the test hold
      // under any system theme.
      QCOMPARE(control->palette().color(QPalette::ButtonText),
               QApplication::palette().color(QPalette::ButtonText));
    }
  }

  // Labels size themselves to their text: each text must fit its stored size.
  void texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    // The literals hold ß, ö and ü, so they must be read as UTF-8; fromLatin1 would turn each of
    // them into two wrong characters.
    const auto row = [](const char* name, const char* text, const char* english) {
      QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(english);
    };
    row("Label1", "Umlaufgeschwindigkeit", "Orbital speed");
    row("Label3", "Masse", "Mass");
    row("Label2", "klein", "small");
    row("Label4", "groß", "large");
    row("Label7", "groß", "large");
    row("Label8", "klein", "small");
    row("Button1", "Null", "Reset");
    row("Button4", "Pause", "Pause");
    row("Button5", "Weiter", "Continue");
    row("Button8", "Massen bewegen", "Move masses");
    row("Button9", "Massen stoppen", "Stop masses");
    row("Button6", "Infobox schließen", "Close info box");
    row("Label5", "Zoom", "Zoom");
    row("Label6", "Drehen", "Rotate");
    row("Label11", "graphische Darstellung", "Graphical display");
    row("Button7", "Rücksetzen", "Reset view");
    row("CheckBox2", "Kreuzgitter", "Cross grid");
    row("Button3", "Ende", "Exit");
    row("Button2", "Info", "Info");
  }

  void texts() {
    QFETCH(QString, text);
    QFETCH(QString, english);
    // The English text replaces the German one before anything is compared, so the width check
    // further down also measures the words in use.
    if (InEnglish()) text = english;
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    // Reading the text as a Qt property lets one line serve labels, buttons and the check box,
    // which share no base class with a text() method.
    QCOMPARE(control->property("text").toString(), text);
    const QFontMetrics metrics(control->font());
    // A check box's text starts right of its box.
    int room = control->width();
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      option.initFrom(box);
      // The left edge of the contents area is the space taken by the box and its gap. If the
      // control is 100 wide and its contents start at 20, 80 pixels remain for the text.
      room -= box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    }
    QVERIFY2(metrics.horizontalAdvance(text) <= room,
             qPrintable(QString("%1 of %2 pixels").arg(metrics.horizontalAdvance(text)).arg(room)));
    QVERIFY(metrics.height() <= control->height());
  }

  // A fixture row holds the bar's name, orientation, minimum, maximum and start position. Any
  // orientation word other than "horizontal" is taken as vertical.
  void scrollBars_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    for (const QJsonValue& row : Designed("bars")) {
      const QJsonArray bar = row.toArray();
      QTest::newRow(bar[0].toString().toLatin1().constData())
          << (bar[1].toString() == QLatin1String("horizontal") ? Qt::Horizontal : Qt::Vertical)
          << bar[2].toInt() << bar[3].toInt() << bar[4].toInt();
    }
  }

  void scrollBars() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    // The bar is checked from two sides: range and position through the program's own TScrollBar,
    // orientation and steps on the Qt widget beneath it.
    auto* bar = Find<TScrollBar>(*Program->Form, QString::fromLatin1(QTest::currentDataTag()));
    auto* widget = qobject_cast<QScrollBar*>(Widget(bar));
    QVERIFY(widget);
    QCOMPARE(widget->orientation(), orientation);
    QCOMPARE(bar->Min(), min);
    QCOMPARE(bar->Max(), max);
    QCOMPARE(bar->Position(), position);
    QCOMPARE(widget->singleStep(), 1);
    // With both steps at 1, a click beside the thumb moves the bar no further than a click on an
    // arrow.
    QCOMPARE(widget->pageStep(), 1);
    QVERIFY(!widget->invertedAppearance());
    // The model reads the bar where the bar keeps it.
    const std::string name = QTest::currentDataTag();
    // Only the design whose Control matches the row's name is compared. A new bar must be added to
    // this list for its BarPosition to be checked.
    for (const TBarDesign* design :
         {&SpeedBar, &MassBar, &AngleXBar, &AngleYBar, &AngleZBar, &ZoomBar})
      if (name == design->Control) QCOMPARE(BarPosition(*design), position);
  }

  // What FormCreate leaves: no run, the net all zero, the off-screen picture white with a
  // blue pen, the flags clear, the fixed values set.
  void createdState() {
    // Run is not called here, so these are the values before the first activation; startUp()
    // checks what the activation changes.
    TForm1& form = *Program->Form;
    QCOMPARE(Widget(form)->windowTitle(), QStringLiteral("Raumwogen"));
    QCOMPARE(form.WindowState(), TWindowState::Maximized);
    QCOMPARE(Widget(form)->pos(), QPoint(155, 219));
    // The form is already marked maximized but still has its designed size, because it has not
    // been shown yet.
    QCOMPARE(Widget(form)->size(), QSize(1202, 1316));
    QVERIFY(!Widget(form)->windowIcon().isNull());
    QVERIFY(form.DoubleBuffered());
    QVERIFY(form.CheckBox2->Checked());
    QVERIFY(Settings.CrossGrid);

    QVERIFY(!RunActive());
    QVERIFY(!Paused && !StopRequested && !MassesMoving);
    QCOMPARE(NodeCount, 91);
    // The expected values carry the L suffix because QCOMPARE needs both sides of one type and
    // compares long double exactly. 0.0115 without it would be rounded to double first and could
    // differ.
    QCOMPARE(BorderDamping, 2.0L);
    QCOMPARE(BaseTimeStep, 0.0115L);
    QCOMPARE(Net(1, 1).X, 0.0L);
    // The net is indexed from 1 to 91, so (46, 46) is its middle node: (1 + 91) / 2 = 46.
    QCOMPARE(Net(46, 46).Z, 0.0L);

    QCOMPARE(OffscreenBitmap.Width(), 800);
    QCOMPARE(OffscreenBitmap.Height(), 600);
    QCOMPARE(OffscreenBitmap.Canvas.Pen.Color, clBlue);
    const TPicture& white = form.Image1->Picture;
    QVERIFY(!white.IsJpeg());
    QCOMPARE(white.Bitmap().Width(), 800);
    QCOMPARE(white.Bitmap().Height(), 600);
    // One flag gathers the result of 480,000 pixels in two pictures, so the test makes a single
    // check. After the first mismatch the && skips the remaining reads.
    bool allWhite = true;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        allWhite = allWhite && white.Bitmap().PixelColor(x, y) == clWhite &&
                   OffscreenBitmap.PixelColor(x, y) == clWhite;
      }
    }
    QVERIFY(allWhite);

    const TPicture& info = form.Image2->Picture;
    QVERIFY(info.IsJpeg());
    QCOMPARE(info.Width(), 734);
    QCOMPARE(info.Height(), 538);
  }

  // Start-up: shown maximized; the first activation resets the net and starts the first
  // run with resting masses, "Pause" and "Massen bewegen" showing, the focus on the speed
  // bar. Activation does not come again.
  void startUp() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    // Declared outside the steps because the second step stores the time and the third compares
    // with it.
    long double simTime = 0;
    // A failing check inside a step returns only from that lambda, not from startUp(), so the
    // later steps must not rely on an earlier one having passed.
    run.Run({[&] {
               QVERIFY(Widget(form)->isMaximized());
               QCOMPARE(form.WindowState(), TWindowState::Maximized);
               QVERIFY(RunActive());
               QCOMPARE(run.Frames, 1);
               QCOMPARE(run.RunStarts, 1);
               // After one frame the time is one and a half times BaseTimeStep: 1.5 × 0.0115 =
               // 0.01725.
               QCOMPARE(SimTime, 0.01725L);
               // createdState() finds this node at 0, so the value shows that the activation has
               // set up the net.
               QCOMPARE(Net(1, 1).X, -360.0L);
               QCOMPARE(Net(91, 91).Y, 360.0L);
               QVERIFY(form.Button4->Visible() && form.Button8->Visible());
               QVERIFY(!form.Button5->Visible() && !form.Button9->Visible());
               QVERIFY(!form.Panel5->Visible());
               QCOMPARE(Widget(form)->focusWidget(), Widget(form.ScrollBar1));
             },
             [&] {
               QEvent activate(QEvent::WindowActivate);
               // sendEvent delivers the event before it returns, so any handling of this second
               // activation is over when simTime is read. The third step then shows that the run
               // goes on, and RunStarts, still 1, that it was not started anew.
               QApplication::sendEvent(Widget(form), &activate);
               simTime = SimTime;
             },
             [&] { QVERIFY(SimTime > simTime); }});
    QCOMPARE(run.RunStarts, 1);
    QVERIFY(!run.Runaway);
  }

  // A bar with the keyboard's focus is marked on its thumb; the rest of the bar, and the
  // bar without the focus, look as before.
  void focusMark_data() {
    QTest::addColumn<QString>("bar");
    for (const char* bar :
         {"ScrollBar1", "ScrollBar6", "ScrollBar2", "ScrollBar3", "ScrollBar4", "ScrollBar7"})
      QTest::newRow(bar) << QString::fromLatin1(bar);
  }

  // Grabs the bar once with the focus and once without, then counts the pixels that differ inside
  // and outside the thumb. The window stays active for both pictures, so the focus is what changes
  // between them.
  void focusMark() {
    QFETCH(QString, bar);
    TProgramRun& run = *Program;
    QWidget* widget = Control(bar);
    auto* slider = qobject_cast<QScrollBar*>(widget);
    QVERIFY(slider);
    QImage focused, unfocused;
    run.Run({[&] {
      // The focus is the window's only while the window is active.
      QWidget* window = Widget(run.Form);
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
      widget->setFocus();
      focused = widget->grab().toImage();
      // The focus goes to another control instead of being cleared, so the window still has a
      // focus widget and only the bar loses its mark.
      Widget(run.Form->Button7)->setFocus();
      unfocused = widget->grab().toImage();
    }});
    QStyleOptionSlider option;
    // The option is filled by hand because the bar's own initStyleOption is protected. The style
    // works out the thumb's place from range, position and page step, so a field left out here
    // would give a rectangle that doesn't match the painted thumb.
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    if (slider->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarSlider, slider);
    // An empty rectangle contains no point, and every marked pixel would then count as outside.
    QVERIFY(!thumb.isEmpty());
    const qreal scale = focused.devicePixelRatio();
    int markedInside = 0, changedOutside = 0;
    for (int y = 0; y < focused.height(); ++y) {
      for (int x = 0; x < focused.width(); ++x) {
        if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
        // The grabbed picture is in device pixels, the thumb in logical ones. At a scale of 1.5,
        // device column 31 becomes 31 / 1.5 = 20.67, cut to logical column 20.
        const QPoint logical(int(x / scale), int(y / scale));
        (thumb.contains(logical) ? markedInside : changedOutside)++;
      }
    }
    QVERIFY2(markedInside >= 4, qPrintable(QStringLiteral("%1 pixels marked").arg(markedInside)));
    QCOMPARE(changedOutside, 0);
  }

  void colours_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("color");
    const QColor window(89, 89, 89), panel(78, 78, 78);
    QTest::newRow("window right of the panels") << QPoint(1100, 300) << window;
    QTest::newRow("window below the panels") << QPoint(500, 800) << window;
    QTest::newRow("gap below the drawing area") << QPoint(400, 602) << window;
    QTest::newRow("gap right of the drawing area") << QPoint(802, 300) << window;
    QTest::newRow("gap between view and program panel") << QPoint(900, 388) << window;
    QTest::newRow("run panel") << QPoint(460, 700) << panel;
    QTest::newRow("view panel") << QPoint(1000, 200) << panel;
    QTest::newRow("program panel") << QPoint(900, 500) << panel;
    // This point, (175, 654), lies on a label and must show the panel's colour, so the label may
    // not paint a background of its own.
    QTest::newRow("label on the run panel") << QPoint(16 + 159, 604 + 36 + 14) << panel;
  }

  void colours() {
    QFETCH(QPoint, point);
    QFETCH(QColor, color);
    QImage shown;
    Program->Run({[&] { shown = Widget(Program->Form)->grab().toImage(); }});
    const qreal scale = shown.devicePixelRatio();
    // The points are logical, the picture is in device pixels: at a scale of 1.5, (1100, 300) is
    // read at (1650, 450).
    QCOMPARE(shown.pixelColor(QPoint(int(point.x() * scale), int(point.y() * scale))), color);
  }

  void tabOrder_data() {
    QTest::addColumn<bool>("infoOpen");
    QTest::addColumn<QStringList>("order");
    // From the focus on ScrollBar1, Tab goes through the rest and back to it.
    const auto order = [](const char* list) {
      QStringList names;
      for (const QJsonValue& name : Designed(list))
        names << name.toString();
      // Moves the first name to the end, so A, B, C becomes B, C, A. The designed list must not be
      // empty and must begin with ScrollBar1, where tabOrder() sets the focus.
      names.append(names.takeFirst());
      return names;
    };
    QTest::newRow("info panel closed") << false << order("tabOrder");
    QTest::newRow("info panel open") << true << order("tabOrderWithInfoOpen");
  }

  void tabOrder() {
    QFETCH(bool, infoOpen);
    QFETCH(QStringList, order);
    TProgramRun& run = *Program;
    QStringList visited;
    run.Run({[&] {
               if (infoOpen) run.Click(run.Form->Button2);
               Widget(run.Form->ScrollBar1)->setFocus();
             },
             [&] {
               // Tab is pressed once for each name in the list. The last press must land on
               // ScrollBar1 again, which proves that the ring is closed and holds no further
               // control.
               for (int i = 0; i < order.size(); ++i) {
                 // The key goes to whichever widget has the focus at that moment, since the press
                 // before has moved it.
                 TProgramRun::Key(Widget(run.Form)->focusWidget(), Qt::Key_Tab);
                 visited << Widget(run.Form)->focusWidget()->objectName();
               }
             }});
    QCOMPARE(visited, order);
  }

  // The frame stays 800 × 600 logical pixels; on a denser screen Qt shows each of its
  // pixels as a block of device pixels.
  void frameAtScreenScale() {
    QImage shown;
    QImage frame;
    Program->Run({[&] {
      shown =
          Widget(Program->Form->PaintBox1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
      // The frame is taken in the same step as the grab, so both belong to the same moment of the
      // run, and copied so that later drawing can't change it.
      frame = LastFrame(*Program->Form->PaintBox1).copy();
    }});
    QCOMPARE(Widget(Program->Form->PaintBox1)->size(), QSize(800, 600));
    QCOMPARE(frame.size(), QSize(800, 600));
    const qreal scale = Widget(Program->Form)->devicePixelRatioF();
    QCOMPARE(shown.size(), QSize(int(800 * scale), int(600 * scale)));
    int differing = 0;
    int blue = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const QRgb pixel = frame.pixel(x, y);
        if (pixel == qRgb(0, 0, 255)) ++blue;
        // One device pixel is read for each frame pixel, near the top left of its block: at a
        // scale of 2, frame pixel (10, 10) is compared with (20, 20).
        if (shown.pixel(int(x * scale), int(y * scale)) != pixel) ++differing;
      }
    }
    // Makes sure the net was drawn. Two blank pictures would also agree in every pixel and prove
    // nothing.
    QVERIFY(blue > 1000);
    QCOMPARE(differing, 0);
  }
};

}  // namespace raumwogen

// Supplies main(), which makes the application object and runs the tests. It stands outside the
// namespace, hence the qualified name. The .moc file below is needed because a class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_MAIN(raumwogen::TLayoutTest)
#include "layout_test.moc"
