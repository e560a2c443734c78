#include "window/main_window.h"

#include <cmath>
#include <memory>
#include <utility>

#include "common/settings.h"
#include "gps/fix_fields.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "input/live_checks.h"
#include "commands/almanac_command.h"
#include "commands/almanac_rows.h"
#include "commands/compute_command.h"
#include "window/coordinates_page.h"
#include "commands/prelude.h"
#include "report/zone_rules.h"
#include "commands/year_chart_command.h"
#include "commands/year_report_command.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// The box names the address, so that the user can open the page by hand.
std::string coordinatesFailedWarning(std::string_view address) {
  return std::string(text(Text::coordinatesFailed)) + std::string(text(Text::coordinatesAddress)) +
         std::string(address);
}

std::string withoutSurroundingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

bool pictureVisible(const MainWindowState& s, Picture picture) {
  switch (picture) {
    case Picture::dayBanner: return s.results.dayBanner;
    case Picture::nightBanner: return s.results.nightBanner;
    case Picture::penguins: return s.results.penguins;
    case Picture::yearReportButton: return s.results.yearReportButton;
    case Picture::yearReportStandBy: return s.results.yearReportStandBy;
    case Picture::aboutButton: return !s.aboutButtonPressed;
    case Picture::aboutPressed: return s.aboutButtonPressed;
    case Picture::exitButton: return !s.exitButtonPressed;
    case Picture::exitPressed: return s.exitButtonPressed;
    case Picture::portrait: return s.portraitVisible;
  }
  return false;
}

namespace {

bool isYearButton(Picture picture) {
  return picture == Picture::yearReportButton || picture == Picture::yearReportStandBy;
}

// The almanac box's view for its texts: a warning beside each text refused;
// when every one holds, the rows of the almanac computed for them, else the
// rows shown before.
AlmanacBoxView almanacBoxView(const FieldTexts& fields, const AlmanacBoxTexts& texts, std::string_view separator,
                              std::vector<AlmanacRow> shown) {
  AlmanacBoxView view{texts, {}, {}, {}, std::move(shown)};
  AlmanacOptions options;
  if (const std::optional<int> minutes = readAlmanacMoment(texts.time))
    options.momentMinutes = *minutes;
  else
    view.timeWarning = text(Text::almanacTimeWarning);
  if (!texts.bearing.empty()) {
    if (const std::optional<double> bearing = readAlmanacBearing(texts.bearing))
      options.observedBearing = *bearing;
    else
      view.bearingWarning = text(Text::almanacBearingWarning);
  }
  if (const std::optional<double> height = readAlmanacEyeHeight(texts.eyeHeight))
    options.eyeHeightMetres = *height;
  else
    view.eyeHeightWarning = text(Text::almanacEyeHeightWarning);
  if (!view.timeWarning.empty() || !view.bearingWarning.empty() || !view.eyeHeightWarning.empty()) return view;
  const AlmanacRun run = runAlmanacCommand(fields, options);
  if (run.computed()) view.rows = almanacRows(run, separator);
  return view;
}

}  // namespace

bool pictureEnabled(const MainWindowState& s, Picture picture) { return !isYearButton(picture) || s.inputEnabled; }

int pictureTop(const MainWindowState& s, Picture picture) {
  return isYearButton(picture) ? s.yearButtonsTop : pictureRow(picture).top;
}

MainWindow::MainWindow(const WindowServices& services)
    : toolkit_(services.toolkit), system_(services.system), gps_(services.gps), settings_(services.settings) {
  for (const FieldRow& row : kFields) state_.fields[row.field] = std::string(row.startText);
}

bool MainWindow::load() {
  const EventEnd end(*this);
  toolkit_.installCaptionPainter();
  if (system_.anotherInstanceRunning()) {
    ask(text(Text::alreadyRunning), MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  system_.activateKeyboardLayout(kUsEnglishLayout);
  state_.todayText = std::string(text(Text::todayPrefix)) + system_.todayText();
  farewellTicks_ = 0;
  // The clock's first tick comes a second after the start.
  setTimerEnabled(Timer::clock, true);
  return true;
}

void MainWindow::onTimer(Timer timer) {
  switch (timer) {
    case Timer::clock: return onClockTick();
    case Timer::farewell: return onFarewellTick();
    case Timer::follow: return onFollowTick();
    case Timer::reportDay: return onReportDayTick();
    case Timer::lockWait: return onLockWaitTick();
    case Timer::opener: return onOpenerTick();
  }
}

void MainWindow::onClockTick() {
  const EventEnd end(*this);
  state_.clockText = std::string(text(Text::clockPrefix)) + system_.timeOfDayText();
}

void MainWindow::onFarewellTick() {
  const EventEnd end(*this);
  // The counter is never reset; once at 5 it stays there, which keeps
  // every effect of the later ticks and never overflows.
  if (farewellTicks_ < 5) ++farewellTicks_;
  if (farewellTicks_ == 2) setTimerEnabled(Timer::farewell, false);
  // The status line belongs to what wrote it last. The farewell takes the
  // place of a report's progress text only; a completion with its file, a
  // failure, a chart or a GPS text stays, whatever the timer does.
  if (farewellTicks_ == 1 && statusWriter_ == StatusWriter::reportProgress)
    setStatus(text(Text::farewell), StatusWriter::farewell);
  if (statusWriter_ != StatusWriter::farewell) return;
  if (farewellTicks_ == 2) state_.statusVisible = false;
  if (farewellTicks_ >= 5) state_.statusText.clear();
}

void MainWindow::setStatus(std::string_view text, StatusWriter writer) {
  state_.statusText = text;
  state_.statusVisible = true;
  statusWriter_ = writer;
}

namespace {

// The menu item a key chooses: the item of the key with exactly the keys
// held, else, for a function key, the item of the key alone (Shift+F3 is
// F3, as it has always been).
const MenuCommandRow* menuRowOfKey(int keyCode, int held) {
  const MenuCommandRow* alone = nullptr;
  for (const MenuCommandRow& row : kMenuCommands) {
    if (row.key == 0 || row.key != keyCode) continue;
    if (row.held == held) return &row;
    if (row.held == 0 && keyCode >= kKeyF1 && keyCode <= kKeyF1 + 11) alone = &row;
  }
  return alone;
}

}  // namespace

bool windowTakesKey(int keyCode, int held) {
  return keyCode == kKeyF1 || keyCode == kKeyF10 || menuRowOfKey(keyCode, held) != nullptr;
}

void MainWindow::onKeyDown(int keyCode, int held) {
  const EventEnd end(*this);
  if (keyCode == kKeyF1) resetResults(state_.results);
  if (keyCode == kKeyF10) state_.portraitVisible = true;
  if (const MenuCommandRow* row = menuRowOfKey(keyCode, held)) onMenuCommand(row->command);
}

void MainWindow::onKeyUp(int keyCode) {
  const EventEnd end(*this);
  if (keyCode == kKeyF10) state_.portraitVisible = false;
}

void MainWindow::onFieldChange(Field field, const std::string& text) {
  // The engine's own text, written into the control, has had its check.
  if (state_.fields[field] == text) return;
  const EventEnd end(*this);
  // Typing into a field while following stops it: the user's text wins.
  if (state_.gpsFollowing && !writingFields_) stopFollowingTypedInto(field);
  state_.fields[field] = text;
  // Only a warning: the field, its caret and the focus stay as they are.
  if (const auto warning = liveCheck(field, text))
    ask(warningText(*warning), MessageIcon::exclamation, MessageButtons::ok);
}

void MainWindow::setFieldText(Field field, const std::string& text) {
  if (state_.fields[field] == text) return;
  const bool before = writingFields_;
  writingFields_ = true;
  onFieldChange(field, text);
  writingFields_ = before;
}

void MainWindow::setFieldTexts(const FieldTexts& fields) {
  for (Field field : kAllFields) setFieldText(field, fields[field]);
}

void MainWindow::setTimerEnabled(Timer timer, bool enabled) {
  // Starting a running timer again would put its next tick off.
  bool& current = timersEnabled_[static_cast<std::size_t>(timer)];
  if (current == enabled) return;
  current = enabled;
  toolkit_.setTimerEnabled(timer, enabled);
}

void MainWindow::ask(std::string_view text, MessageIcon icon, MessageButtons buttons, AfterMessage after) {
  // The answer may come before the box's call returns.
  afterMessages_.push_back(after);
  push();
  toolkit_.showMessageBox(text, icon, buttons);
}

void MainWindow::onMessageBoxClosed(int answer) {
  if (afterMessages_.empty()) return;
  const EventEnd end(*this);
  const AfterMessage after = afterMessages_.front();
  afterMessages_.pop_front();
  messageAnswer = static_cast<std::int16_t>(answer);
  switch (after) {
    case AfterMessage::nothing:
      break;
    case AfterMessage::closeOnYes:
      if (answer == kAnswerYes) toolkit_.closeMainWindow();
      break;
    case AfterMessage::summerAgain:
      if (summerQuestion_) showSummerSwitchBox();
      break;
    case AfterMessage::summerChosen:
      if (summerQuestion_) {
        const SummerQuestion question = *std::exchange(summerQuestion_, std::nullopt);
        summerAnswered(question.asker, question.shown);
      }
      break;
  }
}

void MainWindow::onComputeClick() {
  const EventEnd end(*this);
  if (!state_.inputEnabled) return;
  state_.statusText.clear();
  statusWriter_ = StatusWriter::other;
  const FieldTexts fields = state_.fields;
  const ObserverInput previous = input_;
  ComputeRun run = runComputeCommand(fields, input_, system_.decimalSeparator(), state_.results);
  shownCompute_ = ShownCompute{fields, previous, state_.results};
  input_ = run.prelude.input;
  dayResult_ = run.result;
  setFieldTexts(run.prelude.fields);
  if (run.prelude.stage != PreludeStage::PresenceAndDate) state_.yearButtonsTop = kYearButtonsComputedTop;
}

void MainWindow::onYearReportClick() {
  const EventEnd end(*this);
  if (!state_.inputEnabled || asking()) return;
  reportRunning_ = true;
  state_.inputEnabled = false;
  // Before its checks the command enables Timer2: the farewell follows.
  setTimerEnabled(Timer::farewell, true);
  yearFields_ = state_.fields;
  startYearReport(summerSwitch());
}

void MainWindow::startYearReport(const SummerSwitch& summer) {
  YearReportHooks hooks;
  hooks.accepted = [this](const PreludeOutcome& prelude) {
    setFieldTexts(prelude.fields);
    setStatus(text(Text::reportWait), StatusWriter::reportProgress);
  };
  // The summer-time field shows the text each row was computed with.
  hooks.onRow = [this](const YearRow& row) { setFieldText(Field::summerTime, row.summerText); };
  yearSummer_ = summer;
  yearWaited_ = false;
  const ReportSettings settings{system_.reportFolder(), system_.decimalSeparator(), settings::kSiteAddress, summer};
  report_ = std::make_unique<YearReportJob>(yearFields_, input_, settings, state_.results, std::move(hooks));
  // A summer-time choice that does not hold for this place is asked again,
  // with the reason, rather than refused.
  if (const std::optional<std::string>& refusal = report_->run().summerRefusal) {
    chooseSummerSwitch(SummerAsker::yearReport, summer, *refusal + std::string(text(Text::summerQuestion)));
    return;
  }
  continueYearReport();
}

void MainWindow::continueYearReport() {
  const YearReportJob::Next next = report_->next();
  // Another report holds the file: the status says so while this one waits.
  if (next == YearReportJob::Next::lock && !yearWaited_) {
    yearWaited_ = true;
    setStatus(text(Text::reportLockWait));
  }
  setTimerEnabled(Timer::lockWait, next == YearReportJob::Next::lock);
  setTimerEnabled(Timer::reportDay, next == YearReportJob::Next::day);
  if (next == YearReportJob::Next::done) finishYearReport();
}

void MainWindow::onReportDayTick() {
  const EventEnd end(*this);
  if (!report_ || report_->next() != YearReportJob::Next::day) return;
  report_->step();
  continueYearReport();
}

void MainWindow::onLockWaitTick() {
  const EventEnd end(*this);
  if (report_ && report_->next() == YearReportJob::Next::lock) {
    report_->step();
    continueYearReport();
  } else if (chart_ && chart_->waitsForLock()) {
    chart_->step();
    continueYearChart();
  }
}

void MainWindow::finishYearReport() {
  // The finishing step.
  const std::unique_ptr<YearReportJob> job = std::move(report_);
  const YearReportRun& run = job->run();
  const SummerSwitch& summer = yearSummer_;
  input_ = run.prelude.input;
  FieldTexts after = run.prelude.fields;
  if (!run.path.empty()) after.summerTime = run.summerText;
  setFieldTexts(after);
  if (!run.path.empty()) setTimerEnabled(Timer::farewell, true);
  state_.inputEnabled = true;
  reportRunning_ = false;
  // The completion names the file and the summer time its rows kept, and
  // shows even when the farewell hid the status during the days. A report
  // that could not be written: a short text that fits the status label,
  // and the file's full path with the system's reason in a box. A run
  // stopped by the leap-year check keeps its wait text.
  if (run.written) {
    setStatus(writtenFileStatus(run.statusText, run.path, summer));
  } else if (!run.path.empty()) {
    setStatus(text(Text::reportFailed));
    ask(fileFailureWarning(run), MessageIcon::exclamation, MessageButtons::ok);
  } else if (!run.statusText.empty()) {
    setStatus(run.statusText, StatusWriter::reportProgress);
  }
}

void MainWindow::onYearReportStandByClick() {
  const EventEnd end(*this);
  if (!state_.inputEnabled) return;
  state_.results.yearReportStandBy = false;
  state_.results.yearReportButton = true;
}

void MainWindow::onAboutPress() {
  const EventEnd end(*this);
  state_.aboutButtonPressed = true;
}

void MainWindow::onAboutRelease() {
  const EventEnd end(*this);
  if (!state_.aboutButtonPressed) return;
  state_.aboutButtonPressed = false;
  aboutOpen_ = true;
  toolkit_.showAboutBox();
}

void MainWindow::onExitPress() {
  const EventEnd end(*this);
  state_.exitButtonPressed = true;
}

void MainWindow::onExitRelease() {
  const EventEnd end(*this);
  if (!state_.exitButtonPressed) return;
  state_.exitButtonPressed = false;
  ask(text(Text::exitQuestion), MessageIcon::question, MessageButtons::yesNo, AfterMessage::closeOnYes);
}

void MainWindow::onCoordinatesLinkClick() {
  const EventEnd end(*this);
  // The page is looked for at each click, where the program runs now.
  const std::string folder = system_.programDirectory();
  const std::optional<std::string> address = coordinatesPageAddress(
      settings::kCoordinatesPageUrl, folder, [this](const std::string& path) { return system_.fileExists(path); });
  if (!address) {
    ask(std::string(text(Text::coordinatesFailed)) + "\n" + coordinatesPageMissingText(folder), MessageIcon::exclamation,
        MessageButtons::ok);
    return;
  }
  // The page is being opened already: the opener started by the click
  // before has not had its moment yet.
  if (openingFailure_) return;
  push();
  watchOpening(system_.openAddress(*address), coordinatesFailedWarning(*address));
}

void MainWindow::watchOpening(Opening opening, std::string failureText) {
  if (opening == Opening::pending) {
    openingFailure_ = std::move(failureText);
    setTimerEnabled(Timer::opener, true);
  } else if (opening == Opening::failed) {
    ask(failureText, MessageIcon::exclamation, MessageButtons::ok);
  }
}

void MainWindow::onOpenerTick() {
  const EventEnd end(*this);
  if (!openingFailure_) return;
  const Opening opening = system_.openingNow();
  if (opening == Opening::pending) return;
  setTimerEnabled(Timer::opener, false);
  const std::string failure = *std::exchange(openingFailure_, std::nullopt);
  if (opening == Opening::failed) ask(failure, MessageIcon::exclamation, MessageButtons::ok);
}

void MainWindow::onMenuCommand(MenuCommand command) {
  const EventEnd end(*this);
  if (!state_.inputEnabled || asking()) return;
  (this->*menuCommandRow(command).run)();
}

void MainWindow::onYearChartCommand() {
  const EventEnd end(*this);
  reportRunning_ = true;
  state_.inputEnabled = false;
  yearFields_ = state_.fields;
  yearWaited_ = false;
  startYearChart(summerSwitch());
}

void MainWindow::startYearChart(const SummerSwitch& summer) {
  yearSummer_ = summer;
  const ReportSettings settings{system_.reportFolder(), system_.decimalSeparator(), settings::kSiteAddress, summer};
  chart_ = std::make_unique<YearChartJob>(yearFields_, input_, settings, state_.results);
  // A summer-time choice that does not hold for this place is asked again,
  // as the Year report asks it.
  if (const std::optional<std::string>& refusal = chart_->run().summerRefusal) {
    chooseSummerSwitch(SummerAsker::yearChart, summer, *refusal + std::string(text(Text::summerQuestion)));
    return;
  }
  continueYearChart();
}

void MainWindow::continueYearChart() {
  const bool waits = chart_->waitsForLock();
  // Another program writes the same chart: the status says so meanwhile.
  if (waits && !yearWaited_) {
    yearWaited_ = true;
    setStatus(text(Text::reportLockWait));
  }
  setTimerEnabled(Timer::lockWait, waits);
  if (!waits) finishYearChart();
}

void MainWindow::finishYearChart() {
  const std::unique_ptr<YearChartJob> job = std::move(chart_);
  const YearChartRun& run = job->run();
  input_ = run.prelude.input;
  setFieldTexts(run.prelude.fields);
  // The wait's text goes with the wait: the chart's own text or the box of
  // its failure follows.
  if (yearWaited_) {
    state_.statusText.clear();
    state_.statusVisible = false;
  }
  state_.inputEnabled = true;
  reportRunning_ = false;
  // A refusal of the fields or of the summer-time choice stands in Label1.
  if (!run.prelude.accepted() || run.summerRefusal) return;
  if (!run.written) {
    ask(fileFailureWarning(run), MessageIcon::exclamation, MessageButtons::ok);
    return;
  }
  setStatus(writtenFileStatus(text(Text::chartDone), run.path, yearSummer_));
  push();
  watchOpening(system_.openFile(run.path), std::string(text(Text::chartNotOpened)) + "\n" + run.path);
}

SummerSwitch MainWindow::summerSwitch() const {
  if (summerChosen_) return *summerChosen_;
  // A remembered text that is no choice (written by hand, or by a later
  // version) leaves the program's rule.
  if (const std::optional<std::string> remembered = settings_.read(kSummerSwitchKey))
      if (const std::optional<SummerSwitch> choice = parseSummerSwitch(*remembered)) return *choice;
  return SummerSwitch::rule();
}

void MainWindow::onSummerSwitchCommand() {
  const EventEnd end(*this);
  chooseSummerSwitch(SummerAsker::menu, summerSwitch(), {});
}

void MainWindow::chooseSummerSwitch(SummerAsker asker, SummerSwitch shown, std::string_view reason) {
  summerQuestion_ = SummerQuestion{asker, std::string(reason), std::move(shown)};
  showSummerSwitchBox();
}

void MainWindow::showSummerSwitchBox() {
  push();
  toolkit_.showSummerSwitchBox(summerQuestion_->shown, summerQuestion_->reason);
}

void MainWindow::onSummerSwitchBoxClosed(const std::optional<SummerSwitch>& answer) {
  if (!summerQuestion_) return;
  const EventEnd end(*this);
  if (!answer) {
    const SummerAsker asker = std::exchange(summerQuestion_, std::nullopt)->asker;
    summerAnswered(asker, std::nullopt);
    return;
  }
  SummerSwitch choice = *answer;
  choice.zoneName = withoutSurroundingBlanks(choice.zoneName);
  if (choice.kind == SummerSwitchKind::Zone) {
    // A name that is not the database's is told at once, and the box
    // comes back with what was typed.
    std::string problem;
    if (choice.zoneName.empty()) {
      problem = text(Text::zoneNameMissing);
    } else if (const ZoneLookup found = findZone(choice.zoneName); !found.rules) {
      problem = found.message;
    }
    if (!problem.empty()) {
      summerQuestion_->shown = choice;
      ask(problem, MessageIcon::exclamation, MessageButtons::ok, AfterMessage::summerAgain);
      return;
    }
  } else {
    choice.zoneName.clear();
  }
  summerChosen_ = choice;
  if (!settings_.write(kSummerSwitchKey, summerSwitchText(choice))) {
    // The choice holds for this run all the same, once the box is read.
    summerQuestion_->shown = choice;
    ask(text(Text::summerSwitchNotKept), MessageIcon::exclamation, MessageButtons::ok, AfterMessage::summerChosen);
    return;
  }
  const SummerAsker asker = std::exchange(summerQuestion_, std::nullopt)->asker;
  summerAnswered(asker, choice);
}

void MainWindow::summerAnswered(SummerAsker asker, const std::optional<SummerSwitch>& answer) {
  switch (asker) {
    case SummerAsker::menu:
      return;
    case SummerAsker::yearReport:
      if (answer) return startYearReport(*answer);
      return finishYearReport();
    case SummerAsker::yearChart:
      if (answer) return startYearChart(*answer);
      return finishYearChart();
  }
}

void MainWindow::onLanguageCommand() {
  const EventEnd end(*this);
  const Language next = language() == Language::russian ? Language::english : Language::russian;
  setLanguage(next);
  // The results the last Compute showed are computed again in the new
  // language; any other results go, as the reset key clears them.
  if (shownCompute_ && shownCompute_->results == state_.results) {
    runComputeCommand(shownCompute_->fields, shownCompute_->previous, system_.decimalSeparator(), state_.results);
    shownCompute_->results = state_.results;
  } else {
    resetResults(state_.results);
    state_.results.durationsTooltip = text(Text::threeTwilightsTooltip);
  }
  state_.statusText.clear();
  state_.statusVisible = false;
  statusWriter_ = StatusWriter::other;
  state_.todayText = std::string(text(Text::todayPrefix)) + system_.todayText();
  if (!state_.clockText.empty()) state_.clockText = std::string(text(Text::clockPrefix)) + system_.timeOfDayText();
  toolkit_.showTexts();
  if (!settings_.write(kLanguageKey, languageName(next)))
    ask(text(Text::languageNotKept), MessageIcon::exclamation, MessageButtons::ok);
}

void useRememberedLanguage(SettingsStore& settings) {
  if (const std::optional<std::string> name = settings.read(kLanguageKey))
    if (const std::optional<Language> remembered = languageFromName(*name)) setLanguage(*remembered);
}

GpsSource MainWindow::gpsSource() const {
  if (const auto text = settings_.read(kGpsSourceKey))
      if (const auto source = parseGpsSource(*text)) return *source;
  return defaultGpsSource();
}

void MainWindow::onGpsPositionCommand() {
  const EventEnd end(*this);
  if (gpsWaiting_) return;
  gpsWaiting_ = true;
  setStatus(text(Text::gpsWait));
  gps_.startGpsReading(gpsSource(), kGpsWait);
}

void MainWindow::onAlmanacCommand() {
  const EventEnd end(*this);
  const PreludeOutcome prelude = runPrelude(state_.fields);
  if (!prelude.accepted()) {
    onComputeClick();
    return;
  }
  AlmanacOptions options;
  const LocalClock now = system_.localClock();
  const ObserverInput& in = prelude.input;
  if (std::lround(in.year) == now.year && in.month == now.month && in.day == now.day)
    options.momentMinutes = now.minutes;
  const FieldTexts fields = prelude.fields;
  setFieldTexts(fields);
  const AlmanacRun run = runAlmanacCommand(fields, options);
  if (!run.computed()) {
    ask(*run.message, MessageIcon::exclamation, MessageButtons::ok);
    return;
  }
  const std::string separator = system_.decimalSeparator();
  const AlmanacBoxView view{
      {clockText(options.momentMinutes / 60.0), "", "10"}, {}, {}, {}, almanacRows(run, separator)};
  // The box may stay open after this event: its Recompute owns what it
  // computes from, and the rows it shows.
  auto shown = std::make_shared<std::vector<AlmanacRow>>(view.rows);
  const AlmanacRecompute recompute = [fields, separator, shown](const AlmanacBoxTexts& texts) {
    AlmanacBoxView next = almanacBoxView(fields, texts, separator, std::move(*shown));
    *shown = next.rows;
    return next;
  };
  push();
  toolkit_.showAlmanacBox(view, recompute);
}

void MainWindow::onGpsReading(const GpsReading& reading) {
  const EventEnd end(*this);
  if (!gpsWaiting_) return;
  gpsWaiting_ = false;
  if (!reading.fix) {
    setStatus(reading.failure);
    return;
  }
  // The fields are locked while a year report runs; it reads them.
  if (!state_.inputEnabled) return;
  const FixFilling filling = fillFromFix(state_.fields, *reading.fix);
  setStatus(filling.status);
  for (Field field : kAllFields)
    if (filling.written[index(field)]) setFieldText(field, filterPastedText(field, filling.fields[field], 0));
}

void MainWindow::onGpsSourceCommand() {
  const EventEnd end(*this);
  gpsSourceAsked_ = true;
  push();
  toolkit_.showGpsSourceBox(gpsSource());
}

void MainWindow::onGpsSourceBoxClosed(const std::optional<std::string>& chosen) {
  if (!gpsSourceAsked_) return;
  const EventEnd end(*this);
  gpsSourceAsked_ = false;
  if (!chosen) return;
  const std::optional<GpsSource> source = parseGpsSource(*chosen);
  if (!source) {
    ask(fill(Text::unknownGpsSource, {*chosen}), MessageIcon::exclamation, MessageButtons::ok);
    return;
  }
  if (!settings_.write(kGpsSourceKey, gpsSourceText(*source)))
    ask(text(Text::gpsSourceNotKept), MessageIcon::exclamation, MessageButtons::ok);
  // Following goes on from the source chosen.
  if (state_.gpsFollowing) {
    gps_.stopGpsFollowing();
    gps_.startGpsFollowing(*source);
  }
}

void MainWindow::onAboutOkClick() {
  const EventEnd end(*this);
  if (!aboutOpen_) return;
  aboutOpen_ = false;
  toolkit_.closeAboutBox();
}

void MainWindow::onAboutClosedThroughFrame() {
  const EventEnd end(*this);
  aboutOpen_ = false;
  system_.endProgram();
}

void MainWindow::onClose() {
  const EventEnd end(*this);
  if (aboutOpen_) {
    aboutOpen_ = false;
    toolkit_.closeAboutBox();
  }
  if (reportRunning_) system_.endProgram();
}

}  // namespace sunrise
