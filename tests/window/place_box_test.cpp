/*
 * Drives the main window with fake services and checks the place box, from opening it to its
 * effect on the fields. Opening looks for places.tsv and hands its path to a reader; typing
 * filters the list into a new view; choosing a row closes the box, fills the position and zone and
 * writes the status. The fixture supplies the reader, the list and a record of the paths read, so
 * a case prepares these before it opens the box. A list once read is kept for later openings,
 * while a failed read is tried again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_window_services.h"
#include "few_places.h"
#include "temporary_folder.h"
#include "window/main_window.h"
#include "window/place_box.h"

namespace sunrise {
namespace {

namespace fs = std::filesystem;
using places::Place;
using places::PlaceSearch;
using testing::FakeWindowServices;
using testing::fewPlaces;
using testing::place;

// The engine with its fakes, reading the list given.
struct PlaceWindow {
  PlaceWindow() {
    services.existingFiles.insert("/opt/voskhod/bin/places.tsv");
    // The reader keeps a pointer to this object, so a PlaceWindow must stay where it was built. It
    // looks at list and readFails when it is called, so a case may change either up to the moment
    // the box opens.
    window.readPlacesWith([this](const std::string& path, std::string& reason) -> std::optional<PlaceSearch> {
      readPaths.push_back(path);
      if (!readFails.empty()) {
        reason = readFails;
        return std::nullopt;
      }
      return PlaceSearch(list);
    });
  }
  const MainWindowState& state() const { return window.state(); }
  // Needs at least one view, since back() on an empty list is undefined. Call it afresh after each
  // step: a new view may move the stored ones and leave an old reference dangling.
  const PlaceBoxView& shownView() const { return services.placeViews.back(); }
  void open() {
    window.onKeyDown(kKeyLetterF, kControlHeld);
    // A failed ASSERT leaves this function but not the case that called it, so the lines after
    // open() still run.
    ASSERT_TRUE(window.placeBoxOpen());
  }
  // Opens the box, types the name and takes the first place found.
  void take(const std::string& name) {
    open();
    window.onPlaceTyped(name);
    ASSERT_FALSE(shownView().rows.empty()) << name;
    window.onPlaceChosen(0);
  }
  // An empty zone leaves the text ending in "zone " with its trailing space, which the Mumbai rows
  // below expect.
  std::string position() const {
    const FieldTexts& f = state().fields;
    return f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.latitudeSide + " " + f.longitudeDegrees + " " +
           f.longitudeMinutes + " " + f.longitudeSide + " zone " + f.zone;
  }

  // The order of these members matters: services must exist before the window that is built from
  // it, and it is destroyed after that window. The list and readPaths are ready by the time the
  // constructor's body installs the reader.
  FakeWindowServices services;
  testing::DrivenWindow window{services};
  std::vector<Place> list = fewPlaces();
  std::vector<std::string> readPaths;
  std::string readFails;  // the reason the reader gives, when it fails
};

// Cases reach the window through the base class. A PlaceWindow made inside a case is a separate
// window with its own services, and load() is not run for it.
class PlaceBoxTest : public ::testing::Test, public PlaceWindow {
 protected:
  // A fatal failure here makes GoogleTest skip the body of the case.
  void SetUp() override { ASSERT_TRUE(window.load()); }
};

// The language the texts are shown in, for the life of a case.
class LanguageScope {
 public:
  explicit LanguageScope(Language language) { setLanguage(language); }
  // A copy would set the language back to Russian when it was destroyed, while the first scope was
  // still in use.
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
  // Goes back to Russian, not to the language found at the start, so a scope nested in another
  // would not restore the outer one.
  ~LanguageScope() { setLanguage(Language::russian); }
};

// In English the rows name the place in Latin letters and the country in
// English, whichever letters the user types.
TEST_F(PlaceBoxTest, TypingShowsARowAPlaceWithItsCountryRegionPositionAndZones) {
  open();
  ASSERT_EQ(services.placeViews.size(), 1u);
  EXPECT_EQ(shownView(), (PlaceBoxView{"", {}, std::string(text(Text::placeTypeHint))}));
  // The rows also cover parts that are absent: Saint Petersburg has no region, and Adamstown has
  // neither a region nor a zone name, so its row ends with the nautical mark. Its -9 agrees with
  // its longitude: 130.1 / 15 = 8.67, nearest to 9, and west is negative.
  const struct {
    Language language;
    const char* typed;
    std::vector<std::string> rows;
  } cases[] = {
      {Language::russian, "Мур", {"Мурманск, Россия, Мурманская область — 68°59′ N 33°06′ E, пояс 3, Europe/Moscow"}},
      {Language::russian,
       "Syd",
       {"Сидней, Австралия, Новый Южный Уэльс — 33°52′ S 151°12′ E, пояс 10, Australia/Sydney"}},
      {Language::russian,
       "Рейк",
       {"Рейкьявик, Исландия, Столичный регион — 64°08′ N 21°54′ W, пояс 0, Atlantic/Reykjavik"}},
      {Language::russian, "Мум", {"Мумбаи, Индия, Махараштра — 19°04′ N 72°53′ E, пояс 5:30, Asia/Kolkata"}},
      {Language::russian, "Adam", {"Адамстаун, Острова Питкэрн — 25°04′ S 130°06′ W, пояс -9 мор."}},
      {Language::russian, "Санкт", {"Санкт-Петербург, Россия — 59°56′ N 30°19′ E, пояс 3, Europe/Moscow"}},
      {Language::english, "Мур", {"Murmansk, Russia, Murmansk Oblast — 68°59′ N 33°06′ E, zone 3, Europe/Moscow"}},
      {Language::english,
       "Syd",
       {"Sydney, Australia, New South Wales — 33°52′ S 151°12′ E, zone 10, Australia/Sydney"}},
      {Language::english, "Adam", {"Adamstown, Pitcairn Islands — 25°04′ S 130°06′ W, zone -9 naut."}},
      {Language::english, "Saint", {"Saint Petersburg, Russia — 59°56′ N 30°19′ E, zone 3, Europe/Moscow"}},
  };
  for (const auto& c : cases) {
    // Set before typing, because the view is composed in the language of that moment; the scope
    // ends with each turn of the loop.
    const LanguageScope language(c.language);
    window.onPlaceTyped(c.typed);
    EXPECT_EQ(shownView().typed, c.typed);
    EXPECT_EQ(shownView().rows, c.rows) << c.typed;
    EXPECT_EQ(shownView().message, "") << c.typed;
  }
  EXPECT_TRUE(services.placeBoxUnder.has_value()) << "the window's state is shown under the box";
  EXPECT_EQ(readPaths, std::vector<std::string>{"/opt/voskhod/bin/places.tsv"}) << "read once, beside the program";
  EXPECT_EQ(state().fields.latitudeDegrees, "") << "typing in the box writes no field";
}

TEST_F(PlaceBoxTest, NothingTypedNothingFoundAndTooManyFoundAreToldUnderTheList) {
  // Sixty towns exceed the fifty rows shown. They are added before the box opens, because the
  // reader copies the list when it is called and later additions would not be found.
  for (int i = 1; i <= 60; ++i)
    list.push_back(place({"Town " + std::to_string(i), "Россия", ""}, {"Town " + std::to_string(i), "Russia", ""}, 60,
                         30, "", 120, 1));
  open();
  // Blanks alone count as nothing typed: the hint stays, not the message that no name starts so.
  window.onPlaceTyped("   ");
  EXPECT_EQ(shownView().rows.size(), 0u);
  EXPECT_EQ(shownView().message, text(Text::placeTypeHint));
  window.onPlaceTyped("Zzz");
  EXPECT_EQ(shownView().rows.size(), 0u);
  EXPECT_EQ(shownView().message, "Места, название которого начинается с «Zzz», в списке нет.");
  window.onPlaceTyped("Town");
  EXPECT_EQ(shownView().rows.size(), kPlaceRowsShown);
  EXPECT_EQ(shownView().message, "Показаны первые 50 мест: уточните название.");
  // Exactly as many as are shown: nothing more to tell.
  PlaceWindow fresh;
  fresh.list = list;
  // Keeps the 6 places the list began with and 50 of the towns, 56 in all, so "Town" finds as many
  // as fit. This is the boundary: 50 found gives no message, while the 60 above gave one.
  fresh.list.resize(6 + kPlaceRowsShown);
  fresh.open();
  fresh.window.onPlaceTyped("Town");
  EXPECT_EQ(fresh.shownView().rows.size(), kPlaceRowsShown);
  EXPECT_EQ(fresh.shownView().message, "");
}

// Each field as if typed: its key filter and live check, as the GPS fill
// does; a zone with minutes, which the field does not take, leaves it
// empty rather than the zone of the place before.
TEST_F(PlaceBoxTest, ChoosingWritesThePositionAndZoneAndTheStatusNamesThePlace) {
  // The rows run in order on one window, so the fields of one place are still there when the next
  // is taken. Mumbai follows Adamstown in both languages so that a zone of -9 left behind would
  // show.
  const struct {
    Language language;
    const char* typed;
    const char* position;
    const char* status;
  } cases[] = {
      {Language::russian, "Мурманск", "68 59 N 33 06 E zone 3", "Место: Мурманск, Россия — 68°59′ N 33°06′ E, пояс 3"},
      {Language::russian, "Sydney", "33 52 S 151 12 E zone 10",
       "Место: Сидней, Австралия — 33°52′ S 151°12′ E, пояс 10"},
      {Language::russian, "Reykjavik", "64 08 N 21 54 W zone 0",
       "Место: Рейкьявик, Исландия — 64°08′ N 21°54′ W, пояс 0"},
      {Language::russian, "Adamstown", "25 04 S 130 06 W zone -9",
       "Место: Адамстаун, Острова Питкэрн — 25°04′ S 130°06′ W, пояс -9 мор."},
      {Language::russian, "Mumbai", "19 04 N 72 53 E zone ",
       "Место: Мумбаи, Индия — 19°04′ N 72°53′ E; пояс 5:30 поле не принимает: введите пояс сами"},
      {Language::english, "Мурманск", "68 59 N 33 06 E zone 3", "Place: Murmansk, Russia — 68°59′ N 33°06′ E, zone 3"},
      {Language::english, "Adamstown", "25 04 S 130 06 W zone -9",
       "Place: Adamstown, Pitcairn Islands — 25°04′ S 130°06′ W, zone -9 naut."},
      {Language::english, "Mumbai", "19 04 N 72 53 E zone ",
       "Place: Mumbai, India — 19°04′ N 72°53′ E; the zone field does not take zone 5:30: type the zone yourself"},
  };
  int closes = 0;
  for (const auto& c : cases) {
    const LanguageScope language(c.language);
    take(c.typed);
    EXPECT_FALSE(window.placeBoxOpen()) << c.typed;
    // One close is asked for by each choice, so the expected count rises by one a row; the macro
    // evaluates ++closes once.
    EXPECT_EQ(services.placeBoxCloses, ++closes) << c.typed;
    EXPECT_EQ(position(), c.position) << c.typed;
    EXPECT_EQ(state().statusText, c.status);
    EXPECT_TRUE(state().statusVisible);
  }
  // The streamed front() is evaluated only when the check fails, and then there is a message to
  // read; on success the empty list is not touched.
  EXPECT_TRUE(services.messages.empty()) << "no live check warns: " << services.messages.front().text;
  EXPECT_EQ(state().fields.day, "") << "the date is left as it was";
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::rule()) << "the rule is no zone of a place";
  // With the summer time by rule, taking a place stores no setting; compare the case below that
  // starts from a zone.
  EXPECT_TRUE(services.settings.values.empty());
}

TEST_F(PlaceBoxTest, OnlyARowOfTheOpenBoxIsTaken) {
  open();
  window.onPlaceTyped("Мур");
  // Rows count from 0, so 1 is just past the end: the choice is ignored, the box stays open and no
  // view is added.
  window.onPlaceChosen(1);  // the view has one row
  EXPECT_TRUE(window.placeBoxOpen());
  EXPECT_EQ(state().fields.latitudeDegrees, "");
  window.onPlaceBoxClosed();
  window.onPlaceTyped("Syd");
  window.onPlaceChosen(0);
  // One view came from opening and one from "Мур"; the ignored choice and the typing after the
  // close added none.
  EXPECT_EQ(services.placeViews.size(), 2u) << "a closed box is shown nothing";
  EXPECT_EQ(state().fields.latitudeDegrees, "");
  // This counts the closes that the window asks for, as after a choice. A close reported to it
  // through onPlaceBoxClosed is not answered with another.
  EXPECT_EQ(services.placeBoxCloses, 0);
  // Opened again: the list kept, a fresh view.
  open();
  window.onKeyDown(kKeyLetterF, kControlHeld);
  EXPECT_EQ(services.placeViews.size(), 3u) << "a second Ctrl+F while it is open opens no other";
  EXPECT_EQ(shownView().typed, "");
  EXPECT_EQ(readPaths.size(), 1u);
}

TEST_F(PlaceBoxTest, TheItemIsCtrlFAndALetterTypedAloneOpensNothing) {
  const MenuCommandRow& row = menuCommandRow(MenuCommand::place);
  EXPECT_EQ(menuItemText(row), "Найти место…\tCtrl+F");
  // The modifiers must match exactly: Ctrl+F is taken, but Ctrl+Shift+F is not.
  EXPECT_TRUE(windowTakesKey(kKeyLetterF, kControlHeld));
  EXPECT_FALSE(windowTakesKey(kKeyLetterF)) << "an F typed into a field";
  EXPECT_FALSE(windowTakesKey(kKeyLetterF, kControlHeld | kShiftHeld));
  window.onKeyDown(kKeyLetterF);
  window.onKeyDown(kKeyLetterF, kShiftHeld);
  EXPECT_FALSE(window.placeBoxOpen());
  EXPECT_TRUE(services.placeViews.empty());
  window.onMenuCommand(MenuCommand::place);
  EXPECT_TRUE(window.placeBoxOpen());
  EXPECT_EQ(keyName(kKeyLetterF), "") << "a letter alone is no key of the window";
  EXPECT_EQ(keyName(kKeyF5, kShiftHeld), "Shift+F5");
}

// The list is looked for where the page of coordinates is: beside the
// program, then in share/voskhod beside its folder. A missing or unreadable
// file is told in the box, and looked for again when it opens next.
TEST_F(PlaceBoxTest, AMissingOrUnreadableListIsToldInTheBox) {
  // Removes the path the constructor put there. The window is loaded by now, so the file is looked
  // for when the box opens.
  services.existingFiles.clear();
  open();
  const std::string missing =
      "Список мест не найден. Файла places.tsv нет ни в папке программы (/opt/voskhod/bin), ни в "
      "/opt/voskhod/share/voskhod.";
  EXPECT_EQ(shownView(), (PlaceBoxView{"", {}, missing}));
  // The typed text is kept in the view, but the message about the list stays in place of a search
  // result.
  window.onPlaceTyped("Мур");
  EXPECT_EQ(shownView(), (PlaceBoxView{"Мур", {}, missing}));
  window.onPlaceChosen(0);
  EXPECT_TRUE(window.placeBoxOpen());
  EXPECT_TRUE(readPaths.empty());
  // The box must be closed before the next try, because Ctrl+F does nothing while it is open.
  window.onPlaceBoxClosed();

  services.existingFiles.insert("/opt/voskhod/share/voskhod/places.tsv");
  readFails = "строка 7: нет широты";
  open();
  EXPECT_EQ(shownView().message, "Список мест /opt/voskhod/share/voskhod/places.tsv не прочитан: строка 7: нет широты");
  window.onPlaceBoxClosed();

  readFails.clear();
  open();
  window.onPlaceTyped("Мур");
  EXPECT_EQ(shownView().rows.size(), 1u);
  // One read failed and one succeeded; the first opening found no file and so did not call the
  // reader.
  EXPECT_EQ(readPaths.size(), 2u);
  EXPECT_EQ(state().statusText, "") << "the status is the window's, not the box's";
  EXPECT_TRUE(services.messages.empty());
}

TEST(PlaceBoxReading, TheProgramsReaderTellsAFileItCannotRead) {
  const fs::path folder = testing::temporaryFolderFor("voskhod-places");
  // Clears what an earlier run may have left, since a failed ASSERT returns before the removal at
  // the end.
  fs::remove_all(folder);
  fs::create_directories(folder);
  FakeWindowServices services;
  services.programFolder = folder.string();
  const std::string path = (folder / "places.tsv").string();
  services.existingFiles = {path};  // said to exist, but it is not there
  // No reader is set here, so the window uses its own.
  testing::DrivenWindow window{services};
  window.onMenuCommand(MenuCommand::place);
  ASSERT_EQ(services.placeViews.size(), 1u);
  // Only the start is compared, as the reason after the colon is the reader's own wording.
  EXPECT_TRUE(services.placeViews[0].message.starts_with("Список мест " + path + " не прочитан: "))
      << services.placeViews[0].message;
  EXPECT_TRUE(services.placeViews[0].rows.empty());
  fs::remove_all(folder);
}

// With the summer time by the zone of the place, the zone comes with the
// place and is remembered: a St Petersburg report after Sydney keeps
// Europe/Moscow's rules and is not refused.
TEST_F(PlaceBoxTest, TheSummerTimeByTheZoneOfThePlaceTakesThePlacesZone) {
  const fs::path folder = testing::temporaryFolderFor("voskhod-place-summer");
  fs::remove_all(folder);
  fs::create_directories(folder);
  services.folder = (folder / "Sunrise").string();
  // Starting from a zone is what lets a place bring its own; under the rule, the choice would stay
  // as it was.
  services.settings.values["summerSwitch"] = "tz:Europe/London";
  // A place brings no date, so the one for the reports is typed first.
  for (auto [field, typed] : {std::pair{Field::day, "21"}, {Field::month, "6"}, {Field::year, "2024"}})
    window.onFieldChange(field, typed);

  take("Sydney");
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Australia/Sydney"));
  EXPECT_EQ(services.settings.values["summerSwitch"], "tz:Australia/Sydney");
  EXPECT_EQ(state().statusText,
            "Место: Сидней, Австралия — 33°52′ S 151°12′ E, пояс 10; летнее время по поясу Australia/Sydney");
  window.onYearReportClick();
  EXPECT_NE(state().statusText.find(" (летнее время: по поясу места Australia/Sydney)\n"), std::string::npos)
      << state().statusText;
  take("Санкт-Петербург");
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Europe/Moscow"));
  EXPECT_EQ(services.settings.values["summerSwitch"], "tz:Europe/Moscow");
  window.onYearReportClick();
  EXPECT_TRUE(services.summerBoxesShown.empty()) << "neither report is refused: " << services.summerReasons.front();
  EXPECT_NE(state().statusText.find(" (летнее время: по поясу места Europe/Moscow)\n"), std::string::npos)
      << state().statusText;
  std::size_t files = 0;
  // Counted after both reports: two files show that the second did not overwrite the first.
  for (const auto& entry : fs::directory_iterator(services.folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "a report of each place";

  // While a report runs, Ctrl+F opens nothing, as the other items are ignored.
  services.duringEvents = [this] { window.onKeyDown(kKeyLetterF, kControlHeld); };
  // Taken just before the report, so that a view added by the Ctrl+F sent during it would change
  // the count.
  const std::size_t views = services.placeViews.size();
  window.onYearReportClick();
  // Removed before take() below, which needs its own Ctrl+F to open the box.
  services.duringEvents = nullptr;
  EXPECT_EQ(services.placeViews.size(), views);
  EXPECT_FALSE(window.placeBoxOpen());

  // A place the data give no time zone leaves the choice, and says so.
  take("Adamstown");
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Europe/Moscow"));
  EXPECT_EQ(state().statusText,
            "Место: Адамстаун, Острова Питкэрн — 25°04′ S 130°06′ W, пояс -9 мор.; часового пояса места нет в "
            "данных: летнее время по-прежнему по поясу Europe/Moscow");
  EXPECT_TRUE(services.messages.empty());
  fs::remove_all(folder);
}

TEST_F(PlaceBoxTest, AZoneThatCannotBeRememberedIsToldAndStillTaken) {
  services.settings.values["summerSwitch"] = "tz:Europe/London";
  // Makes the write of the new zone fail, so the choice holds in the window though it is not
  // stored.
  services.settings.writesFail = true;
  take("Sydney");
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Australia/Sydney"));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, text(Text::summerSwitchNotKept));
}

}  // namespace
}  // namespace sunrise
