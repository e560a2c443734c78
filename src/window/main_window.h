#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "commands/year_chart_command.h"
#include "commands/year_report_command.h"
#include "report/year_chart.h"
#include "solar/day_result.h"
#include "solar/observer_input.h"
#include "gps/follow_pace.h"
#include "window/gps_services.h"
#include "window/menu_commands.h"
#include "window/place_box.h"
#include "window/settings_store.h"
#include "window/window_services.h"

namespace sunrise {

// Key codes of the keys the window itself handles.
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF5 = 116;
inline constexpr int kKeyF10 = 121;
inline constexpr int kKeyLetterF = 0x46;  // the letter key F

// The keys held with a key, as a set of bits: the faces hand them with the
// key, and a system menu item's key is taken only with exactly the keys its
// row names held (F5 alone, Ctrl+F).
inline constexpr int kControlHeld = 1;
inline constexpr int kShiftHeld = 2;
inline constexpr int kAltHeld = 4;

// Whether the window takes the key whatever control has the focus: F1, F10
// and the keys of the system menu's items (with the keys held). The faces
// hand these keys to onKeyDown and onKeyUp.
bool windowTakesKey(int keyCode, int held = 0);

// The main window Form1 and its About box, without a toolkit: it holds what
// the window shows, the observer's input and the day's result for the
// window's whole life, and runs every event of the two windows. It reaches
// the toolkit and the system only through the services, and hands the face
// its state at the end of each event.
// What the engine reaches the world through, given once and whole: the
// toolkit (the face's window, its boxes and timers), the system, the GPS
// readings and the store of the remembered settings.
struct WindowServices {
  ToolkitServices& toolkit;
  SystemServices& system;
  GpsServices& gps;
  SettingsStore& settings;
};

class MainWindow {
 public:
  explicit MainWindow(const WindowServices& services);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The window's start: the caption painter, the instance test, the
  // keyboard layout, today's date and the farewell counter, then the clock.
  // False when another instance runs: the refusal has been shown and the
  // program ends without showing this window.
  bool load();

  // A tick of the timer: the handler of its row.
  void onTimer(Timer timer);
  // Timer1: the clock.
  void onClockTick();
  // Timer2: the farewell after a year report.
  void onFarewellTick();
  // The year report's next day, one a tick while it runs.
  void onReportDayTick();
  // Another try at the report's or the chart's file, which another program
  // held at the last try.
  void onLockWaitTick();
  // A look at the opener of an address or a file started last.
  void onOpenerTick();
  // Key preview: F1 clears the results, F10 shows the portrait while held;
  // the key of a system menu item, with the keys its row holds, chooses the
  // item.
  void onKeyDown(int keyCode, int held = 0);
  void onKeyUp(int keyCode);

  // The Change event of a field: the text as it now stands, typed or
  // pasted. Runs the field's live check; a text the field already holds
  // (the engine's own, written into the control) is no change.
  void onFieldChange(Field field, const std::string& text);

  // The Compute command.
  void onComputeClick();
  // The Year report command. It runs a day a tick of Timer::reportDay, so
  // that the window's events run between the days; the fields and both
  // commands are locked until it has finished. While another report holds
  // the file the status says so, and Timer::lockWait tries again.
  void onYearReportClick();
  // The stand-by twin brings the Year report picture back.
  void onYearReportStandByClick();
  // About and Exit act on the release that ends their press.
  void onAboutPress();
  void onAboutRelease();
  void onExitPress();
  void onExitRelease();
  // The link to the page of city coordinates.
  void onCoordinatesLinkClick();

  // An item of the program's own in the system menu. Ignored while a year
  // report runs, as the window's other commands are.
  void onMenuCommand(MenuCommand command);
  // The items' handlers (the rows of kMenuCommands name them).
  // the chart item (Text::yearChartCommand): the Year report's checks, then the chart written into
  // the report folder and opened in the browser; a box says what failed.
  void onYearChartCommand();
  // The summer-time choice of the year report: the box, until the user
  // cancels it or takes a choice that holds (a zone of the database); the
  // choice is then remembered.
  void onSummerSwitchCommand();
  // the GPS position item (F5): starts reading the remembered source; a second
  // request while one waits is ignored.
  void onGpsPositionCommand();
  // the GPS source item: the box to choose the source, which is remembered.
  void onGpsSourceCommand();

  // Following the ship (gps_follow.cpp).
  // the follow item (Shift+F5), checked while on: each fix of the
  // remembered source that the pace takes (one a minute, one at once for a
  // new zone date) fills the fields as F5's does and computes them again.
  // Choosing it again stops it.
  void onGpsFollowCommand();
  // A fix or a failure of the source followed, on the window's thread. A
  // report or a chart running keeps the fields as they were when it began.
  void onGpsFollowReading(const GpsReading& reading);
  // Timer3, while following: the status says there is no GPS data once
  // kFollowSilence passes without a fix.
  void onFollowTick();
  bool gpsFollowing() const { return state_.gpsFollowing; }
  // the language item: the texts switch to the other language,
  // which is remembered; the window shows its words again in it, the
  // results of the last Compute among them, and lets go of the status.
  void onLanguageCommand();

  // the almanac item (F3): the almanac of the fields' date and place in
  // its box, at the computer's time when the date is today, else at 12:00
  // zone time. Fields the checks refuse are refused as Compute refuses
  // them.
  void onAlmanacCommand();
  // A reading started by the GPS command has ended: the fields are filled
  // as if typed from its fix, and the status tells what was taken or why
  // nothing was.
  void onGpsReading(const GpsReading& reading);
  bool gpsWaiting() const { return gpsWaiting_; }
  // The source remembered, or the system's default when none is.
  GpsSource gpsSource() const;

  // the place item (Ctrl+F): the box to find a place by name, the list
  // of places read when it first opens. Typing shows the places found;
  // choosing one closes the box and writes its position and zone into the
  // fields as if typed, and with the summer time by the zone of the place,
  // the place's time zone into that choice; the status names the place.
  void onPlaceCommand();
  void onPlaceTyped(const std::string& typed);
  // row: of the box's last view.
  void onPlaceChosen(std::size_t row);
  // The box was closed without a choice.
  void onPlaceBoxClosed();
  bool placeBoxOpen() const { return placeFinder_.open; }
  // How the list of places is read (PlaceSearch::load unless told).
  void readPlacesWith(PlacesReader reader);
  // The boxes' answers, in the order the boxes were shown: the code of the
  // button that closed a message box; the summer-time box's choice as
  // typed, nothing when cancelled; the GPS source box's text, nothing
  // when cancelled. An answer no box waits for is ignored.
  void onMessageBoxClosed(int answer);
  void onSummerSwitchBoxClosed(const std::optional<SummerSwitch>& answer);
  void onGpsSourceBoxClosed(const std::optional<std::string>& answer);
  // Whether the summer-time box or the GPS source box waits for its
  // answer (or a box shown on the way through the summer-time choice); the
  // items of the system menu and the Year report are ignored meanwhile.
  bool asking() const { return summerQuestion_.has_value() || gpsSourceAsked_; }

  // The About box's Ok discards it; closing it through its frame ends the
  // program.
  void onAboutOkClick();
  void onAboutClosedThroughFrame();
  // The main window is closing, however that came about: the About box
  // closes first; a report in progress stops with the program.
  void onClose();

  const MainWindowState& state() const { return state_; }
  bool reportRunning() const { return reportRunning_; }
  bool aboutOpen() const { return aboutOpen_; }
  const ObserverInput& observerInput() const { return input_; }
  const DayResult& dayResult() const { return dayResult_; }
  std::int16_t farewellTicks() const { return farewellTicks_; }
  // How the year report and the chart keep summer time: the choice made in
  // this run, else the remembered one, else the program's rule.
  SummerSwitch summerSwitch() const;

 private:
  // Writes a field's text as the program does ("00", the summer time of
  // the report's rows), which raises its Change event like typing.
  void setFieldText(Field field, const std::string& text);
  // Following: stops, with the status saying why.
  void stopFollowing(std::string_view status);
  void stopFollowingTypedInto(Field field);
  void takeFollowedFix(const GpsFix& fix);
  void showFollowStatus();
  void setFieldTexts(const FieldTexts& fields);
  void setTimerEnabled(Timer timer, bool enabled);
  // Who wrote the status line last: the farewell writes over the year
  // report's progress text only, and hides or empties only its own text.
  enum class StatusWriter : std::uint8_t { other, reportProgress, farewell };
  void setStatus(std::string_view text, StatusWriter writer = StatusWriter::other);
  // Who opened the summer-time box: the menu item, or a report or a chart
  // whose choice did not hold for the place.
  enum class SummerAsker : std::uint8_t { menu, yearReport, yearChart };
  // The summer-time box, until the user cancels it (nothing) or takes a
  // choice that holds (a zone of the database), which is then remembered;
  // the asker then goes on with the answer (summerAnswered).
  // reason: why the window opens it itself, empty for the menu item.
  void chooseSummerSwitch(SummerAsker asker, SummerSwitch shown, std::string_view reason);
  void showSummerSwitchBox();
  void summerAnswered(SummerAsker asker, const std::optional<SummerSwitch>& answer);
  // What the engine does once a message box is closed.
  enum class AfterMessage : std::uint8_t {
    nothing,
    closeOnYes,    // the exit question
    summerAgain,   // a zone not in the database: the summer-time box again
    summerChosen,  // the choice could not be remembered: its asker goes on
  };
  // Shows a message box; its answer, once it comes, does what after says.
  void ask(std::string_view text, MessageIcon icon, MessageButtons buttons, AfterMessage after = AfterMessage::nothing);
  // The year report and the chart between their events.
  void startYearReport(const SummerSwitch& summer);
  void continueYearReport();
  void finishYearReport();
  void startYearChart(const SummerSwitch& summer);
  void continueYearChart();
  void finishYearChart();
  // An opener started: its failure, should it come, shows failureText.
  void watchOpening(Opening opening, std::string failureText);
  // Hands the face the state: at the end of each event, before each box.
  void push() { toolkit_.display(state_); }
  // Pushes the state when the event it guards ends, however it returns.
  class EventEnd {
   public:
    explicit EventEnd(MainWindow& window) : window_(window) {}
    EventEnd(const EventEnd&) = delete;
    EventEnd& operator=(const EventEnd&) = delete;
    ~EventEnd() { window_.push(); }

   private:
    MainWindow& window_;
  };

  ToolkitServices& toolkit_;
  SystemServices& system_;
  GpsServices& gps_;
  SettingsStore& settings_;
  MainWindowState state_;
  ObserverInput input_;
  DayResult dayResult_;
  std::int16_t farewellTicks_ = 0;  // held at 5 once it gets there
  bool timersEnabled_[kTimers.size()] = {};  // by Timer: what the toolkit was last told
  bool reportRunning_ = false;
  StatusWriter statusWriter_ = StatusWriter::other;
  bool aboutOpen_ = false;
  std::optional<SummerSwitch> summerChosen_;  // in this run
  // The year command that runs: what its fields were, the summer-time
  // choice it runs with, and whether it has waited for its file.
  FieldTexts yearFields_;
  SummerSwitch yearSummer_;
  bool yearWaited_ = false;
  std::unique_ptr<YearReportJob> report_;
  std::unique_ptr<YearChartJob> chart_;
  // The summer-time box open, or the box of a choice refused or not kept
  // that comes before the next step: who asked, why, what the box shows.
  struct SummerQuestion {
    SummerAsker asker;
    std::string reason;
    SummerSwitch shown;
  };
  std::optional<SummerQuestion> summerQuestion_;
  bool gpsSourceAsked_ = false;
  std::deque<AfterMessage> afterMessages_;  // of each message box shown and not yet closed
  // The box an opener's failure shows, while the opener is watched.
  std::optional<std::string> openingFailure_;
  bool gpsWaiting_ = false;
  // Following the ship.
  bool writingFields_ = false;        // the engine writes a field: no typing
  FollowPace followPace_;
  int secondsWithoutFix_ = 0;         // Timer3's ticks since the last fix
  int secondsSinceTaken_ = 0;         // since the last fix taken into the fields
  std::string lastFixTime_;           // "22:10:41 UTC", empty before the first
  std::string lastTakenStatus_;       // what the last fix taken filled
  std::string lastFollowFailure_;     // the source's failure since the last fix
  // The last Compute: what it computed from, and the results it showed.
  struct ShownCompute {
    FieldTexts fields;
    ObserverInput previous;
    ResultWindow results;
  };
  std::optional<ShownCompute> shownCompute_;
  PlaceFinder placeFinder_;
};

// Following: the status says there is no GPS data after this long
// without a fix.
inline constexpr int kFollowSilenceSeconds = 30;

// The key under which the summer-time choice is remembered.
inline constexpr std::string_view kSummerSwitchKey = "summerSwitch";
// The key of the language of the texts ("ru", "en"); Russian when none is
// remembered.
inline constexpr std::string_view kLanguageKey = "language";

// Sets the language of the texts to the remembered one, before the window
// makes its controls.
void useRememberedLanguage(SettingsStore& settings);

}  // namespace sunrise
