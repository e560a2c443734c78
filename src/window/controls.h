#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/field_texts.h"
#include "window/result_window.h"

// The controls of the main window Form1 and of the About box spr, in
// twips within the client area (15 to a pixel at 96 dots per inch), for
// every face to build them alike. The control names are the windows' own;
// what each control is:
//   Text1 ... Text12   the input fields (input/fields.h)
//   Label1 ... Label37 the result sentences (window/result_window.h)
//   Label10            the clock            Label11  today's date
//   Label38            the year report's status
//   Label15 ... Label36 captions that never change; Label20 is also the
//                      link to the page of city coordinates
//   Command1           "Вычислить", the Compute command
//   Image1, Image2     the day and night banners
//   Image7             the penguins of a summer or winter kind
//   Image8, Image9     the Year report picture and its stand-by twin
//   Image3, Image6     About and its pressed look
//   Image4, Image5     Exit and its pressed look
//   Image10            the portrait shown while F10 is held
//   Timer1, Timer2     the clock and the farewell after a report
namespace sunrise {

inline constexpr std::string_view kMainWindowTitle = "Мореходные таблицы \"Фальмар - 2008\"";
inline constexpr int kMainClientWidth = 10380;  // twips: 692 pixels
inline constexpr int kMainClientHeight = 6735;  // 449 pixels

constexpr int pixels(int twips) { return twips / 15; }

// How a label's text is drawn.
struct TextStyle {
  std::string_view family;
  double points;
  bool bold;
  bool italic;
  Rgb colour;
  bool opaque;  // fills its background; the others are transparent
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kTeal{0, 128, 128};

inline constexpr TextStyle kCaptionStyle{"Times New Roman", 9.75, true, false, kBlack, false};
inline constexpr TextStyle kTitleStyle{"Times New Roman", 15.75, true, true, kBlue, false};
inline constexpr TextStyle kClockStyle{"Times New Roman", 12, true, false, kTeal, false};
inline constexpr TextStyle kStatusStyle{"Times New Roman", 12, true, true, kBlue, true};
// The result sentences: the caption style in their own colours.
constexpr TextStyle resultStyle(Rgb colour) { return {"Times New Roman", 9.75, true, false, colour, false}; }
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
  std::string_view caption;
  std::string_view tooltip;
  const TextStyle* style;
};

inline constexpr std::array<StaticLabelRow, 17> kStaticLabels = {{
    {"Label15", 2925, 240, "Расчет восхода и захода Солнца", "", &kTitleStyle},
    {"Label16", 240, 975, "Введите дату", "", &kCaptionStyle},
    {"Label17", 4200, 975, "день", "", &kCaptionStyle},
    {"Label18", 6240, 975, "месяц", "", &kCaptionStyle},
    {"Label19", 8880, 975, "год", "", &kCaptionStyle},
    {"Label20", 240, 1335, "Введите широту", "Зайдите в Фальмар на страничку с координатами городов!", &kCaptionStyle},
    {"Label21", 3960, 1335, "градусы", "", &kCaptionStyle},
    {"Label22", 6120, 1335, "минуты", "", &kCaptionStyle},
    {"Label27", 8760, 1335, "N, S", "", &kCaptionStyle},
    {"Label24", 240, 1680, "Введите долготу", "", &kCaptionStyle},
    {"Label25", 3960, 1680, "градусы", "", &kCaptionStyle},
    {"Label26", 6120, 1680, "минуты", "", &kCaptionStyle},
    {"Label28", 8760, 1680, "E, W", "", &kCaptionStyle},
    {"Label29", 240, 2040, "Введите поправки",
     "Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или -6", &kCaptionStyle},
    {"Label35", 3960, 2040, "№ пояса", "Номер часового пояса", &kCaptionStyle},
    {"Label34", 5640, 2040, "летнее время", "Летом +1 к № часового пояса", &kCaptionStyle},
    {"Label36", 8400, 2040, "сумерки", "Для расчета сумерек можно ввести -7 или -6 градусов", &kCaptionStyle},
}};

// The caption that is also the link to the page of city coordinates.
inline constexpr std::string_view kCoordinatesLinkControl = "Label20";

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

// The Compute button. Its face is the colour of the application
// workspace.
struct ButtonRow {
  std::string_view control;
  int left;
  int top;
  int width;
  int height;
  std::string_view caption;
};
inline constexpr ButtonRow kComputeButton{"Command1", 4583, 5640, 1215, 375, "Вычислить"};
inline constexpr Rgb kWorkspaceGrey{171, 171, 171};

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
  std::string_view tooltip;
  bool lifebuoyPointer;  // the lifebuoy is the mouse pointer over it
};

// Indexed by Picture.
inline constexpr std::array<PictureRow, kPictureCount> kPictures = {{
    {Picture::dayBanner, "Image1", 960, 4080, 8400, 540, Art::banner, false, false, "", false},
    {Picture::nightBanner, "Image2", 960, 4080, 8400, 540, Art::banner, false, true, "", false},
    {Picture::penguins, "Image7", 6600, 3480, 3255, 2070, Art::penguins, false, false, "", false},
    {Picture::yearReportButton, "Image8", 7800, 2880, 645, 465, Art::seagull, false, false,
     "Расчет данных до конца года с записью в файл", true},
    {Picture::yearReportStandBy, "Image9", 7800, 2880, 645, 465, Art::seagull, true, false, "", false},
    {Picture::aboutButton, "Image3", 240, 6000, 750, 645, Art::seahorses, false, false, "Справка \"О программе\"", true},
    {Picture::aboutPressed, "Image6", 120, 6000, 900, 570, Art::shark, false, false, "", false},
    {Picture::exitButton, "Image4", 9480, 6000, 750, 645, Art::seahorses, true, false, "Сход с борта", true},
    {Picture::exitPressed, "Image5", 9360, 6000, 900, 570, Art::shark, true, false, "", false},
    {Picture::portrait, "Image10", 0, 0, 1350, 1800, Art::portrait, false, false, "", false},
}};

constexpr const PictureRow& pictureRow(Picture picture) { return kPictures[static_cast<std::size_t>(picture)]; }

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

// The About box spr.
inline constexpr std::string_view kAboutTitle = "МТ \"Фальмар-2008\"";
inline constexpr int kAboutClientWidth = 6510;  // twips: 434 pixels
inline constexpr int kAboutClientHeight = 3975;  // 265 pixels
inline constexpr Rgb kAboutBackground{212, 208, 200};  // the colour of an active window's border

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
inline constexpr ButtonRow kAboutOk{"Command1", 2828, 3480, 855, 375, "Ok"};

inline constexpr std::string_view kAboutNameText = "Расчет восхода и захода Солнца";
inline constexpr std::string_view kAboutVersionText = "v 3.5.5";
inline constexpr std::string_view kAboutAuthorText = "Тальвеш";

// The description of the About box: what the program does, then the
// contact sentence of the build's settings.
std::string aboutDescription();

}  // namespace sunrise
