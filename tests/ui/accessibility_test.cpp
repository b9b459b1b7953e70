// What a screen reader learns of the window through Qt's accessibility, in the window's
// language: every control's role, name and value, the bars' positions with their units,
// the drawing area's description kept current, the info picture's text alternative; and
// how the language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QProcess>
#include <QTest>

#include <memory>

#include "program_run.h"
#include "sim/masses.h"

namespace raumwogen {

namespace {

// Checks what Qt's accessibility layer reports for a running window against the wording of the
// language that window chose. Each test gets a program of its own: it finds a control by its
// object name, asks Qt for that control's accessible interface and compares role, name, value or
// description. Functions ending in _data supply the rows for the test of the same name. The
// language tests stand apart: one calls the choosing function directly, the other starts this same
// executable again with a changed environment, and main then prints the language code instead of
// running tests. The launcher must set RAUMWOGEN_EXPECT_LANGUAGE.
QAccessibleInterface* Accessible(QWidget* control) {
  return QAccessible::queryAccessibleInterface(control);
}

// Without an interface it returns a marker text, so a comparison fails with a readable message
// instead of a null pointer being followed.
QString Said(QWidget* control, QAccessible::Text kind) {
  QAccessibleInterface* accessible = Accessible(control);
  return accessible ? accessible->text(kind) : QStringLiteral("(no interface)");
}

// The language a run of this test was started in (ctest runs it once per language).
QString Expected(const char* german, const char* english, TLanguage language) {
  // The literals hold umlauts, so they are decoded as UTF-8 explicitly.
  return QString::fromUtf8(language == TLanguage::German ? german : english);
}

}  // namespace

// Qt Test calls init before and cleanup after each data row, not just once per function, so rows
// can't influence one another.
class TAccessibilityTest : public QObject {
  Q_OBJECT

 private:
  // Owned here and valid only between init and cleanup. Bar positions, pause and orbit left by one
  // row vanish with it.
  std::unique_ptr<TProgramRun> Program;

  // Read from the form itself, so the expected texts follow the language the window really has.
  // Whether that is the right language is checked in languageOfTheRun alone.
  TLanguage Language() const { return Program->Form->Language; }
  // Searches the form's children at every depth and gives null if no control has that object name.
  QWidget* Control(const char* name) {
    return Widget(Program->Form)->findChild<QWidget*>(QString::fromLatin1(name));
  }

 private slots:
  void init() { Program = std::make_unique<TProgramRun>(); }
  // Ends the old program before init builds the next. Without this, the assignment in init would
  // construct the new one while the old one still lived.
  void cleanup() { Program.reset(); }

  // ctest says which language this run should be in.
  void languageOfTheRun() {
    const QByteArray expected = qgetenv("RAUMWOGEN_EXPECT_LANGUAGE");
    // An unset variable gets a message of its own, since a bare comparison with an empty text
    // would not tell what is wrong.
    QVERIFY2(!expected.isEmpty(), "RAUMWOGEN_EXPECT_LANGUAGE is not set");
    QCOMPARE(QByteArray(LanguageCode(Language())), expected);
    // Qt's default locale has to agree with the window's language as well. Only the language part
    // counts: "de_DE" is cut to "de".
    QCOMPARE(QLocale().name().left(2), QString::fromLatin1(expected));
  }

  void controls_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("valueGerman");
    QTest::addColumn<QString>("valueEnglish");
    // The two value texts may be left out because controls() compares them for sliders only.
    const auto row = [](const char* name, QAccessible::Role role, const char* german,
                        const char* english, const char* valueGerman = "",
                        const char* valueEnglish = "") {
      QTest::newRow(name) << int(role) << QString::fromUtf8(german) << QString::fromUtf8(english)
                          << QString::fromUtf8(valueGerman) << QString::fromUtf8(valueEnglish);
    };
    const auto slider = QAccessible::Slider;
    const auto button = QAccessible::Button;
    // Speed and mass carry no unit, so their value is the bare position in both languages. The
    // slider rows expect the positions of a freshly started window.
    row("ScrollBar1", slider, "Umlaufgeschwindigkeit", "Orbital speed", "800", "800");
    row("ScrollBar6", slider, "Masse", "Mass", "80", "80");
    row("ScrollBar2", slider, "Drehen um X", "Rotate about X", "60 Grad", "60 degrees");
    row("ScrollBar3", slider, "Drehen um Y", "Rotate about Y", "41 Grad", "41 degrees");
    row("ScrollBar4", slider, "Drehen um Z", "Rotate about Z", "20 Grad", "20 degrees");
    // The zoom bar counts in tenths: position 12 is spoken as 1.2, with a decimal comma in German.
    row("ScrollBar7", slider, "Zoom", "Zoom", "Faktor 1,2", "factor 1.2");
    row("Button1", button, "Null", "Reset");
    row("Button4", button, "Pause", "Pause");
    row("Button5", button, "Weiter", "Continue");
    row("Button8", button, "Massen bewegen", "Move masses");
    row("Button9", button, "Massen stoppen", "Stop masses");
    row("Button6", button, "Infobox schließen", "Close info box");
    row("Button7", button, "Rücksetzen", "Reset view");
    row("Button3", button, "Ende", "Exit");
    row("Button2", button, "Info", "Info");
    row("CheckBox2", QAccessible::CheckBox, "Kreuzgitter", "Cross grid");
    row("PaintBox1", QAccessible::Graphic, "Membran", "Membrane");
    row("Label1", QAccessible::StaticText, "Umlaufgeschwindigkeit", "Orbital speed");
    row("Label2", QAccessible::StaticText, "klein", "small");
    row("Label4", QAccessible::StaticText, "groß", "large");
    row("Label6", QAccessible::StaticText, "Drehen", "Rotate");
    row("Label11", QAccessible::StaticText, "graphische Darstellung", "Graphical display");
  }

  void controls() {
    QFETCH(int, role);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QFETCH(QString, valueGerman);
    QFETCH(QString, valueEnglish);
    // The row's name doubles as the control's object name, so a new row must be named exactly like
    // the control it checks.
    QWidget* control = Control(QTest::currentDataTag());
    QVERIFY(control);
    QAccessibleInterface* accessible = Accessible(control);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    const bool inGerman = Language() == TLanguage::German;
    QCOMPARE(accessible->text(QAccessible::Name), inGerman ? german : english);
    if (role == QAccessible::Slider) {
      QCOMPARE(accessible->text(QAccessible::Value), inGerman ? valueGerman : valueEnglish);
      QAccessibleValueInterface* value = accessible->valueInterface();
      QVERIFY(value);
      // The value interface reports the bar's raw numbers, not the spoken text: for the zoom that
      // is 12 here, while the text above says "factor 1.2".
      auto* bar = Find<TScrollBar>(*Program->Form, control->objectName());
      QCOMPARE(value->currentValue().toInt(), bar->Position());
      QCOMPARE(value->minimumValue().toInt(), bar->Min());
      QCOMPARE(value->maximumValue().toInt(), bar->Max());
    }
  }

  // The unit follows the position; setting the value through the interface moves the bar
  // as the user would.
  void valuesWithUnits_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    const auto row = [](const char* name, const char* bar, int position, const char* german,
                        const char* english) {
      QTest::newRow(name) << QString::fromLatin1(bar) << position << QString::fromUtf8(german)
                          << QString::fromUtf8(english);
    };
    row("rotation at its minimum", "ScrollBar2", -180, "-180 Grad", "-180 degrees");
    // English takes the singular for 1 and for -1, but the plural for 0. "Grad" stays the same
    // throughout.
    row("rotation at one degree", "ScrollBar3", 1, "1 Grad", "1 degree");
    row("rotation at minus one degree", "ScrollBar4", -1, "-1 Grad", "-1 degree");
    row("rotation at zero", "ScrollBar4", 0, "0 Grad", "0 degrees");
    row("zoom at its minimum", "ScrollBar7", 5, "Faktor 0,5", "factor 0.5");
    // A whole factor keeps its decimal place: position 20 reads "2.0", not "2".
    row("zoom at a whole factor", "ScrollBar7", 20, "Faktor 2,0", "factor 2.0");
    row("zoom at its maximum", "ScrollBar7", 30, "Faktor 3,0", "factor 3.0");
    row("speed at its maximum", "ScrollBar1", 1000, "1000", "1000");
  }

  void valuesWithUnits() {
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(QString, german);
    QFETCH(QString, english);
    auto* control = Find<TScrollBar>(*Program->Form, bar);
    Accessible(Widget(control))->valueInterface()->setCurrentValue(position);
    // The position is compared before the text, so a failure below points to the wording and not
    // to a bar that didn't move.
    QCOMPARE(control->Position(), position);
    QCOMPARE(Said(Widget(control), QAccessible::Value),
             Language() == TLanguage::German ? german : english);
  }

  // The drawing area says what it shows, and says it anew when that changes.
  void drawingAreaDescription() {
    TProgramRun& run = *Program;
    TForm1& form = *run.Form;
    const TLanguage language = Language();
    // Asks for the description afresh at each call, so every reading shows the text as it stands
    // at that step.
    const auto described = [&] { return Said(Widget(form.PaintBox1), QAccessible::Description); };
    const QString resting = Expected(
        "Die Membran als blaues Drahtgitter: die beiden Massen ruhen, die Rechnung läuft.",
        "The membrane as a blue wire mesh: the two masses rest, the computation runs.", language);
    const QString restingPaused = Expected(
        "Die Membran als blaues Drahtgitter: die beiden Massen ruhen, die Rechnung ist "
        "angehalten.",
        "The membrane as a blue wire mesh: the two masses rest, the computation is paused.",
        language);
    const QString orbiting = Expected(
        "Die Membran als blaues Drahtgitter: die beiden Massen umkreisen einander, die Rechnung "
        "läuft.",
        "The membrane as a blue wire mesh: the two masses orbit each other, the computation "
        "runs.",
        language);
    const QString orbitingPaused = Expected(
        "Die Membran als blaues Drahtgitter: die beiden Massen umkreisen einander, die Rechnung "
        "ist angehalten.",
        "The membrane as a blue wire mesh: the two masses orbit each other, the computation is "
        "paused.",
        language);
    // Readings are only collected during the run and compared once it has ended, so a failure
    // shows the whole sequence.
    QStringList seen;
    // Each click and each reading is a step of its own, so a description is read in a later step
    // than the click that changes it.
    run.Run({[&] { seen << described(); }, [&] { form.Button4->Click(); },  // "Pause"
             [&] { seen << described(); },
             [&] { form.Button8->Click(); },  // "Massen bewegen" ends the pause
             [&] { seen << described(); }, [&] { form.Button4->Click(); },
             [&] { seen << described(); },
             [&] { form.Button1->Click(); },  // "Null" ends the pause too
             [&] { seen << described(); }, [&] { form.Button9->Click(); },  // "Massen stoppen"
             [&] { seen << described(); }});
    // The fifth entry is "orbiting" because "Null" ends the pause but leaves the masses moving;
    // only "Massen stoppen" brings them to rest. Comparing whole lists also proves that all six
    // readings took place.
    QCOMPARE(seen,
             (QStringList{resting, restingPaused, orbiting, orbitingPaused, orbiting, resting}));
  }

  // The info picture's text alternative is its paragraph, in the window's language; the
  // picture itself is the one of that language.
  void infoPicture() {
    // The info panel is not opened first: the picture's text has to be there even before the user
    // asks for it.
    QWidget* image = Control("Image2");
    QAccessibleInterface* accessible = Accessible(image);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    const QString name = accessible->text(QAccessible::Name);
    const bool inGerman = Language() == TLanguage::German;
    QVERIFY2(name.startsWith(inGerman ? QStringLiteral("Das Programm berechnet, wie sich Störungen")
                                      : QStringLiteral("The program computes how disturbances")),
             qPrintable(name));
    // The formula is the same in both languages, so it is checked without a choice.
    QVERIFY(name.contains(QStringLiteral("ẍ(i,j) = −(D/m)·x(i,j) + k·")));
    QVERIFY(name.endsWith(inGerman ? QStringLiteral("in festgelegten Grenzen verändern.")
                                   : QStringLiteral("varied within set limits.")));
    const TPicture& picture = Program->Form->Image2->Picture;
    // Both languages' pictures have this size. Checking it first also keeps two empty images from
    // passing as equal below.
    QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(734, 538));
    const QImage shipped(AssetPath(inGerman ? "info.jpg" : "info_en.jpg"));
    QCOMPARE(PixelsOf(ImageOf(picture)), PixelsOf(shipped));
  }

  // The language as the desktop's environment asks for it: each case in a program of its
  // own, since Qt reads the environment once.
  void languageFromEnvironment_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");
    const auto row = [](const char* name, QStringList environment, const char* language) {
      QTest::newRow(name) << environment << QString::fromLatin1(language);
    };
    // German is the fallback: it also answers for French and for the C locale in the rows below.
    row("nothing set", {}, "de");
    row("LANG German", {"LANG=de_DE.UTF-8"}, "de");
    row("LANG English", {"LANG=en_US.UTF-8"}, "en");
    row("LANG British English", {"LANG=en_GB.UTF-8"}, "en");
    row("LANG French", {"LANG=fr_FR.UTF-8"}, "de");
    row("LANG C", {"LANG=C"}, "de");
    row("LANG C.UTF-8", {"LANG=C.UTF-8"}, "de");
    row("LC_MESSAGES before LANG", {"LANG=de_DE.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, "en");
    row("LC_ALL before LC_MESSAGES", {"LC_MESSAGES=de_DE.UTF-8", "LC_ALL=en_US.UTF-8"}, "en");
    row("LANGUAGE before LANG", {"LANG=de_DE.UTF-8", "LANGUAGE=en"}, "en");
    // The list is read from left to right and unknown entries are skipped: "fr" is passed over,
    // "en" is taken, and "de" is not reached.
    row("LANGUAGE: the first the program has", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:en:de"}, "en");
    row("LANGUAGE: German before English", {"LANG=en_US.UTF-8", "LANGUAGE=nl:de:en"}, "de");
    // A LANGUAGE list without a match does not hand over to LANG: the result is the German
    // fallback although LANG asks for English.
    row("LANGUAGE: none the program has", {"LANG=en_US.UTF-8", "LANGUAGE=fr:it"}, "de");
  }

  void languageFromEnvironment() {
    // The probe's language settings come from the row alone, so repeating this in the English run
    // would show nothing new.
    if (Language() != TLanguage::German) QSKIP("once, in the German run");
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QProcess probe;
    QStringList clean;
    for (const QString& entry : QProcess::systemEnvironment()) {
      // The prefix "LANG" removes LANGUAGE too. Any such setting inherited from the test's own run
      // could override the row's, and "nothing set" would not be true.
      if (!entry.startsWith(QLatin1String("LANG")) && !entry.startsWith(QLatin1String("LC_")))
        clean << entry;
    }
    probe.setEnvironment(clean + environment);
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-language")});
    // False if the probe could not be started or has not ended within 20 seconds, so a hanging
    // probe can't block the tests forever.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    // The probe ends its output with a newline, which trimmed() removes before the comparison.
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), language);
  }

  // Tags as browsers and systems write them.
  void chooseLanguage_data() {
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << QStringList{} << "de";
    QTest::newRow("English with a region") << QStringList{"en-GB", "de"} << "en";
    QTest::newRow("a POSIX locale name") << QStringList{"en_US.UTF-8"} << "en";
    QTest::newRow("upper case") << QStringList{"EN"} << "en";
    QTest::newRow("German before English") << QStringList{"de-AT", "en"} << "de";
    // Order decides only among languages the program has: both French tags are skipped, then
    // "en-US" counts as English.
    QTest::newRow("an unknown one first") << QStringList{"fr-FR", "fr", "en-US"} << "en";
    QTest::newRow("only unknown ones") << QStringList{"pl", "C"} << "de";
    QTest::newRow("an empty tag") << QStringList{"", "en"} << "en";
    QTest::newRow("not a prefix match") << QStringList{"eng", "dee", "en"} << "en";
  }

  void chooseLanguage() {
    QFETCH(QStringList, preferred);
    QFETCH(QString, language);
    // ChooseLanguage takes standard strings, so the Qt strings of the row are converted first,
    // keeping their order of preference.
    std::vector<std::string> tags;
    for (const QString& tag : preferred)
      tags.push_back(tag.toStdString());
    QCOMPARE(QString::fromLatin1(LanguageCode(ChooseLanguage(tags))), language);
  }
};

}  // namespace raumwogen

// With --print-language: the language the window is made in, and nothing else.
int main(int argc, char** argv) {
  // Only this exact call with a single argument is the probe. Other arguments go on to Qt Test, so
  // single test functions can still be picked by name.
  if (argc == 2 && qstrcmp(argv[1], "--print-language") == 0) {
    // Must be set before the application object is made, since Qt picks its platform plugin then.
    // With "offscreen" the probe needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    raumwogen::TApplication application(argc, argv);
    application.Initialize();
    raumwogen::TForm1 form;
    // Taken from a real form rather than from the choosing function, so the probe covers the whole
    // way from the environment to the window.
    std::printf("%s\n", raumwogen::LanguageCode(form.Language));
    return 0;
  }
  // Made before the test object and destroyed after it, because widgets may exist only while a
  // QApplication does.
  QApplication app(argc, argv);
  raumwogen::TAccessibilityTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "accessibility_test.moc"
