// The drawing area puts only what changed since the last frame on the screen. After
// frames whose meshes cover different parts of the picture, what the screen holds is
// the frame, pixel for pixel.
#include <QScreen>
#include <QTest>

#include "loop/frame_loop.h"
#include "program_run.h"

namespace raumwogen {

namespace {

// What the screen holds of the drawing area: the window's backing store as the last
// repaints left it, not a fresh rendering of the widget.
QImage OnScreen(TForm1& form) {
  return PixelsOf(
      Widget(form)->screen()->grabWindow(Widget(form)->winId(), 0, 0, 800, 600).toImage());
}

// One user action: a key on a control, or a click on a button.
struct TAction {
  QString Control;
  Qt::Key Key = Qt::Key_unknown;
};

}  // namespace
}  // namespace raumwogen

Q_DECLARE_METATYPE(raumwogen::TAction)

namespace raumwogen {

class TPaintBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsEachFrameExactly_data() {
    QTest::addColumn<QList<TAction>>("actions");
    const TAction zoomIn{"ScrollBar7", Qt::Key_End}, zoomOut{"ScrollBar7", Qt::Key_Home};
    const TAction pause{"Button4", Qt::Key_unknown};
    QTest::newRow("zoom 30, then 5") << QList<TAction>{zoomIn, zoomOut};
    QTest::newRow("zoom 5, then 30") << QList<TAction>{zoomOut, zoomIn};
    QTest::newRow("turned about Z, then about X")
        << QList<TAction>{{"ScrollBar4", Qt::Key_End}, {"ScrollBar2", Qt::Key_Home}};
    QTest::newRow("turned and zoomed while paused")
        << QList<TAction>{pause, {"ScrollBar3", Qt::Key_End}, zoomIn, zoomOut};
  }

  // Every action is followed by two steps of the loop (frames, unless paused); after
  // each the screen shows the last frame exactly.
  void showsEachFrameExactly() {
    QFETCH(QList<TAction>, actions);
    TProgramRun run;
    TForm1& form = *run.Form;
    int checks = 0;
    const auto check = [&] {
      QCOMPARE(OnScreen(form), PixelsOf(LastFrame(*form.PaintBox1)));
      ++checks;
    };
    std::vector<TProgramRun::TStep> steps{[&] { run.Click(form.Button8); }, check};
    for (const TAction& action : actions) {
      steps.push_back([&run, &form, action] {
        QWidget* control = Widget(form)->findChild<QWidget*>(action.Control);
        QVERIFY(control);
        if (action.Key == Qt::Key_unknown) {
          run.Click(control);
        } else {
          TProgramRun::Key(control, action.Key);
        }
      });
      steps.push_back(check);
      steps.push_back(check);
    }
    run.Run(steps);
    QVERIFY(!run.Runaway);
    QCOMPARE(checks, 1 + 2 * actions.size());
  }

  // At the smallest zoom the mesh covers a small part of the picture, and only that part
  // changes from frame to frame.
  void copiesOnlyWhatChanged() {
    TProgramRun run;
    TForm1& form = *run.Form;
    QRect changed;
    run.Run({[&] { run.Click(form.Button8); },
             [&] { TProgramRun::Key(form.ScrollBar7, Qt::Key_Home); },
             {},
             [&] {
               changed = LastChange(*form.PaintBox1);
               QCOMPARE(OnScreen(form), PixelsOf(LastFrame(*form.PaintBox1)));
             }});
    QVERIFY(!run.Runaway);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(changed.width() * changed.height() < 800 * 600 / 4,
             qPrintable(QStringLiteral("%1 x %2").arg(changed.width()).arg(changed.height())));
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::TPaintBoxTest)
#include "paint_box_test.moc"
