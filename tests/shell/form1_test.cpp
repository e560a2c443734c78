/*
 * Drives the real main window with synthesized key presses, clicks and menu choices, then compares
 * what its controls, its engine and a set of fake services hold afterwards. A fixture builds a
 * fresh window over fresh fakes for a test; the fakes supply the time of day, the decimal
 * separator, the report folder and the answers to message boxes, and record what the window asked
 * for. Tests typically fill in one known set of inputs, change one thing, trigger a command and
 * check both what changed and what stayed. Long work, such as the year report, goes on only while
 * the event loop runs, so those tests wait on the engine's state. The summer-time and almanac
 * dialogs are also tested on their own, without the main window.
 */
#include "shell/form1.h"
#include "shell/summer_switch_dialog.h"
#include "shell/almanac_dialog.h"

#include "common/settings.h"
#include "report/report_file.h"
#include "commands/prelude.h"
#include "commands/year_chart_command.h"
#include "window/file_url.h"
#include "report/report_text.h"
#include "commands/year_report_command.h"
#include "input/fields.h"
#include "shell/about_box.h"
#include "shell/field_edit.h"
#include "shell/picture_box.h"
#include "shell/system_menu.h"
#include "shell/utf8_text.h"

#include "fake_services.h"
#include "../window/fake_settings_store.h"
#include "../worked_example_labels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sunrise::shell {
namespace {

// Holds one window and the fakes behind it for the length of a test. The window keeps using the
// fakes after it is built, since a changed separator or folder takes effect at the next command,
// so the fakes have to outlive it.
class Form1Test : public ::testing::Test {
 protected:
  // The default locale is set before the window is built, so widgets created during construction
  // pick it up. The old window goes first, because it refers to the services replaced on the next
  // line. The window is loaded before it is shown, so tests start from the state a user first
  // sees.
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    form.reset();
    services = std::make_unique<FakeServices>();
    form = std::make_unique<Form1>(*services, *services, services->settings);
    form->load();
    form->show();
  }
  // The default locale belongs to the whole process, so it is put back to C to keep a test's
  // Russian setting from reaching tests of other fixtures.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // Finds a descendant of the window by object name and type. A wrong name or type records a
  // failure and gives null, because a fatal assertion cannot be used in a function that returns a
  // value; callers that dereference the result need a name that exists. The about box reuses names
  // such as Label1 and Command1, but it has no parent, so this search does not reach into it.
  template <class W = QWidget>
  W* control(const char* name) const {
    W* w = form->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Inside the fixtures this member hides the free function of the same name, which is why test
  // bodies write sunrise::text when they want one of the program's own texts.
  QString text(const char* label) const { return control<QLabel>(label)->text(); }
  // Asks whether the control itself was hidden, not whether it is on screen, so the answer does
  // not depend on the state of the window around it.
  bool shown(const char* name) const { return !control(name)->isHidden(); }

  // Types into the fields as the user would, one field after another.
  void type(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (auto [name, typed] : entries) {
      auto* field = control<QLineEdit>(name);
      // Selecting everything and pressing Delete empties the field first, so an entry with ""
      // leaves it blank. Key events are used instead of setText because setText does not emit
      // textEdited and would bypass the field's key handling.
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, QString::fromUtf8(typed));
    }
  }
  // The inputs are 1 January 2024, 55°45' N, 37°37' E, zone 3. Text11 and Text12 are left alone,
  // so Text12 keeps its opening -6, and a test that has changed either of them must set it again
  // itself.
  void typeWorkedExample() {
    type({{"Text1", "1"}, {"Text2", "1"}, {"Text3", "2024"}, {"Text4", "55"}, {"Text7", "45"},
          {"Text9", "N"}, {"Text5", "37"}, {"Text8", "37"}, {"Text10", "E"}, {"Text6", "3"}});
  }
  void pressCompute() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }
  // Every label that shows, as drawn, inside the client area and off every
  // picture that shows.
  void expectLabelsFit() {
    QWidget* client = control("Label1")->parentWidget();
    const QRect area(QPoint(0, 0), client->size());
    // The bounds used below come from the client's actual size, so that size is pinned first;
    // otherwise a window that had grown would let misplaced labels pass.
    EXPECT_EQ(area.size(), QSize(692, 449));
    std::vector<std::pair<QString, QRect>> pictures;
    for (int i = 1; i <= 10; ++i) {
      const QString name = QStringLiteral("Image%1").arg(i);
      QWidget* picture = client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
      if (picture != nullptr && picture->isVisible()) pictures.emplace_back(name, picture->geometry());
    }
    int labels = 0;
    for (QLabel* label : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      // Pictures are labels by inheritance, so the search returns them too, and the name prefix
      // drops them. Empty labels are skipped because they draw nothing that could overlap.
      if (!label->isVisible() || label->text().isEmpty() || !label->objectName().startsWith(u"Label")) continue;
      ++labels;
      // The text as drawn, whatever size the label was given.
      QRect drawn = label->geometry();
      // A label narrower than its text would hide an overflow if only its geometry were checked.
      // With a geometry 100 pixels wide and a text needing 120, the rectangle tested is 120 wide.
      drawn.setWidth(std::max(drawn.width(), label->sizeHint().width()));
      // QRect::right() is the last pixel inside the rectangle, left + width - 1, so one is added
      // to print the edge just past it; bottom() works the same way.
      const std::string what = label->objectName().toStdString() + " \"" + label->text().toStdString() + "\" at " +
                               std::to_string(drawn.left()) + "," + std::to_string(drawn.top()) + " to " +
                               std::to_string(drawn.right() + 1) + "," + std::to_string(drawn.bottom() + 1) + " in " +
                               QFontInfo(label->font()).family().toStdString();
      EXPECT_TRUE(area.contains(drawn)) << what << " runs past the client area";
      for (const auto& [name, place] : pictures)
        EXPECT_FALSE(drawn.intersects(place)) << what << " overlaps " << name.toStdString();
    }
    // These floors keep the loops above from passing on an almost empty window, for instance if
    // the labels were renamed or no longer direct children of the client.
    EXPECT_GE(labels, 30);
    EXPECT_GE(pictures.size(), 3u) << "the seagull and the two seahorses";
  }

  // Declared before the window so that it is destroyed after it; members are destroyed in reverse
  // order, and the window refers to these services.
  std::unique_ptr<FakeServices> services;
  std::unique_ptr<Form1> form;
};

// The result labels of the worked example, read once.
const std::vector<std::pair<std::string, std::string>> kWorkedExample = testing::workedExampleLabels();

TEST_F(Form1Test, WorkedExampleEndToEnd) {
  typeWorkedExample();
  pressCompute();
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(kWorkedExample.empty());
  for (const auto& [label, expected] : kWorkedExample) EXPECT_EQ(text(label.c_str()), QString::fromStdString(expected)) << label;
  EXPECT_EQ(control("Label37")->toolTip(),
            QStringLiteral("Продолжительность сумерек гражданских/навигационных/астрономических в минутах"));
  // A normal day: the banners and the penguins hidden, the year-report
  // button where it was but moved out of the result area.
  for (const char* hidden : {"Image1", "Image2", "Image7", "Image9"}) EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_TRUE(shown("Image8"));
  // The two pictures of the year-report button share one place, so swapping them does not move the
  // button. In twips that place is 7800 × 2880, and at 15 to a pixel this gives 520 across; the
  // height has changed to 8 from the 192 at which the window opens.
  EXPECT_EQ(control("Image8")->geometry(), QRect(520, 8, 43, 31));
  EXPECT_EQ(control("Image9")->geometry(), QRect(520, 8, 43, 31));
  EXPECT_EQ(control<QLineEdit>("Text12")->text(), QStringLiteral("-6"));
  // These three checks look past the labels at what the engine parsed: 45 minutes are 0.75 of a
  // degree, so the latitude is 55.75, and 1 January is day 1.
  EXPECT_EQ(form->engine().observerInput().zone, 3);
  EXPECT_DOUBLE_EQ(form->engine().observerInput().latitude, 55.0 + 45.0 / 60.0);
  EXPECT_EQ(form->engine().dayResult().dayOfYear, 1);
}

// After the worked example every label that shows, in the fonts the system
// gave (Liberation Serif where it has no Times New Roman), stays inside the
// client area and off every picture that shows. Run on Qt's offscreen
// platform and again on an X server.
TEST_F(Form1Test, EveryLabelStaysInsideTheWindowAndOffThePictures) {
  typeWorkedExample();
  pressCompute();
  expectLabelsFit();
  // The same in English, the window's texts switched by its menu item.
  form->engine().onMenuCommand(MenuCommand::language);
  ASSERT_EQ(language(), Language::english);
  // Compute is not pressed again after the switch, so an English "Sunrise" shows that results
  // already on screen are retranslated, not just the fixed captions.
  EXPECT_EQ(text("Label1"), QStringLiteral("Sunrise 8:59"));
  EXPECT_EQ(text("Label16"), QStringLiteral("Enter date"));
  expectLabelsFit();
  // The language is a setting of the whole process, not of this window, and later tests compare
  // Russian texts. The label checks above are non-fatal, so a label that does not fit still lets
  // this line run.
  setLanguage(Language::russian);
}

// The default locale stays Russian in both rounds, yet the second expects a point, so the
// separator must come from the services and not from Qt. It is read at the time of computing: the
// same window with the same inputs gives 2460310,5 and then 2460310.5.
TEST_F(Form1Test, NumbersUseTheDecimalSeparatorOfTheServices) {
  const struct {
    const char* separator;
    const char* julian;
    const char* declination;
  } cases[] = {
      {",", "Юлианская дата 2460310,5 ( 1 )", "Склонение Солнца -23,07 град"},
      {".", "Юлианская дата 2460310.5 ( 1 )", "Склонение Солнца -23.07 град"},
  };
  typeWorkedExample();
  for (const auto& c : cases) {
    services->separator = c.separator;
    pressCompute();
    EXPECT_EQ(text("Label14"), QString::fromUtf8(c.julian)) << c.separator;
    EXPECT_EQ(text("Label12"), QString::fromUtf8(c.declination)) << c.separator;
  }
}

// One input that Compute must refuse. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct RefusalCase {
  const char* name;
  std::pair<const char*, const char*> edit;  // a field and its new text
  const char* message;
};

class Form1RefusalTest : public Form1Test, public ::testing::WithParamInterface<RefusalCase> {};

// A valid computation first fills the labels, then one field is spoiled and Compute pressed again.
// This tells a refusal that leaves the old results standing from one that wipes or partly
// overwrites them.
TEST_P(Form1RefusalTest, ShowsItsMessageAboveTheEarlierResult) {
  const RefusalCase& c = GetParam();
  typeWorkedExample();
  pressCompute();
  type({c.edit});
  pressCompute();
  EXPECT_EQ(text("Label1"), QString::fromUtf8(c.message));
  for (const auto& [label, expected] : kWorkedExample) {
    // Label1 shares its place between the first result and the refusal message, so after a refusal
    // it no longer holds its worked-example text.
    if (label == "Label1") continue;
    EXPECT_EQ(text(label.c_str()), QString::fromStdString(expected)) << label;
  }
  EXPECT_TRUE(text("Label38").isEmpty());
  EXPECT_TRUE(shown("Image8"));
}

// Each case spoils a single field of an otherwise accepted form, so the message can have one
// cause. The 95 fits the two characters Text4 allows, so it is the check at Compute that refuses
// it and not the length limit.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Form1RefusalTest,
    ::testing::Values(RefusalCase{"NoDay", {"Text1", ""}, "Вы ввели неполные данные!"},
                      RefusalCase{"WrongZone", {"Text6", "9"}, "Проверьте, правильно ли вы ввели часовой пояс!"},
                      RefusalCase{"LatitudePastThePole", {"Text4", "95"}, "Введите правильно широту!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& refusal) { return std::string(refusal.param.name); });

// The key is tried with the focus in two different fields and on the button, since the window has
// to catch it whichever of them would receive it first. Each round fills the window again, as the
// previous one has cleared it.
TEST_F(Form1Test, F1ClearsTheResultsWhateverControlHasTheFocus) {
  for (const char* focused : {"Text5", "Text12", "Command1"}) {
    // 1 January at 80° N: a polar night, with the night banner and the
    // stand-by twin of the year-report button.
    typeWorkedExample();
    type({{"Text4", "80"}});
    pressCompute();
    ASSERT_EQ(text("Label1"), QStringLiteral("Полярная ночь!"));
    ASSERT_TRUE(shown("Image2") && shown("Image9"));
    // The polar night has put up Image2 and Image9; going back to a normal day then fills the
    // labels, so there are texts for F1 to clear. The assertion on Label23 makes sure of that, or
    // the emptiness checks would prove nothing.
    typeWorkedExample();
    pressCompute();
    ASSERT_FALSE(text("Label23").isEmpty());

    control(focused)->setFocus();
    // Shift is held to show that the command depends on the key alone and not on the absence of
    // modifiers.
    QTest::keyClick(control(focused), Qt::Key_F1, Qt::ShiftModifier);
    for (const auto& [label, expected] : kWorkedExample) EXPECT_TRUE(text(label.c_str()).isEmpty()) << focused << ": " << label;
    EXPECT_TRUE(shown("Image1") && shown("Image8")) << focused;
    EXPECT_FALSE(shown("Image2") || shown("Image9")) << focused;
    // The fields and the place of the year-report button stay.
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("2024")) << focused;
    EXPECT_EQ(control("Image8")->y(), 8) << focused;
  }
}

TEST_F(Form1Test, F10ShowsThePortraitWhileHeld) {
  QWidget* field = control("Text3");
  EXPECT_FALSE(shown("Image10"));
  // Press and release are sent apart because the portrait is up only between them; a combined key
  // click would leave nothing to observe. The expected 90 × 120 is 1350 × 1800 twips at 15 to a
  // pixel.
  QTest::keyPress(field, Qt::Key_F10);
  EXPECT_TRUE(shown("Image10"));
  EXPECT_EQ(control("Image10")->geometry(), QRect(0, 0, 90, 120));
  QTest::keyRelease(field, Qt::Key_F10);
  EXPECT_FALSE(shown("Image10"));
}

// At 80° N on 1 January the button's two pictures have changed places, Image9 shown and Image8
// hidden, and a click on the one that shows must swap them back.
TEST_F(Form1Test, ClickOnTheStandByTwinBringsTheYearReportButtonBack) {
  typeWorkedExample();
  type({{"Text4", "80"}});
  pressCompute();
  ASSERT_TRUE(shown("Image9"));
  ASSERT_FALSE(shown("Image8"));
  QTest::mouseClick(control("Image9"), Qt::LeftButton);
  EXPECT_FALSE(shown("Image9"));
  EXPECT_TRUE(shown("Image8"));
}

TEST_F(Form1Test, WindowAsItOpens) {
  // The client area inside the window's own frame and caption.
  EXPECT_EQ(form->client()->size(), QSize(692, 449));
  // The window is 8 pixels wider and 27 taller than its client area, the room taken by the frame
  // and caption that count as part of the widget.
  EXPECT_EQ(form->size(), QSize(700, 476));
  // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Мореходные таблицы \"Фальмар - 2008\""));
  EXPECT_FALSE(form->windowIcon().isNull());
  // The window's own focus widget is asked for, which is set even when the window system has not
  // made this window the active one.
  EXPECT_EQ(form->focusWidget(), control("Text1"));

  // The fields: maximum length and text at start.
  const struct {
    const char* name;
    int maxLength;
    const char* text;
  } fields[] = {
      {"Text1", 2, ""},  {"Text2", 2, ""},  {"Text3", 4, ""},     {"Text4", 2, ""},
      {"Text5", 3, ""},  {"Text6", 32767, ""}, {"Text7", 2, ""},  {"Text8", 2, ""},
      {"Text9", 1, ""},  {"Text10", 1, ""}, {"Text11", 1, ""},    {"Text12", 2, "-6"},
  };
  for (const auto& f : fields) {
    // The 32767 expected of Text6 is QLineEdit's default, so that field sets no limit of its own,
    // unlike the others in the table.
    EXPECT_EQ(control<QLineEdit>(f.name)->maxLength(), f.maxLength) << f.name;
    EXPECT_EQ(control<QLineEdit>(f.name)->text(), QString::fromUtf8(f.text)) << f.name;
  }

  // Tab order, round to the start.
  const char* order[] = {"Text1", "Text2", "Text3", "Text4", "Command1", "Text5", "Text6",
                         "Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Text1"};
  // The last name repeats the first, so the final step checks that Tab returns from Text12 to
  // Text1; 14 names give 13 steps.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    // The focus chain also holds widgets that take no focus, such as labels, so these are passed
    // over to reach the one where Tab would stop.
    QWidget* next = control(order[i])->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName().toStdString(), order[i + 1]) << "after " << order[i];
  }

  // Captions, tooltips and colours of the labels.
  const struct {
    const char* name;
    const char* caption;
    const char* tooltip;
    QColor colour;  // invalid: the window's text colour
  } labels[] = {
      {"Label15", "Расчет восхода и захода Солнца", "", QColor(0, 0, 255)},
      {"Label20", "Введите широту", "Зайдите в Фальмар на страничку с координатами городов!", {}},
      {"Label29", "Введите поправки",
       "Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или -6", {}},
      {"Label35", "№ пояса", "Номер часового пояса", {}},
      {"Label34", "летнее время", "Летом +1 к № часового пояса", {}},
      {"Label36", "сумерки", "Для расчета сумерек можно ввести -7 или -6 градусов", {}},
      {"Label28", "E, W", "", {}},
      {"Label1", "", "", QColor(0, 0, 192)},
      {"Label9", "", "", QColor(0, 0, 128)},
      {"Label12", "", "Склонение на момент восхода Солнца", QColor(0, 0, 128)},
      {"Label14", "", "Юлианская дата на полдень Гринвича и порядковый день в году", QColor(0, 0, 128)},
      {"Label7", "", "", QColor(64, 0, 0)},
      {"Label37", "", "Продолжительность сумерек гражданских/навигационных/астрономических в минутах",
       QColor(64, 0, 0)},
      {"Label10", "", "", QColor(0, 128, 128)},
  };
  for (const auto& l : labels) {
    auto* label = control<QLabel>(l.name);
    EXPECT_EQ(label->text(), QString::fromUtf8(l.caption)) << l.name;
    EXPECT_EQ(label->toolTip(), QString::fromUtf8(l.tooltip)) << l.name;
    // font().family() gives the family that was asked for, not the one found, so this holds on a
    // machine without Times New Roman. The check of label widths prints QFontInfo instead, which
    // names the font really used.
    EXPECT_EQ(label->font().family(), QStringLiteral("Times New Roman")) << l.name;
    EXPECT_TRUE(label->font().bold()) << l.name;
    // A default-constructed QColor is invalid, and the {} rows use that to leave the colour
    // unchecked.
    if (l.colour.isValid()) {
      EXPECT_EQ(label->palette().color(QPalette::WindowText), l.colour) << l.name;
    }
  }
  EXPECT_DOUBLE_EQ(control("Label16")->font().pointSizeF(), 9.75);
  EXPECT_DOUBLE_EQ(control("Label15")->font().pointSizeF(), 15.75);
  EXPECT_TRUE(control("Label15")->font().italic());
  EXPECT_DOUBLE_EQ(control("Label38")->font().pointSizeF(), 12.0);
  // The day comes from the services and not from the machine's clock; otherwise this text would
  // match on one day only.
  EXPECT_EQ(control<QLabel>("Label11")->text(), QStringLiteral("Сегодня 22.12.2026"));
  EXPECT_EQ(control<QPushButton>("Command1")->text(), QStringLiteral("Вычислить"));
}

// Every control at its place: twips at 15 to a pixel.
// Labels size themselves to their text, so only their corner is fixed.
TEST_F(Form1Test, EveryControlInItsPlace) {
  struct Place {
    const char* name;
    const char* className;
    // Text1 at 5040 × 960 twips, for example, stands at pixel 336, 64 and measures 33 × 19. Where
    // the division leaves a remainder it is dropped, so Command1's 4583 becomes 305.
    int x, y, width, height;  // twips; 0 × 0 for a label sized to its text
    bool visible;
  };
  const Place places[] = {
      {"Label15", "QLabel", 2925, 240, 0, 0, true},    {"Label16", "QLabel", 240, 975, 0, 0, true},
      {"Label17", "QLabel", 4200, 975, 0, 0, true},    {"Label18", "QLabel", 6240, 975, 0, 0, true},
      {"Label19", "QLabel", 8880, 975, 0, 0, true},    {"Label20", "QLabel", 240, 1335, 0, 0, true},
      {"Label21", "QLabel", 3960, 1335, 0, 0, true},   {"Label22", "QLabel", 6120, 1335, 0, 0, true},
      {"Label27", "QLabel", 8760, 1335, 0, 0, true},   {"Label24", "QLabel", 240, 1680, 0, 0, true},
      {"Label25", "QLabel", 3960, 1680, 0, 0, true},   {"Label26", "QLabel", 6120, 1680, 0, 0, true},
      {"Label28", "QLabel", 8760, 1680, 0, 0, true},   {"Label29", "QLabel", 240, 2040, 0, 0, true},
      {"Label35", "QLabel", 3960, 2040, 0, 0, true},   {"Label34", "QLabel", 5640, 2040, 0, 0, true},
      {"Label36", "QLabel", 8400, 2040, 0, 0, true},
      {"Text1", "sunrise::shell::FieldEdit", 5040, 960, 495, 285, true},
      {"Text2", "sunrise::shell::FieldEdit", 7200, 960, 495, 285, true},
      {"Text3", "sunrise::shell::FieldEdit", 9480, 960, 495, 285, true},
      {"Text4", "sunrise::shell::FieldEdit", 5040, 1320, 495, 285, true},
      {"Text7", "sunrise::shell::FieldEdit", 7200, 1320, 495, 285, true},
      {"Text9", "sunrise::shell::FieldEdit", 9480, 1320, 495, 285, true},
      {"Text5", "sunrise::shell::FieldEdit", 5040, 1680, 495, 285, true},
      {"Text8", "sunrise::shell::FieldEdit", 7200, 1680, 495, 285, true},
      {"Text10", "sunrise::shell::FieldEdit", 9480, 1680, 495, 285, true},
      {"Text6", "sunrise::shell::FieldEdit", 5040, 2040, 495, 285, true},
      {"Text11", "sunrise::shell::FieldEdit", 7200, 2040, 495, 285, true},
      {"Text12", "sunrise::shell::FieldEdit", 9480, 2040, 495, 285, true},
      {"Label1", "QLabel", 720, 3000, 0, 0, true},     {"Label23", "QLabel", 720, 3330, 0, 0, true},
      {"Label8", "QLabel", 720, 3675, 0, 0, true},     {"Label9", "QLabel", 720, 4005, 0, 0, true},
      {"Label12", "QLabel", 720, 4350, 0, 0, true},    {"Label13", "QLabel", 720, 4680, 0, 0, true},
      {"Label14", "QLabel", 720, 5025, 0, 0, true},    {"Label2", "QLabel", 5640, 3000, 0, 0, true},
      {"Label3", "QLabel", 5640, 3330, 0, 0, true},    {"Label4", "QLabel", 5640, 3675, 0, 0, true},
      {"Label5", "QLabel", 5640, 4005, 0, 0, true},    {"Label6", "QLabel", 5640, 4350, 0, 0, true},
      {"Label7", "QLabel", 5640, 4680, 0, 0, true},    {"Label37", "QLabel", 5640, 5025, 0, 0, true},
      {"Label11", "QLabel", 1320, 5760, 0, 0, true},   {"Label10", "QLabel", 7080, 5760, 0, 0, true},
      {"Label38", "QLabel", 240, 3480, 0, 0, false},
      {"Command1", "sunrise::shell::CommandButton", 4583, 5640, 1215, 375, true},
      {"Image8", "sunrise::shell::PictureBox", 7800, 2880, 645, 465, true},
      {"Image9", "sunrise::shell::PictureBox", 7800, 2880, 645, 465, false},
      {"Image3", "sunrise::shell::PictureBox", 240, 6000, 750, 645, true},
      {"Image6", "sunrise::shell::PictureBox", 120, 6000, 900, 570, false},
      {"Image4", "sunrise::shell::PictureBox", 9480, 6000, 750, 645, true},
      {"Image5", "sunrise::shell::PictureBox", 9360, 6000, 900, 570, false},
      {"Image1", "sunrise::shell::PictureBox", 960, 4080, 8400, 540, true},
      {"Image2", "sunrise::shell::PictureBox", 960, 4080, 8400, 540, false},
      {"Image7", "sunrise::shell::PictureBox", 6600, 3480, 3255, 2070, false},
      {"Image10", "sunrise::shell::PictureBox", 0, 0, 1350, 1800, false},
  };
  for (const Place& p : places) {
    QWidget* w = control(p.name);
    ASSERT_NE(w, nullptr) << p.name;
    // The name comes from the meta-object and includes the namespace, so a control replaced by a
    // plain Qt widget, or a subclass lacking its own meta-object, fails here.
    EXPECT_STREQ(w->metaObject()->className(), p.className) << p.name;
    EXPECT_EQ(w->pos(), QPoint(p.x / 15, p.y / 15)) << p.name;
    if (p.width > 0) {
      EXPECT_EQ(w->size(), QSize(p.width / 15, p.height / 15)) << p.name;
    }
    // Tests the hidden flag alone, so controls that overlap on purpose, such as Image1 and Image2
    // at the same place, can be told apart.
    EXPECT_EQ(!w->isHidden(), p.visible) << p.name;
    if (std::string(p.className) != "QLabel") continue;
    // Reached for labels only. It also covers those still empty at this point, whose hint is the
    // size of an empty label.
    EXPECT_EQ(w->size(), w->sizeHint()) << p.name << " is sized to its text";
  }
  // Pictures show a drawing of their control's size.
  for (const Place& p : places) {
    if (std::string(p.name).starts_with("Image")) {
      EXPECT_EQ(control<QLabel>(p.name)->pixmap().size(), QSize(p.width / 15, p.height / 15)) << p.name;
    }
  }
}

class YearReportTest : public Form1Test {
 protected:
  // Moves the worked example to 28 December and puts "1" into Text11. The "1" matters to later
  // checks, because the field keeps it during a report and is emptied when the report ends.
  void typeShortReport() {
    typeWorkedExample();
    type({{"Text1", "28"}, {"Text2", "12"}, {"Text11", "1"}});
  }
  // Presses the picture, and lets the window run until the report has
  // finished, a day a turn of its event loop.
  void pressYearReport() {
    // The click only starts the report; the work is done in the wait, which runs the event loop
    // until the engine says it has finished, for up to 60 seconds. A timeout records a failure and
    // lets the test go on to its own checks.
    QTest::mouseClick(control("Image8"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->engine().reportRunning(); }, 60000));
  }
  // A fresh folder for each test, removed together with the fixture. Creating it can fail, so
  // tests that write into it assert isValid() first.
  QTemporaryDir dir;
};

TEST_F(YearReportTest, WritesTheReportIntoTheFolderAndFinishes) {
  ASSERT_TRUE(dir.isValid());
  // The last part of the path does not exist yet, so the report has to create the folder before it
  // can write.
  services->folder = (std::filesystem::path(dir.path().toStdString()) / "Sunrise").string();
  typeShortReport();
  pressCompute();
  ASSERT_FALSE(text("Label23").isEmpty());

  // While the report runs, its commands and the fields are disabled and a
  // second start is ignored.
  struct Seen {
    // The starting values are the failing ones. Should the callback below not run at all, running
    // stays false and anyEnabled stays true, and the checks after the report fail instead of
    // passing on defaults.
    bool running = false;
    bool anyEnabled = true;
    QString status;
    QString summer;
  } seen;
  // Queued before the picture is pressed, so it fires once the wait in pressYearReport starts
  // turning the event loop, when the report has begun and not yet ended. It writes to locals by
  // reference, which is sound because that wait ends before they go out of scope.
  QTimer::singleShot(0, form.get(), [&] {
    seen.running = form->engine().reportRunning();
    seen.anyEnabled = false;
    for (const char* name : {"Command1", "Image8", "Image9", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                             "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"}) {
      if (control(name)->isEnabled()) seen.anyEnabled = true;
    }
    seen.status = text("Label38");
    seen.summer = control<QLineEdit>("Text11")->text();
    form->engine().onYearReportClick();  // ignored: the report is already running
    pressCompute();      // ignored: Command1 is disabled
  });
  pressYearReport();

  EXPECT_TRUE(seen.running);
  EXPECT_FALSE(seen.anyEnabled);
  EXPECT_EQ(seen.status, qs(sunrise::text(Text::reportWait)));
  EXPECT_EQ(seen.summer, QStringLiteral("1"));

  EXPECT_FALSE(form->engine().reportRunning());
  // The name is rebuilt from the engine's parsed input and the decimal separator, so the "," has
  // to match the separator the fake services give by default.
  const std::filesystem::path written =
      std::filesystem::path(services->folder) / sunrise::reportFileName(form->engine().observerInput(), ",");
  EXPECT_EQ(text("Label38"),
            QStringLiteral("Расчеты закончены и произведена их запись в файл! (летнее время: по правилу)\n") +
                qs(written.string()));
  EXPECT_TRUE(shown("Label38"));
  // The same field still held "1" during the run, so it is the end of the report that empties it
  // and not its start.
  EXPECT_TRUE(control<QLineEdit>("Text11")->text().isEmpty());
  EXPECT_TRUE(control("Command1")->isEnabled() && control("Image8")->isEnabled() && control("Text1")->isEnabled());
  EXPECT_TRUE(control<QTimer>("Timer2")->isActive());
  // The results of the Compute command are cleared, Label1 too; the day
  // banner and the year-report button are shown.
  for (const auto& [label, expected] : kWorkedExample) EXPECT_TRUE(text(label.c_str()).isEmpty()) << label;
  EXPECT_TRUE(shown("Image1") && shown("Image8"));
  EXPECT_FALSE(shown("Image2") || shown("Image7") || shown("Image9"));

  const std::filesystem::path file =
      std::filesystem::path(services->folder) / sunrise::reportFileName(form->engine().observerInput(), ",");
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  // Exactly one entry in the folder: the ignored second start made no file of its own, and no
  // temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(services->folder), {}), 1);
}

// What a desktop delivers for a double-click: press, release, then the
// second press as a double-click event, and its release.
void doubleClick(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  const QPointF global = widget->mapToGlobal(QPointF(at));
  // Left is given both as the button that caused the event and as the buttons held, as in a real
  // second press. The event can live on the stack because sendEvent delivers it before returning
  // and does not take ownership.
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &second);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(YearReportTest, ADoubleClickIsOneCommand) {
  ASSERT_TRUE(dir.isValid());
  services->folder = (std::filesystem::path(dir.path().toStdString()) / "Sunrise").string();
  typeShortReport();
  // The first report puts one document into the file and the double-click should add one more,
  // since reports are appended to an existing file of the same name. If both halves of the
  // double-click counted, there would be three.
  pressYearReport();
  doubleClick(control("Image8"), QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->engine().reportRunning(); }, 60000));
  const std::filesystem::path file =
      std::filesystem::path(services->folder) / sunrise::reportFileName(form->engine().observerInput(), ",");
  std::ifstream in(file, std::ios::binary);
  // The extra parentheres around the first iterator keep the line from being read as the
  // declaration of a function. The file is opened as binary so that the bytes are taken as
  // written.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t documents = 0;
  for (std::size_t at = bytes.find("<html>"); at != std::string::npos; at = bytes.find("<html>", at + 1)) ++documents;
  EXPECT_EQ(documents, 2u) << "a click and a double-click";

  // Вычислить and the About and Exit pictures act once as well.
  typeWorkedExample();
  doubleClick(control("Command1"), QPoint(5, 5));
  EXPECT_EQ(text("Label1"), QString::fromStdString(testing::workedExampleLabel("Label1")));
  // "No" keeps the window open. A double-click that asked twice would leave two recorded messages.
  services->answers = {kAnswerNo};
  doubleClick(control("Image4"), QPoint(5, 5));
  EXPECT_EQ(services->messages.size(), 1u) << "one exit question";
}

TEST_F(YearReportTest, AnUnwritableFolderGivesTheFailureText) {
  // The folder above this one is missing as well, so it cannot simply be created. The last check
  // confirms that the attempt left nothing behind at the top either.
  services->folder = "/nonexistent-folder/and-its-child/Sunrise";
  typeShortReport();
  pressYearReport();
  // A short text that fits the window, and the path with its reason in a box.
  EXPECT_EQ(text("Label38"), QStringLiteral("Не удалось записать файл!"));
  EXPECT_LE(control("Label38")->geometry().right(), Form1::kClientWidth);
  ASSERT_EQ(services->messages.size(), 1u);
  EXPECT_TRUE(services->messages[0].text.contains(QStringLiteral("/nonexistent-folder/and-its-child/Sunrise/")))
      << services->messages[0].text.toStdString();
  EXPECT_EQ(services->messages[0].icon, MessageIcon::exclamation);
  // A failed report tidies up as a finished one does: Text11 is emptied and the controls are
  // enabled again, so the user can try once more.
  EXPECT_TRUE(control<QLineEdit>("Text11")->text().isEmpty());
  EXPECT_TRUE(control("Image8")->isEnabled());
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

TEST_F(YearReportTest, ARefusalStillEnablesTheFarewellTimer) {
  typeShortReport();
  // An empty day makes the input incomplete, so the report is refused before it begins; the wait
  // in pressYearReport then ends at once.
  type({{"Text1", ""}});
  pressYearReport();
  EXPECT_EQ(text("Label1"), QStringLiteral("Вы ввели неполные данные!"));
  EXPECT_FALSE(shown("Label38"));
  // A refusal shows Image2, which a finished report leaves hidden.
  EXPECT_TRUE(shown("Image2"));
  EXPECT_TRUE(control<QTimer>("Timer2")->isActive());
  EXPECT_TRUE(control("Text1")->isEnabled());
}

// Timer2 after a first and a later report: a report done within a second
// keeps its completion, with its file, through every tick; the timer
// stops at the second tick of the run and runs for good after a later
// report, the counter held at 5.
TEST_F(YearReportTest, FarewellSequence) {
  ASSERT_TRUE(dir.isValid());
  // Here the folder already exists, unlike in the first report test, so both cases of an existing
  // and a missing folder are covered.
  services->folder = dir.path().toStdString();
  auto* timer2 = control<QTimer>("Timer2");
  EXPECT_FALSE(timer2->isActive());
  EXPECT_EQ(timer2->interval(), 1000);
  typeShortReport();
  // 31 December keeps each report well inside Timer2's one-second interval. A longer one would let
  // the real timer tick during the wait and put the count out of step with the table below.
  type({{"Text1", "31"}});
  pressYearReport();
  const QString completion = text("Label38");
  ASSERT_TRUE(completion.startsWith(QStringLiteral("Расчеты закончены и произведена их запись в файл! (")))
      << completion.toStdString();

  const struct {
    // Whether a report is run before the tick, and whether Timer2 must be active after it. Tick 1
    // leaves the timer running and tick 2 stops it; the report before tick 3 starts it again, and
    // from there no tick stops it.
    bool secondReportBefore;
    bool timerRunning;
  } ticks[] = {{false, true}, {false, false}, {true, true}, {false, true}, {false, true}, {false, true}};
  int n = 0;
  for (const auto& t : ticks) {
    ++n;
    if (t.secondReportBefore) pressYearReport();
    // The handler is called directly, so the ticks happen exactly when the table says and nothing
    // waits for real seconds.
    form->engine().onFarewellTick();
    EXPECT_EQ(text("Label38"), completion) << "tick " << n;
    EXPECT_TRUE(shown("Label38")) << "tick " << n;
    EXPECT_EQ(timer2->isActive(), t.timerRunning) << "tick " << n;
  }
  // Because the count is held, these calls must change nothing: a count that went on growing could
  // overflow or pass again through the value that stops the timer.
  for (int i = 0; i < 40000; ++i) form->engine().onFarewellTick();  // past the largest 16-bit count
  EXPECT_EQ(text("Label38"), completion);
  EXPECT_TRUE(timer2->isActive());
}

// A status of several lines (the completion with a long path) wraps within
// the client area, in front of the banner below it, and keeps clear of
// the controls that take input.
TEST_F(YearReportTest, ALongStatusWrapsWithinTheWindow) {
  ASSERT_TRUE(dir.isValid());
  // A folder name of 60 letters makes the path too long for one line of the status. The folders
  // above "Sunrise" are made on the next line, and the last one is left for the report to create.
  const std::string deep = dir.path().toStdString() + "/" + std::string(60, 'x') + "/Sunrise";
  std::filesystem::create_directories(std::filesystem::path(deep).parent_path());
  services->folder = deep;
  typeShortReport();
  pressYearReport();
  auto* status = control<QLabel>("Label38");
  ASSERT_TRUE(text("Label38").contains(qs(deep))) << text("Label38").toStdString();
  QWidget* client = status->parentWidget();
  const QRect area(QPoint(0, 0), client->size());
  const QRect place = status->geometry();
  EXPECT_TRUE(area.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "×" << place.height();
  // The status starts 240 twips, 16 pixels, from the left edge, and must leave the same margin on
  // the right. One is added because right() is the last pixel inside the rectangle.
  EXPECT_LE(place.right() + 1, pixels(kMainClientWidth - kStatusLabel.left));
  EXPECT_GE(place.height(), 3 * status->fontMetrics().lineSpacing()) << "its lines one below another";
  // heightForWidth gives the height the wrapped text needs at this width, so equality rules out
  // both a line cut off and spare room that could cover the controls below.
  EXPECT_EQ(place.height(), status->heightForWidth(place.width())) << "tall enough for every line";
  for (const char* input :
       {"Command1", "Image8", "Image9", "Image3", "Image4", "Label10", "Label11", "Text6", "Text11", "Text12"})
    EXPECT_FALSE(place.intersects(control(input)->geometry())) << input;
  // Qt paints sibling widgets in the order of their parent's child list, so a later index means
  // nearer the front. The required order is banner, then status, then portrait.
  const QObjectList& order = client->children();
  EXPECT_GT(order.indexOf(status), order.indexOf(control("Image1"))) << "in front of the banner";
  EXPECT_GT(order.indexOf(control("Image10")), order.indexOf(status)) << "behind the portrait";
}

// The clock ticks every second from the start; its tick reaches the label
// through the engine. The tick is brought forward rather than waited for.
TEST_F(Form1Test, ClockShowsTheTimeOfDayFromTheSecondTick) {
  EXPECT_TRUE(text("Label10").isEmpty());
  auto* timer1 = form->findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer1, nullptr);
  EXPECT_TRUE(timer1->isActive());
  EXPECT_EQ(timer1->interval(), 1000);
  // With an interval of 0 the timer fires whenever the event loop turns, so the label fills at
  // once, however many ticks it takes. The interval of 1000 is checked before this line because it
  // is lost here.
  timer1->start(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return text("Label10") == QStringLiteral("Время 5:19:32"); }));
}

// Every control of the engine's tables shows what the state says.
void expectControlsShow(const Form1& form, const MainWindowState& s) {
  // Walks the same tables the program builds its controls from, so a row added there is checked
  // here without a change. Expected values come from the engine's state, not from fixed texts,
  // which lets one function serve whatever command was run before.
  const Form1Controls& c = form.controls();
  for (const FieldRow& row : kFields) {
    EXPECT_EQ(c.field(row.field)->text(), qs(s.fields[row.field])) << row.control;
    EXPECT_EQ(c.field(row.field)->isEnabled(), s.inputEnabled) << row.control;
  }
  for (const ResultLabelRow& row : kResultLabels)
    EXPECT_EQ(c.resultLabel(row.label)->text(), qs(s.results.*row.text)) << row.control;
  EXPECT_EQ(c.resultLabel(ResultLabel::durations)->toolTip(), qs(s.results.durationsTooltip));
  for (const PictureRow& row : kPictures) {
    const PictureBox* box = c.picture(row.picture);
    // Visibility, enabling and place are not stored per picture but derived from the whole state
    // by these functions; pictureTop gives twips, which pixels() converts before the comparison.
    EXPECT_EQ(!box->isHidden(), pictureVisible(s, row.picture)) << row.control;
    EXPECT_EQ(box->isEnabled(), pictureEnabled(s, row.picture)) << row.control;
    EXPECT_EQ(box->y(), pixels(pictureTop(s, row.picture))) << row.control;
  }
  EXPECT_EQ(c.compute->isEnabled(), s.inputEnabled);
  EXPECT_EQ(c.today->text(), qs(s.todayText));
  EXPECT_EQ(c.clock->text(), qs(s.clockText));
  EXPECT_EQ(c.status->text(), qs(s.statusText));
  EXPECT_EQ(!c.status->isHidden(), s.statusVisible);
}

// One wiring each: an event of a control reaches the engine's handler (seen
// in what the engine then holds or asked for), and the state the engine
// pushed is what every control shows.
struct Wiring {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the
  // window and the fakes as arguments.
  void (*act)(Form1& form);
  // Looks at the engine or the fakes instead of the labels, so a failure here means that the event
  // did not arrive, while a failure in expectControlsShow means that its result did not come back.
  bool (*reached)(const Form1& form, const FakeServices& services);
};

QWidget* named(const Form1& form, const char* name) { return form.findChild<QWidget*>(QLatin1String(name)); }

// The counterpart of the fixture's type() for the table's lambdas, which have no fixture to call.
// Selecting all and pressing Delete comes first for the same reason as there.
void typeInto(Form1& form, const char* name, const char* typed) {
  auto* field = qobject_cast<QLineEdit*>(named(form, name));
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, QString::fromUtf8(typed));
}

void click(Form1& form, const char* name) {
  // Press and release are sent separately because pressing may hide the picture. Pressing Image4
  // hides it and shows Image5, so the release goes to Image5; Image8 stays, so it gets both halves
  // itself.
  QTest::mousePress(named(form, name), Qt::LeftButton);
  // The release reaches the pressed look that may have taken the place.
  QWidget* under = named(form, name)->isHidden() ? nullptr : named(form, name);
  for (const char* twin : {"Image5", "Image6"})
    if (under == nullptr && !named(form, twin)->isHidden()) under = named(form, twin);
  // If the picture was hidden and neither twin shows, the release still goes to the named control,
  // so the press is not left without its release.
  QTest::mouseRelease(under != nullptr ? under : named(form, name), Qt::LeftButton);
}

class Form1WiringTest : public Form1Test, public ::testing::WithParamInterface<Wiring> {};

TEST_P(Form1WiringTest, TheEventReachesTheEngineAndItsStateTheControls) {
  // The complete form is needed because several of the commands refuse an incomplete one, and such
  // a refusal would hide whether the event arrived.
  typeWorkedExample();
  const Wiring& w = GetParam();
  w.act(*form);
  EXPECT_TRUE(w.reached(*form, *services));
  expectControlsShow(*form, form->engine().state());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Form1WiringTest,
    ::testing::Values(
        Wiring{"Text6", [](Form1& f) { typeInto(f, "Text6", "4"); },
               [](const Form1& f, const FakeServices&) { return f.engine().state().fields.zone == "4"; }},
        Wiring{"Command1", [](Form1& f) { QTest::mouseClick(named(f, "Command1"), Qt::LeftButton); },
               [](const Form1& f, const FakeServices&) { return f.engine().dayResult().dayOfYear == 1; }},
        Wiring{"Image8",
               [](Form1& f) {
                 // No folder is set in this suite, and with the default one of the fakes the
                 // report cannot be written. The expected outcome is therefore the failure text
                 // and one message box. The wait comes first because the state is compared only
                 // after the command has finished.
                 click(f, "Image8");
                 (void)QTest::qWaitFor([&] { return !f.engine().reportRunning(); }, 60000);
               },
               [](const Form1& f, const FakeServices& s) {
                 return f.engine().state().statusText == text(Text::reportFailed) && s.messages.size() == 1;
               }},
        Wiring{"Image9",
               [](Form1& f) {
                 // Image9 is hidden on a normal day, so a polar night is computed first to bring
                 // it up for the click.
                 typeInto(f, "Text4", "80");
                 QTest::mouseClick(named(f, "Command1"), Qt::LeftButton);
                 click(f, "Image9");
               },
               [](const Form1& f, const FakeServices&) {
                 return f.engine().state().results.yearReportButton && !f.engine().state().results.yearReportStandBy;
               }},
        Wiring{"Image3", [](Form1& f) { click(f, "Image3"); },
               [](const Form1& f, const FakeServices&) { return f.engine().aboutOpen(); }},
        Wiring{"Image4", [](Form1& f) { click(f, "Image4"); },
               [](const Form1&, const FakeServices& s) {
                 return s.messages.size() == 1 && s.messages[0].buttons == MessageButtons::yesNo;
               }},
        Wiring{"Label20", [](Form1& f) { QTest::mouseClick(named(f, "Label20"), Qt::LeftButton); },
               [](const Form1&, const FakeServices& s) { return s.messages.size() + s.opened.size() == 1; }},
        Wiring{"F1",
               [](Form1& f) {
                 // Computes first, so that the results which F1 has to clear are there; an empty
                 // sunrise text would otherwise be true from the start.
                 QTest::mouseClick(named(f, "Command1"), Qt::LeftButton);
                 QTest::keyClick(named(f, "Text3"), Qt::Key_F1);
               },
               [](const Form1& f, const FakeServices&) { return f.engine().state().results.sunrise.empty(); }},
        Wiring{"F10", [](Form1& f) { QTest::keyPress(named(f, "Text3"), Qt::Key_F10); },
               [](const Form1& f, const FakeServices&) { return f.engine().state().portraitVisible; }},
        Wiring{"Menu", [](Form1& f) { f.menuAction(MenuCommand::yearChart)->trigger(); },
               [](const Form1&, const FakeServices& s) { return s.messages.size() == 1; }},
        Wiring{"Timer2",
               [](Form1& f) {
                 // The report is what sets the farewell timer going in normal use. The interval of
                 // 0 then brings its tick forward, and the wait ends as soon as the handler has
                 // counted one.
                 click(f, "Image8");
                 auto* timer2 = f.findChild<QTimer*>(QStringLiteral("Timer2"));
                 timer2->start(0);
                 (void)QTest::qWaitFor([&] { return f.engine().farewellTicks() > 0; });
               },
               [](const Form1& f, const FakeServices&) { return f.engine().farewellTicks() > 0; }}),
    [](const ::testing::TestParamInfo<Wiring>& wiring) { return std::string(wiring.param.name); });

class Form1ExitTest : public Form1Test, public ::testing::WithParamInterface<int> {};

// The right button is used for both halves, which shows that the picture is not tied to the left
// one. Whatever the answer, the computed results stay; only "yes" closes the window, and it does
// so without the services being asked to end the program.
TEST_P(Form1ExitTest, AsksAndClosesOnlyOnYes) {
  const int answer = GetParam();
  typeWorkedExample();
  pressCompute();
  services->answers = {answer};
  QTest::mousePress(control("Image4"), Qt::RightButton);
  EXPECT_FALSE(shown("Image4"));
  EXPECT_TRUE(shown("Image5"));
  EXPECT_TRUE(services->messages.empty()) << "the question waits for the release";
  // The release reaches the pressed look now under the mouse.
  QTest::mouseRelease(control("Image5"), Qt::RightButton);
  EXPECT_TRUE(shown("Image4"));
  EXPECT_FALSE(shown("Image5"));
  ASSERT_EQ(services->messages.size(), 1u);
  EXPECT_EQ(services->messages[0].text, QStringLiteral("Хотите сойти с борта ?"));
  EXPECT_EQ(services->messages[0].icon, MessageIcon::question);
  EXPECT_EQ(services->messages[0].buttons, MessageButtons::yesNo);
  // The single place where the two answers differ: the window must still be visible after "no" and
  // gone after "yes".
  EXPECT_EQ(form->isVisible(), answer != kAnswerYes);
  EXPECT_EQ(text("Label1"), QString::fromStdString(testing::workedExampleLabel("Label1")));
  EXPECT_EQ(services->endProgramCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, Form1ExitTest, ::testing::Values(kAnswerNo, kAnswerYes),
                         [](const ::testing::TestParamInfo<int>& answer) {
                           return std::string(answer.param == kAnswerYes ? "Yes" : "No");
                         });

TEST_F(Form1Test, AboutButtonReusesAnOpenBox) {
  auto topLevelBoxes = [] {
    int n = 0;
    // Each comparison adds 0 or 1, so n counts the visible top-level windows of that name. Hidden
    // boxes waiting to be deleted are left out.
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == QStringLiteral("spr") && w->isVisible();
    return n;
  };
  EXPECT_EQ(form->aboutBox(), nullptr);
  QTest::mousePress(control("Image3"), Qt::LeftButton);
  EXPECT_FALSE(shown("Image3"));
  EXPECT_TRUE(shown("Image6"));
  EXPECT_EQ(form->aboutBox(), nullptr);
  // The window system hands the release to the window, where the pressed
  // look, not the hidden button, is under the pointer.
  const QPoint at = control("Image3")->mapTo(form.get(), control("Image3")->rect().center());
  // Given a window and a point, QTest leaves it to Qt to find the widget that receives the
  // release; the overload taking a widget would send it straight to the one named and skip that
  // choice.
  QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(shown("Image3"));
  EXPECT_FALSE(shown("Image6"));
  AboutBox* first = form->aboutBox();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(control("Image3"), Qt::LeftButton);
  // The same pointer and a count of one show that a second click brings back the open box instead
  // of building another.
  EXPECT_EQ(form->aboutBox(), first);
  EXPECT_EQ(topLevelBoxes(), 1);

  // Ok discards the box without ending the program; the next press opens a
  // fresh one.
  QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  // Deferred deletions are not carried out until an event loop gets to them, so they are flushed
  // here. The box is destroyed by this call, so the pointer in first must not be used after it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form->aboutBox(), nullptr);
  EXPECT_EQ(topLevelBoxes(), 0);
  QTest::mouseClick(control("Image3"), Qt::LeftButton);
  ASSERT_NE(form->aboutBox(), nullptr);
  EXPECT_EQ(topLevelBoxes(), 1);
  EXPECT_EQ(services->endProgramCalls, 0);
}

TEST_F(Form1Test, AboutBoxAsItOpens) {
  QTest::mouseClick(control("Image3"), Qt::LeftButton);
  AboutBox* box = form->aboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("МТ \"Фальмар-2008\""));
  EXPECT_EQ(box->size(), QSize(434, 265));
  EXPECT_EQ(box->minimumSize(), box->maximumSize());
  // Neither flag may be set, so the two are joined before the test.
  EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(box->parentWidget(), nullptr);
  // Centred on the screen, whatever the main window's place (up to the
  // frame the window system adds once the box is shown).
  const QPoint middle = box->screen()->availableGeometry().center();
  // The distance is the sum of the horizontal and vertical offsets, so a box 4 pixels off each way
  // still passes.
  EXPECT_LE((box->frameGeometry().center() - middle).manhattanLength(), 8) << "not centred on the screen";
  const struct {
    const char* name;
    // An x of -1 marks a label whose horizontal place depends on its text width; its y is still
    // checked, and its centring is checked separately below.
    QPoint place;
    double points;
    // Null leaves the text unchecked in the loop; the long description is compared by its
    // beginning and its end further down.
    const char* text;
  } labels[] = {
      {"Label1", {76, 16}, 14.25, "Расчет восхода и захода Солнца"},
      {"Label4", {200, 40}, 8.25, "v 3.5.5"},
      {"Label2", {8, 72}, 12, nullptr},
      {"Label3", {-1, 208}, 12, "Тальвеш"},
  };
  for (const auto& l : labels) {
    auto* label = box->findChild<QLabel*>(QLatin1String(l.name));
    ASSERT_NE(label, nullptr) << l.name;
    if (l.place.x() >= 0) {
      EXPECT_EQ(label->pos(), l.place) << l.name;
    }
    EXPECT_EQ(label->y(), l.place.y()) << l.name;
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), l.points) << l.name;
    EXPECT_EQ(label->font().family(), QStringLiteral("Times New Roman")) << l.name;
    if (l.text) {
      EXPECT_EQ(label->text(), QString::fromUtf8(l.text)) << l.name;
    }
  }
  auto* description = box->findChild<QLabel*>(QStringLiteral("Label2"));
  EXPECT_EQ(description->size(), QSize(417, 121));
  EXPECT_TRUE(description->wordWrap());
  EXPECT_TRUE(description->text().startsWith(QStringLiteral("В данной автономной программе вы сможете")));
  EXPECT_TRUE(description->text().endsWith(QString::fromUtf8(sunrise::settings::kContactSentence)));
  auto* author = box->findChild<QLabel*>(QStringLiteral("Label3"));
  // The box is 434 pixels wide, so its middle is at 217; one pixel of slack covers the halving of
  // an odd width.
  EXPECT_LE(std::abs(author->x() + author->width() / 2 - 217), 1);
  EXPECT_EQ(author->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  auto* ok = box->findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
  EXPECT_EQ(ok->geometry(), QRect(188, 232, 57, 25));
}

TEST_F(Form1Test, ClosingTheAboutBoxThroughItsFrameEndsTheProgram) {
  QTest::mouseClick(control("Image3"), Qt::LeftButton);
  ASSERT_NE(form->aboutBox(), nullptr);
  // close() takes the path of the frame's close button, which ends the program, whereas the Ok
  // button in the earlier test discards the box without doing so.
  form->aboutBox()->close();
  EXPECT_EQ(services->endProgramCalls, 1);
}

TEST_F(Form1Test, ClosingTheMainWindowClosesTheAboutBoxFirst) {
  QTest::mouseClick(control("Image3"), Qt::LeftButton);
  ASSERT_NE(form->aboutBox(), nullptr);
  // The box must go together with the window, but not by the route that ends the program: that
  // count has to stay at 0.
  form->close();
  EXPECT_EQ(form->aboutBox(), nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(services->endProgramCalls, 0);
}

class Form1LinkTest : public Form1Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Form1LinkTest, OpensThePageAndAFailureIsToldWithTheAddress) {
  const bool opens = GetParam();
  // The page that comes with the program, beside its executable.
  const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/coordinates.html");
  std::string address = sunrise::settings::kCoordinatesPageUrl;
  // A configured address wins; when none is set, the page beside the executable is used, turned
  // into a file URL. The test follows the same choice, so it holds with either setting.
  if (address.empty()) address = sunrise::fileUrl(page.toStdString());
  // The fake is told that the page exists, so the test does not depend on the file really being
  // beside the test executable.
  services->existingFiles = {page};
  services->openSucceeds = opens;
  QTest::mouseClick(control("Label20"), Qt::LeftButton);
  ASSERT_EQ(services->opened.size(), 1u);
  EXPECT_EQ(services->opened[0], QString::fromStdString(address));
  ASSERT_EQ(services->messages.size(), opens ? 0u : 1u);
  if (!opens) {
    EXPECT_EQ(services->messages[0].buttons, MessageButtons::ok);
    EXPECT_EQ(services->messages[0].icon, MessageIcon::exclamation);
    // The message must end with a line break and the full address, so that a user whose system
    // could not open it can still read it.
    EXPECT_TRUE(services->messages[0].text.endsWith(u'\n' + services->opened[0]))
        << services->messages[0].text.toStdString();
  }
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(services->endProgramCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Opener, Form1LinkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& opens) {
                           return std::string(opens.param ? "Opens" : "Fails");
                         });

// The program's items stand in the system menu after its own items and a
// separator, in the engine's order; choosing one runs the engine's command
// (here the chart's checks, which refuse an empty form in Label1).
TEST_F(Form1Test, TheSystemMenuEndsWithTheProgramsItems) {
  const QList<QAction*> items = form->systemMenu()->actions();
  // The separator follows Close and the program's items follow the separator, hence the 2. With
  // Close at index 6, the separator is at 7 and the first item at 8; the size check below then
  // shows that nothing comes after the last item.
  const qsizetype first = items.indexOf(form->systemMenu()->action(SystemMenu::Item::Close)) + 2;
  ASSERT_EQ(items.size(), first + static_cast<qsizetype>(sunrise::kMenuCommands.size()));
  EXPECT_TRUE(items[first - 1]->isSeparator());
  for (std::size_t i = 0; i < sunrise::kMenuCommands.size(); ++i) {
    const sunrise::MenuCommandRow& row = sunrise::kMenuCommands[i];
    EXPECT_EQ(items[first + static_cast<qsizetype>(i)], form->menuAction(row.command));
    EXPECT_EQ(items[first + static_cast<qsizetype>(i)]->text(), qs(sunrise::menuItemText(row)));
  }

  form->systemMenu()->open(form->systemMenuPlace());
  QMenu* menu = form->systemMenu();
  QAction* chart = form->menuAction(sunrise::MenuCommand::yearChart);
  // The click goes to the place where the item is drawn, so the menu has to be open and laid out.
  // This tests the route through the menu itself, which trigger() on the action would bypass.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chart).center());
  QCoreApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  // The form is still empty, so the check refuses it and its message exists to be dereferenced.
  // Taking the expected text from the same check keeps this test independent of the wording.
  EXPECT_EQ(text("Label1"), qs(*sunrise::runPrelude(form->engine().state().fields).message));
  EXPECT_TRUE(services->openedFiles.empty());

  // Accepted, the chart is written into the report folder and opened.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  services->folder = (std::filesystem::path(dir.path().toStdString()) / "Sunrise").string();
  typeWorkedExample();
  form->systemMenu()->open(form->systemMenuPlace());
  // The same click as before, now with a complete form; the menu had closed after the first choice
  // and was opened again for this one.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chart).center());
  QCoreApplication::processEvents();
  const std::filesystem::path file =
      std::filesystem::path(services->folder) / sunrise::yearChartFileName(form->engine().observerInput(), ",");
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  ASSERT_EQ(services->openedFiles.size(), 1u);
  EXPECT_EQ(services->openedFiles[0], qs(file.string()));
  EXPECT_TRUE(services->messages.empty());
}

// "Летнее время в отчете…" opens the summer-time box over the window; the
// choice taken there is the engine's and is remembered.
TEST_F(Form1Test, TheSummerTimeItemAsksAndRemembers) {
  testing::FakeSettingsStore& settings = services->settings;
  // Queued ahead, because the box would otherwise wait for a person: the fake records the choice
  // it was shown and returns this one.
  services->summerAnswers = {SummerSwitch::zone("Europe/Moscow")};
  form->menuAction(sunrise::MenuCommand::summerSwitch)->trigger();
  ASSERT_EQ(services->summerBoxesShown.size(), 1u);
  // Nothing had been remembered, so the box opens on the rule, and the choice of a zone is then
  // stored as "tz:" followed by its name.
  EXPECT_EQ(services->summerBoxesShown[0], SummerSwitch::rule());
  EXPECT_EQ(services->summerBoxParent, form.get());
  EXPECT_EQ(form->engine().summerSwitch(), SummerSwitch::zone("Europe/Moscow"));
  EXPECT_EQ(settings.values["summerSwitch"], "tz:Europe/Moscow");
}

// The box shows the choice it is given and gives back what is checked and
// typed; the zone's name can be typed only with its choice.
TEST(SummerSwitchDialog, ShowsAndTakesTheChoice) {
  SummerSwitchDialog byZone(SummerSwitch::zone("Australia/Sydney"));
  EXPECT_TRUE(byZone.zoneButton()->isChecked());
  EXPECT_TRUE(byZone.zoneName()->isEnabled());
  EXPECT_EQ(byZone.choice(), SummerSwitch::zone("Australia/Sydney"));
  byZone.noneButton()->setChecked(true);
  EXPECT_FALSE(byZone.zoneName()->isEnabled());
  // Choosing "none" disables the name but keeps it in the result, so going back to the zone does
  // not mean typing it again.
  EXPECT_EQ(byZone.choice(), (SummerSwitch{SummerSwitchKind::None, "Australia/Sydney"}));

  SummerSwitchDialog byRule(SummerSwitch::rule());
  EXPECT_TRUE(byRule.ruleButton()->isChecked());
  EXPECT_FALSE(byRule.zoneName()->isEnabled());
  byRule.zoneButton()->setChecked(true);
  ASSERT_TRUE(byRule.zoneName()->isEnabled());
  QTest::keyClicks(byRule.zoneName(), QStringLiteral("Europe/London"));
  EXPECT_EQ(byRule.choice(), SummerSwitch::zone("Europe/London"));
  EXPECT_EQ(byRule.windowTitle(), QStringLiteral("Летнее время в отчете"));
  EXPECT_TRUE(byRule.reason()->isHidden()) << "opened from its item, the box gives no reason";

  // Opened by the window before a report, it says why above the choices,
  // the zone's name ready to be typed over.
  const QString why = QStringLiteral("Поясное время Australia/Sydney на 21.6.2024 — пояс 10, а введен пояс 3!");
  SummerSwitchDialog asked(SummerSwitch::zone("Australia/Sydney"), nullptr, why);
  asked.show();
  EXPECT_TRUE(asked.reason()->isVisible());
  EXPECT_EQ(asked.reason()->text(), why);
  EXPECT_LT(asked.reason()->geometry().bottom(), asked.ruleButton()->geometry().top());
  // The whole name is selected, so the first key typed replaces it.
  EXPECT_EQ(asked.zoneName()->selectedText(), QStringLiteral("Australia/Sydney"));
}

// "Альманах на дату…" and its key F3 open the almanac box over the window,
// on the fields' day at noon; Recompute goes to the engine.
TEST_F(Form1Test, TheAlmanacItemAndF3OpenTheBoxOverTheWindow) {
  typeWorkedExample();
  // One recompute, with time, bearing and eye height in that order. The bearing of 400 lies
  // outside 0 to 360, so this single entry also exercises the refusal.
  services->almanacRecomputes = {{"08:30", "400", "25"}};
  form->menuAction(sunrise::MenuCommand::almanac)->trigger();
  ASSERT_EQ(services->almanacBoxes.size(), 1u);
  EXPECT_EQ(services->almanacBoxParent, form.get());
  const std::vector<sunrise::AlmanacBoxView>& views = services->almanacBoxes[0];
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].texts, (sunrise::AlmanacBoxTexts{"12:00", "", "10"}));
  EXPECT_FALSE(views[0].rows.empty());
  EXPECT_EQ(views[1].bearingWarning, sunrise::text(sunrise::Text::almanacBearingWarning));
  // With the bearing refused, the rows stay as they were, even though the time was changed to
  // 08:30 in the same request.
  EXPECT_EQ(views[1].rows, views[0].rows);

  QTest::keyClick(control<QLineEdit>("Text1"), Qt::Key_F3);
  EXPECT_EQ(services->almanacBoxes.size(), 2u);
}

// The box opened modally as the program opens it, answered as a user would:
// the rows under their heading, a warning beside each field refused, and
// the new rows after Recompute; it fits on the screen.
TEST(AlmanacDialog, ShowsTheRowsWarnsBesideTheFieldsAndRecomputes) {
  // Stands in for the engine: builds the view for the texts it is given, puts the time into the
  // last row so that a refresh can be seen, and warns when the bearing is "400".
  const auto viewFor = [](const sunrise::AlmanacBoxTexts& texts) {
    sunrise::AlmanacBoxView view{texts, {}, {}, {}, {}};
    view.rows = {{sunrise::AlmanacSection::Heading, "", "Альманах на 01.01.2024"},
                 {sunrise::AlmanacSection::Moon, "", "Луна"},
                 {sunrise::AlmanacSection::Moon, "Восход", "10:19"},
                 {sunrise::AlmanacSection::Sun, "", "Солнце в " + texts.time}};
    if (texts.bearing == "400") view.bearingWarning = "от 0 до 360";
    return view;
  };
  std::vector<sunrise::AlmanacBoxTexts> asked;
  const sunrise::AlmanacRecompute recompute = [&](const sunrise::AlmanacBoxTexts& texts) {
    asked.push_back(texts);
    return viewFor(texts);
  };
  QWidget window;
  window.show();
  bool answered = false;
  // The answer closes whatever box is open, whatever the checks found.
  const auto answer = [&](AlmanacDialog* box) {
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Альманах"));
    EXPECT_EQ(box->heading()->text(), QStringLiteral("Альманах на 01.01.2024"));
    QTableWidget* table = box->table();
    // Four rows were supplied, but the heading goes to a label of its own, which leaves three for
    // the table. The title of a section then fills both columns of its row.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Луна"));
    EXPECT_EQ(table->columnSpan(0, 0), 2);
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("10:19"));
    EXPECT_EQ(box->timeEdit()->text(), QStringLiteral("12:00"));
    EXPECT_EQ(box->eyeHeightEdit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(box->bearingWarning()->text().isEmpty());

    box->bearingEdit()->setText(QStringLiteral("400"));
    box->timeEdit()->setText(QStringLiteral("06:45"));
    QTest::mouseClick(box->recomputeButton(), Qt::LeftButton);
    EXPECT_EQ(box->bearingWarning()->text(), QStringLiteral("от 0 до 360"));
    EXPECT_TRUE(box->timeWarning()->text().isEmpty());
    const QRect field = box->bearingEdit()->geometry(), warning = box->bearingWarning()->geometry();
    EXPECT_GT(warning.left(), field.right());
    // The warning starts to the right of the field, and the two ranges of height overlap, which
    // together place it beside the field and not merely somewhere to the right.
    EXPECT_TRUE(warning.top() < field.bottom() && field.top() < warning.bottom());
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("Солнце в 06:45"));
    // Enter in a field recomputes too.
    QTest::keyClick(box->eyeHeightEdit(), Qt::Key_Return);
    // Return in a dialog often presses a default button that closes it, so the box is checked to
    // be still open, and the count of two shows that the key did recompute.
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(asked.size(), 2u);

    const QRect room = box->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(box->frameGeometry())) << room.width() << "x" << room.height();
  };
  // The modal call further down does not return until the box closes, so the answers are queued
  // first and run inside the box's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* open = QApplication::activeModalWidget();
    ASSERT_NE(open, nullptr);
    if (auto* box = dynamic_cast<AlmanacDialog*>(open)) {
      answered = true;
      answer(box);
    }
    open->close();
  });
  QtModalBoxes().showAlmanacBox(&window, viewFor({"12:00", "", "10"}), recompute);
  EXPECT_TRUE(answered);
  ASSERT_EQ(asked.size(), 2u);
  // The eye height was not touched, so it arrives as the 10 the box opened with, beside the two
  // edited fields.
  EXPECT_EQ(asked[0], (sunrise::AlmanacBoxTexts{"06:45", "400", "10"}));
}

// A zone remembered for another place: the Year report asks through the
// face's box, with the reason, and writes the report with the choice taken.
TEST_F(YearReportTest, AZoneOfAnotherPlaceIsAskedWithTheReason) {
  ASSERT_TRUE(dir.isValid());
  services->folder = (std::filesystem::path(dir.path().toStdString()) / "Sunrise").string();
  testing::FakeSettingsStore& settings = services->settings;
  // Set after the window has loaded, so the report has to read the remembered choice when it
  // starts and not rely on what was read at opening.
  settings.values["summerSwitch"] = "tz:Australia/Sydney";
  typeShortReport();
  services->summerAnswers = {SummerSwitch::none()};
  pressYearReport();
  ASSERT_EQ(services->summerReasons.size(), 1u);
  // The zone named for Sydney is 10, its standard offset, although it keeps summer time in
  // December; that is what is compared with the 3 typed in the form.
  EXPECT_TRUE(services->summerReasons[0].startsWith(
      QStringLiteral("Поясное время Australia/Sydney на 28.12.2024 — пояс 10, а введен пояс 3!\n")))
      << services->summerReasons[0].toStdString();
  EXPECT_EQ(services->summerBoxParent, form.get());
  EXPECT_TRUE(text("Label38").contains(QStringLiteral(" (летнее время: не переводить)\n")))
      << text("Label38").toStdString();
  EXPECT_TRUE(text("Label1").isEmpty());
  // The answer replaces the remembered zone in the settings, so the choice made for this report is
  // also the one kept for the next.
  EXPECT_EQ(settings.values["summerSwitch"], "none");
}

}  // namespace
}  // namespace sunrise::shell

namespace sunrise::shell {
namespace {

// Resident memory of this process, from the second number in Linux's statm, which counts pages,
// taken here as 4096 bytes each. A result of 0 means that it could not be measured, and the caller
// then skips the comparison.
long residentBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return 0;  // the sanitizer's quarantine holds freed memory back
#endif
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4096;
}

// Thousands of clock and farewell ticks through the real window: the labels
// keep their texts and memory stays flat.
TEST_F(Form1Test, ManyTicksKeepMemoryAndTexts) {
  constexpr int kTicks = 5000;
  long first = 0;
  for (int tick = 1; tick <= kTicks; ++tick) {
    // The time alternates so that the label gets a new text at each tick; an unchanged text could
    // be skipped and would test very little.
    services->timeOfDay = tick % 2 == 0 ? QStringLiteral("12:00:00") : QStringLiteral("12:00:01");
    form->engine().onClockTick();
    form->engine().onFarewellTick();
    // The baseline is taken after 500 ticks, when caches and first-time allocations have settled,
    // so only growth that goes on with the ticks is measured.
    if (tick == kTicks / 10) first = residentBytes();
  }
  const long last = residentBytes();
  if (first > 0) {
    // The limit is 1 MiB over the remaining 4500 ticks, about 233 bytes a tick, so even a small
    // leak repeated at each tick would exceed it.
    EXPECT_LT(last - first, 1L << 20) << "grew from " << first << " to " << last;
  }
  // The last tick, 5000, is even, so the label must end on 12:00:00. No report was run, so the
  // farewell ticks must not have brought up the status either.
  EXPECT_EQ(text("Label10"), QStringLiteral("Время 12:00:00"));
  EXPECT_EQ(text("Label11"), QStringLiteral("Сегодня 22.12.2026"));
  EXPECT_FALSE(shown("Label38"));
}

}  // namespace
}  // namespace sunrise::shell
