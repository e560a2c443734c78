#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/field_texts.h"
#include "commands/result_window.h"
#include "texts/texts.h"

// The controls of the main window Form1 and of the About box spr, in
// twips within the client area (15 to a pixel at 96 dots per inch), for
// every face to build them alike. The control names are the windows' own.
//
// The map of the controls: a row per control, with what it shows or does,
// its identity in the engine's tables, and the MainWindow handler of its
// event ("-": it only shows what the engine writes). Field::… rows are
// kFields (input/fields.h: a typed key passes the row's filter first),
// ResultLabel::… kResultLabels (window/result_window.h), Picture::…
// kPictures and Timer::… kTimers; the other names are tables below. Each
// name is defined once in the tables and has its row here; the window
// tests hold both to that.
//
// Form1, the main window (kMainWindowTitle): load, onKeyDown and onKeyUp
// (F1 clears the results, F10 the portrait, the menu items' keys), onClose.
//   Text1    | day of the month                            | Field::day                 | onFieldChange
//   Text2    | month number                                | Field::month               | onFieldChange
//   Text3    | year, all digits                            | Field::year                | onFieldChange
//   Text4    | latitude, whole degrees                     | Field::latitudeDegrees     | onFieldChange
//   Text5    | longitude, whole degrees                    | Field::longitudeDegrees    | onFieldChange
//   Text6    | time-zone number                            | Field::zone                | onFieldChange
//   Text7    | latitude, minutes                           | Field::latitudeMinutes     | onFieldChange
//   Text8    | longitude, minutes                          | Field::longitudeMinutes    | onFieldChange
//   Text9    | latitude's N or S                           | Field::latitudeSide        | onFieldChange
//   Text10   | longitude's E or W                          | Field::longitudeSide       | onFieldChange
//   Text11   | summer time: 1 or empty                     | Field::summerTime          | onFieldChange
//   Text12   | altitude ending civil twilight: -6 or -7    | Field::twilight            | onFieldChange
//   Label1   | sunrise, the polar text or a refusal        | ResultLabel::sunrise       | -
//   Label2   | civil twilight begins, or the day's kind    | ResultLabel::civilBegin    | -
//   Label3   | civil twilight ends                         | ResultLabel::civilEnd      | -
//   Label4   | nautical twilight begins, or all night      | ResultLabel::nauticalBegin | -
//   Label5   | nautical twilight ends                      | ResultLabel::nauticalEnd   | -
//   Label6   | astronomical twilight begins, or all night  | ResultLabel::astroBegin    | -
//   Label7   | astronomical twilight ends                  | ResultLabel::astroEnd      | -
//   Label8   | length of the day                           | ResultLabel::dayLength     | -
//   Label9   | culmination                                 | ResultLabel::culmination   | -
//   Label10  | the clock                                   | kClockLabel                | onClockTick
//   Label11  | today's date                                | kTodayLabel                | load
//   Label12  | declination at sunrise                      | ResultLabel::declination   | -
//   Label13  | azimuth of sunrise                          | ResultLabel::azimuth       | -
//   Label14  | Julian date and day of the year             | ResultLabel::julianDate    | -
//   Label15  | the title                                   | kStaticLabels              | -
//   Label16  | caption of the date                         | kStaticLabels              | -
//   Label17  | "day" above Text1                           | kStaticLabels              | -
//   Label18  | "month" above Text2                         | kStaticLabels              | -
//   Label19  | "year" above Text3                          | kStaticLabels              | -
//   Label20  | latitude's caption; the coordinates link    | kCoordinatesLinkControl    | onCoordinatesLinkClick
//   Label21  | "degrees" of the latitude                   | kStaticLabels              | -
//   Label22  | "minutes" of the latitude                   | kStaticLabels              | -
//   Label23  | sunset                                      | ResultLabel::sunset        | -
//   Label24  | caption of the longitude                    | kStaticLabels              | -
//   Label25  | "degrees" of the longitude                  | kStaticLabels              | -
//   Label26  | "minutes" of the longitude                  | kStaticLabels              | -
//   Label27  | "N, S" above Text9                          | kStaticLabels              | -
//   Label28  | "E, W" above Text10                         | kStaticLabels              | -
//   Label29  | caption of the corrections                  | kStaticLabels              | -
//   Label34  | summer time's caption above Text11          | kStaticLabels              | -
//   Label35  | the zone's caption above Text6              | kStaticLabels              | -
//   Label36  | "twilight" above Text12                     | kStaticLabels              | -
//   Label37  | twilight durations in minutes               | ResultLabel::durations     | -
//   Label38  | status of the report, the chart and the GPS | kStatusLabel               | -
//   Command1 | Compute, the Compute command                | kComputeButton             | onComputeClick
//   Image1   | day banner                                  | Picture::dayBanner         | -
//   Image2   | night banner, of a polar night              | Picture::nightBanner       | -
//   Image3   | seahorses: the About box                    | Picture::aboutButton       | onAboutPress/Release
//   Image4   | seahorses: Exit, after a question           | Picture::exitButton        | onExitPress/Release
//   Image5   | the shark in Image4's place while pressed   | Picture::exitPressed       | -
//   Image6   | the shark in Image3's place while pressed   | Picture::aboutPressed      | -
//   Image7   | penguins of a summer or winter kind         | Picture::penguins          | -
//   Image8   | seagull: the Year report picture            | Picture::yearReportButton  | onYearReportClick
//   Image9   | its stand-by twin, turned round             | Picture::yearReportStandBy | onYearReportStandByClick
//   Image10  | portrait while F10 is held                  | Picture::portrait          | onKeyDown, onKeyUp
//   Timer1   | ticks the clock every second                | Timer::clock               | onClockTick
//   Timer2   | the farewell after a report                 | Timer::farewell            | onFarewellTick
//   Timer3   | the seconds without a fix while following   | Timer::follow              | onFollowTick
//   ReportDayTimer | the year report's next day            | Timer::reportDay           | onReportDayTick
//   LockWaitTimer  | a try at a file another program holds | Timer::lockWait            | onLockWaitTick
//   OpenerTimer    | a look at the opener started last     | Timer::opener              | onOpenerTick
//   The items of the system menu are the rows of kMenuCommands, each
//   naming its handler; the faces hand the one chosen to onMenuCommand.
//
// spr, the About box (kBoxTitle): onAboutClosedThroughFrame when closed
// through its frame.
//   Label1   | the program's name                          | kAboutName                 | -
//   Label2   | what the program does; the contact          | kAboutDescription          | -
//   Label3   | the author                                  | kAboutAuthor               | -
//   Label4   | the version                                 | kAboutVersion              | -
//   Command1 | "Ok"                                        | kAboutOk                   | onAboutOkClick
namespace sunrise {

inline constexpr Text kMainWindowTitle = Text::mainWindowTitle;
inline constexpr int kMainClientWidth = 10380;  // twips: 692 pixels
inline constexpr int kMainClientHeight = 6735;  // 449 pixels

constexpr int pixels(int twips) { return twips / 15; }

// How a label's text is drawn.
struct TextStyle {
  std::string_view family;
  double points;
  bool bold;
  bool italic;
  RgbColour colour;
  bool opaque;  // fills its background; the others are transparent
};

inline constexpr RgbColour kBlack{0, 0, 0};
inline constexpr RgbColour kBlue{0, 0, 255};
inline constexpr RgbColour kTeal{0, 128, 128};

inline constexpr TextStyle kCaptionStyle{"Times New Roman", 9.75, true, false, kBlack, false};
inline constexpr TextStyle kTitleStyle{"Times New Roman", 15.75, true, true, kBlue, false};
inline constexpr TextStyle kClockStyle{"Times New Roman", 12, true, false, kTeal, false};
inline constexpr TextStyle kStatusStyle{"Times New Roman", 12, true, true, kBlue, true};
// The result sentences: the caption style in their own colours.
constexpr TextStyle resultStyle(RgbColour colour) { return {"Times New Roman", 9.75, true, false, colour, false}; }
// The fields are small (33 × 19 pixels): a compact sans-serif lets four
// digits show in full.
inline constexpr TextStyle kFieldStyle{"Arial", 8.25, false, false, kBlack, true};

// Faces with the same character widths as a family of the windows, in the
// order a face tries them where the system lacks the family (a Wine prefix
// or a Linux desktop without Microsoft's fonts), so that the labels laid out
// for it keep clear of their neighbours: Liberation Serif and Tinos for
// Times New Roman, Liberation Sans and Arimo for Arial. None for another
// family. The family's name is matched without regard to case.
std::vector<std::string_view> metricTwins(std::string_view family);

// A caption that never changes.
struct StaticLabelRow {
  std::string_view control;
  int left;
  int top;
  Text caption;
  Text tooltip;  // Text::none: no tooltip
  const TextStyle* style;
  bool lifebuoyPointer = false;  // the lifebuoy is the mouse pointer over it: the link
};

inline constexpr std::array<StaticLabelRow, 17> kStaticLabels = {{
    {"Label15", 2925, 240, Text::titleCaption, Text::none, &kTitleStyle},
    {"Label16", 240, 975, Text::enterDateCaption, Text::none, &kCaptionStyle},
    {"Label17", 4200, 975, Text::dayCaption, Text::none, &kCaptionStyle},
    {"Label18", 6240, 975, Text::monthCaption, Text::none, &kCaptionStyle},
    {"Label19", 8880, 975, Text::yearCaption, Text::none, &kCaptionStyle},
    {"Label20", 240, 1335, Text::enterLatitudeCaption, Text::coordinatesLinkTooltip, &kCaptionStyle,
     true},
    {"Label21", 3960, 1335, Text::degreesCaption, Text::none, &kCaptionStyle},
    {"Label22", 6120, 1335, Text::minutesCaption, Text::none, &kCaptionStyle},
    {"Label27", 8760, 1335, Text::northSouthCaption, Text::none, &kCaptionStyle},
    {"Label24", 240, 1680, Text::enterLongitudeCaption, Text::none, &kCaptionStyle},
    {"Label25", 3960, 1680, Text::degreesCaption, Text::none, &kCaptionStyle},
    {"Label26", 6120, 1680, Text::minutesCaption, Text::none, &kCaptionStyle},
    {"Label28", 8760, 1680, Text::eastWestCaption, Text::none, &kCaptionStyle},
    {"Label29", 240, 2040, Text::enterCorrectionsCaption,
     Text::correctionsTooltip, &kCaptionStyle},
    {"Label35", 3960, 2040, Text::zoneCaption, Text::zoneTooltip, &kCaptionStyle},
    {"Label34", 5640, 2040, Text::summerCaption, Text::summerTooltip, &kCaptionStyle},
    {"Label36", 8400, 2040, Text::twilightCaption, Text::twilightTooltip, &kCaptionStyle},
}};

// The caption that is also the link to the page of city coordinates: the
// latitude's caption, whose row has the link's tooltip and the lifebuoy.
inline constexpr std::string_view kCoordinatesLinkControl = "Label20";
constexpr bool isLinkRow(std::string_view control) {
  for (const StaticLabelRow& row : kStaticLabels)
    if (row.control == control) return row.lifebuoyPointer;
  return false;
}
static_assert(isLinkRow(kCoordinatesLinkControl), "the coordinates link is a row of the static labels");

// The labels whose texts the window's rules change, besides the results.
struct StatusLabelRow {
  std::string_view control;
  int left;
  int top;
  const TextStyle* style;
};
inline constexpr StatusLabelRow kTodayLabel{"Label11", 1320, 5760, &kClockStyle};
inline constexpr StatusLabelRow kClockLabel{"Label10", 7080, 5760, &kClockStyle};
inline constexpr StatusLabelRow kStatusLabel{"Label38", 240, 3480, &kStatusStyle};
// The widest the status label gets: the client area less the label's
// margin on either side. A longer text (a file's path, a GPS reason) wraps
// onto further lines, which stand in front of the pictures below it.
inline constexpr int kStatusLabelWidth = kMainClientWidth - 2 * kStatusLabel.left;

// The window's timers: the clock, the farewell and, while following, the
// seconds without a fix tick every 1000 ms; the engine's own three carry
// what it would otherwise wait for: the year report's days (a tick as soon
// as the window has nothing else to do), the next try at a file that
// another program holds, and the look at an opener that was started.
enum class Timer : std::uint8_t { clock, farewell, follow, reportDay, lockWait, opener };

struct TimerRow {
  Timer timer;
  std::string_view control;
  int milliseconds;  // between ticks
};

// Indexed by Timer.
inline constexpr std::array<TimerRow, 6> kTimers = {{
    {Timer::clock, "Timer1", 1000},
    {Timer::farewell, "Timer2", 1000},
    {Timer::follow, "Timer3", 1000},
    {Timer::reportDay, "ReportDayTimer", 0},
    {Timer::lockWait, "LockWaitTimer", 50},
    {Timer::opener, "OpenerTimer", 50},
}};

constexpr const TimerRow& timerRow(Timer timer) { return kTimers[static_cast<std::size_t>(timer)]; }

// The Compute button. Its face is the colour of the application
// workspace.
struct ButtonRow {
  std::string_view control;
  int left;
  int top;
  int width;
  int height;
  Text caption;
  bool lifebuoyPointer = false;  // the lifebuoy is the mouse pointer over it
};
inline constexpr ButtonRow kComputeButton{"Command1", 4583, 5640, 1215, 375, Text::computeButton, true};
inline constexpr RgbColour kWorkspaceGrey{171, 171, 171};

// The pictures, each drawn from one of the program's pictures.
enum class Picture : std::uint8_t {
  dayBanner,          // Image1
  nightBanner,        // Image2
  penguins,           // Image7
  yearReportButton,   // Image8
  yearReportStandBy,  // Image9
  aboutButton,        // Image3
  aboutPressed,       // Image6
  exitButton,         // Image4
  exitPressed,        // Image5
  portrait,           // Image10
};
inline constexpr std::size_t kPictureCount = 10;

enum class Art : std::uint8_t { banner, penguins, seagull, seahorses, shark, portrait, lifebuoy };

struct PictureRow {
  Picture picture;
  std::string_view control;
  int left;
  int top;
  int width;
  int height;
  Art art;
  bool mirrored;
  bool grey;
  Text tooltip;  // Text::none: no tooltip
  bool lifebuoyPointer;  // the lifebuoy is the mouse pointer over it
};

// Indexed by Picture.
inline constexpr std::array<PictureRow, kPictureCount> kPictures = {{
    {Picture::dayBanner, "Image1", 960, 4080, 8400, 540, Art::banner, false, false, Text::none, false},
    {Picture::nightBanner, "Image2", 960, 4080, 8400, 540, Art::banner, false, true, Text::none, false},
    {Picture::penguins, "Image7", 6600, 3480, 3255, 2070, Art::penguins, false, false, Text::none, false},
    {Picture::yearReportButton, "Image8", 7800, 2880, 645, 465, Art::seagull, false, false,
     Text::yearReportTooltip, true},
    {Picture::yearReportStandBy, "Image9", 7800, 2880, 645, 465, Art::seagull, true, false, Text::none, false},
    {Picture::aboutButton, "Image3", 240, 6000, 750, 645, Art::seahorses, false, false, Text::aboutTooltip, true},
    {Picture::aboutPressed, "Image6", 120, 6000, 900, 570, Art::shark, false, false, Text::none, false},
    {Picture::exitButton, "Image4", 9480, 6000, 750, 645, Art::seahorses, true, false, Text::exitTooltip, true},
    {Picture::exitPressed, "Image5", 9360, 6000, 900, 570, Art::shark, true, false, Text::none, false},
    {Picture::portrait, "Image10", 0, 0, 1350, 1800, Art::portrait, false, false, Text::none, false},
}};

constexpr const PictureRow& pictureRow(Picture picture) { return kPictures[static_cast<std::size_t>(picture)]; }

// The five pictures of the result (kResultPictures, commands/result_window.h)
// are the pictures of these names.
constexpr bool isPictureControl(std::string_view control) {
  for (const PictureRow& row : kPictures)
    if (row.control == control) return true;
  return false;
}
static_assert([] {
  for (const ResultPictureRow& row : kResultPictures)
    if (!isPictureControl(row.control)) return false;
  return true;
}(), "each picture of the result is one of the window's pictures");

// Where the Compute command puts the Year report picture and its twin once
// its first checks have passed, out of the result area.
inline constexpr int kYearButtonsComputedTop = 120;

// The controls that take the focus, in the order Tab follows; nullopt
// stands for Command1.
inline constexpr std::array<std::optional<Field>, 13> kTabOrder = {
    Field::day,          Field::month,        Field::year,         Field::latitudeDegrees,
    std::nullopt,        Field::longitudeDegrees, Field::zone,     Field::latitudeMinutes,
    Field::longitudeMinutes, Field::latitudeSide, Field::longitudeSide, Field::summerTime,
    Field::twilight,
};

// The title of the About box spr and of every message box of the program.
inline constexpr Text kBoxTitle = Text::boxTitle;

// The About box spr.
inline constexpr int kAboutClientWidth = 6510;  // twips: 434 pixels
inline constexpr int kAboutClientHeight = 3975;  // 265 pixels
inline constexpr RgbColour kAboutBackground{212, 208, 200};  // the colour of an active window's border

struct AboutLabelRow {
  std::string_view control;
  int left;
  int top;
  int width;  // 0: sized to its text
  int height;
  double points;
  bool blue;
};
inline constexpr AboutLabelRow kAboutName{"Label1", 1140, 240, 0, 0, 14.25, true};
inline constexpr AboutLabelRow kAboutVersion{"Label4", 3000, 600, 0, 0, 8.25, true};
inline constexpr AboutLabelRow kAboutDescription{"Label2", 120, 1080, 6255, 1815, 12, false};
// Centred on the box's outer width when the box loads, and coloured blue.
inline constexpr AboutLabelRow kAboutAuthor{"Label3", 2543, 3120, 0, 0, 12, false};
inline constexpr ButtonRow kAboutOk{"Command1", 2828, 3480, 855, 375, Text::okButton};

inline constexpr Text kAboutNameText = Text::aboutName;
inline constexpr std::string_view kAboutVersionText = "v 3.5.5";
inline constexpr Text kAboutAuthorText = Text::aboutAuthor;

// The description of the About box: what the program does, then the
// contact sentence of the build's settings.
std::string aboutDescription();

}  // namespace sunrise
