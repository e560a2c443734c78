#include "cli/cli_args.h"

#include "cli/almanac_options.h"
#include "cli/decimal_separator.h"
#include "cli/field_options.h"
#include "common/default_folder.h"
#include "common/visible_text.h"
#include "gps/gps_source.h"
#include "texts/texts.h"
#include "sunrise_version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <sstream>

namespace sunrise {

namespace {

// A GPS source is shown whole up to this many characters: a serial
// device's path is often long.
constexpr std::size_t kLongestSource = 120;

// The GPS sources of this system, separated by commas, the last one by
// `last` (Text::listOr in a sentence, a comma in a list).
std::string gpsSourceList(std::string_view last) {
  const std::span<const std::string_view> forms = gpsSourceForms();
  std::string list;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (i > 0) list += i + 1 == forms.size() ? last : ", ";
    list += forms[i];
  }
  return list;
}

// Counts the bytes that do not continue a character (10xxxxxx): "ТЕКСТ" is 10 bytes but gives 5.
std::size_t utf8Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The parser's help in the texts' language: its labels replaced by the
// formatter's own means, and the columns lined up by characters rather than
// bytes, as the Russian value names are Cyrillic.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    for (const auto& [name, key] : {std::pair{"Usage", Text::helpUsageLabel}, std::pair{"OPTIONS", Text::helpOptionsTitle},
                                    std::pair{"Options", Text::helpOptionsLabel}, std::pair{"TEXT", Text::helpTextLabel},
                                    std::pair{"REQUIRED", Text::helpRequiredLabel}, std::pair{"Needs", Text::helpNeedsLabel},
                                    std::pair{"Excludes", Text::helpExcludesLabel},
                                    std::pair{"Positionals", Text::helpPositionalsLabel}})
      label(name, std::string(text(key)));
    column_width(32);
  }

  // The description starts at column 32. "  --json" takes 8 characters and gets 24 spaces; a name
  // part of 32 or more characters keeps its own line and the description starts below it. Line
  // breaks inside the description are indented to the same column.
  std::string make_option(const CLI::Option* opt, bool isPositional) const override {
    std::string left = "  " + make_option_name(opt, isPositional) + make_option_opts(opt);
    const std::string description = make_option_desc(opt);
    const std::size_t width = get_column_width();
    const std::string indent(width, ' ');
    std::string line = left;
    if (utf8Width(left) >= width) {
      line += '\n' + indent;
    } else {
      line.append(width - utf8Width(left), ' ');
    }
    for (char c : description) {
      line += c;
      if (c == '\n') line += indent;
    }
    return line + '\n';
  }

  // The rules between options are told in the options' own help texts, so
  // the parser's "Needs:" and "Excludes:" lists are left out.
  std::string make_option_opts(const CLI::Option* opt) const override {
    std::string opts = CLI::Formatter::make_option_opts(opt);
    for (const char* name : {"Needs", "Excludes"}) opts = opts.substr(0, opts.find(" " + get_label(name) + ":"));
    return opts;
  }
};

// The options without a value.
constexpr std::string_view kFlags[] = {"--help", "--version", "--json", "--csv", "--strict", "--almanac", "--follow"};

// The batch's options: the file of field sets and how many lines are
// computed at once.
struct BatchOptions {
  CLI::Option* file = nullptr;
  CLI::Option* jobs = nullptr;
  std::string fileText;
  std::string jobsText;
};

void addBatchOptions(CLI::App& app, BatchOptions& batch) {
  batch.file = app.add_option("--batch", batch.fileText,
                              std::string(text(Text::batchHelp)))
                   ->type_name(std::string(text(Text::fileValue)));
  batch.jobs = app.add_option("--jobs", batch.jobsText,
                              std::string(text(Text::jobsHelp)))
                   ->type_name(std::string(text(Text::numberValue)));
}

// A count as the user types it: a whole number in decimal digits, in its
// range. The range is read as a floating-point number because the parser's
// integer reading takes "08" for octal.
CLI::Validator wholeNumberIn(double low, double high) {
  const CLI::Validator whole(
      [](std::string& input) {
        long long value = 0;
        const char* end = input.data() + input.size();
        const auto [stop, error] = std::from_chars(input.data(), end, value);
        return error == std::errc() && stop == end ? std::string() : std::string("not a whole number");
      },
      "");
  return whole & CLI::Range(low, high).description("");
}

// The options that the rules between options speak of.
struct RuleOptions {
  CLI::Option* gps = nullptr;
  CLI::Option* gpsWait = nullptr;
  CLI::Option* follow = nullptr;
  CLI::Option* batch = nullptr;
  CLI::Option* jobs = nullptr;
  CLI::Option* yearReport = nullptr;
  CLI::Option* yearChart = nullptr;
  CLI::Option* almanac = nullptr;
  std::array<CLI::Option*, 3> almanacOptions{};
};

// The wait is for a GPS source, in whole seconds up to an hour.
void addGpsRules(const RuleOptions& o) { o.gpsWait->needs(o.gps)->check(wholeNumberIn(1, 3600)); }

// Following a source is the day's figures again and again: it needs the
// source, and no year file, almanac or batch runs beside it.
void addFollowRules(const RuleOptions& o) {
  o.follow->needs(o.gps)->excludes(o.yearReport)->excludes(o.yearChart)->excludes(o.almanac)->excludes(o.batch);
}

// A batch reads no GPS; --jobs is for a batch, from 1 to 256 lines at once.
void addBatchRules(const RuleOptions& o) {
  o.batch->excludes(o.gps);
  o.jobs->needs(o.batch)->check(wholeNumberIn(1, 256));
}

// One year file at a time.
void addYearRules(const RuleOptions& o) { o.yearChart->excludes(o.yearReport); }

// The almanac is for a day, not a year, and its options are for it alone.
void addAlmanacRules(const RuleOptions& o) {
  for (CLI::Option* option : o.almanacOptions) option->needs(o.almanac);
  o.almanac->excludes(o.yearReport)->excludes(o.yearChart);
}

// Which rule declared on an option the command line breaks, if the option
// is given: an option it needs is missing, one it excludes is given, or its
// value fails its check.
enum class Broken { none, needs, excludes, check };

Broken brokenRule(CLI::Option* option, bool checked = false) {
  if (option->count() == 0) return Broken::none;
  for (const CLI::Option* needed : option->get_needs())
    if (needed->count() == 0) return Broken::needs;
  for (const CLI::Option* excluded : option->get_excludes())
    if (excluded->count() > 0) return Broken::excludes;
  if (checked)
    for (std::string value : option->results())
      if (!(*option->get_validator())(value).empty()) return Broken::check;
  return Broken::none;
}

// Whether an option and one it excludes are both given.
bool givenTogether(const CLI::Option* option, CLI::Option* excluded) {
  return option->count() > 0 && excluded->count() > 0 && option->get_excludes().contains(excluded);
}

// Finishes what the parser leaves undone when a value fails its check: the
// other options' values, the version, the help and the unknown arguments,
// with the parser's own errors. The rules are named afterwards, in the
// program's order.
void finishParse(CLI::App& app) {
  for (CLI::Option* option : app.get_options()) {
    if (option->count() == 0 || option->get_callback_run()) continue;
    try {
      option->run_callback();
    } catch (const CLI::ValidationError&) {
      // The parser reads the values before it counts them.
      if (option->count() > 1) throw CLI::ArgumentMismatch(option->get_name(), 1, option->count());
    }
  }
  if (app.get_help_ptr()->count() > 0) throw CLI::CallForHelp();
  if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
}

// The language that --lang asks for, as "--lang=en" or "--lang en"; the
// current one when it asks for none or for a language there is not.
Language requestedLanguage(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::optional<std::string_view> name;
    if (arguments[i].starts_with("--lang=")) name = std::string_view(arguments[i]).substr(7);
    if (arguments[i] == "--lang" && i + 1 < arguments.size()) name = arguments[i + 1];
    if (name)
      if (const std::optional<Language> found = languageFromName(*name)) return *found;
  }
  return language();
}

// Puts the language back as it was when it goes.
class LanguageScope {
 public:
  explicit LanguageScope(Language language) : before_(sunrise::language()) { setLanguage(language); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
  ~LanguageScope() { setLanguage(before_); }

 private:
  Language before_;
};

std::string usageError(std::string_view message) { return std::string(message) + "\n" + std::string(text(Text::cliHelpHint)); }

// The parser's failures in the texts' language, made from what it found
// rather than from its own texts.
std::string parseFailure(const CLI::App& app, const CLI::Error& error, const std::vector<std::string>& arguments) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining();
    std::string list;
    for (const std::string& extra : extras) list += (list.empty() ? "" : ", ") + quotedArgument(extra);
    return usageError(fill(extras.size() == 1 ? Text::unknownArgument : Text::unknownArguments, {list}));
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    for (const CLI::Option* option : app.get_options())
      if (option->get_type_size() != 0 && option->count() > 1)
        return usageError(fill(Text::optionTwice, {option->get_name()}));
    // The parser ran out of arguments: the option that wants a value was
    // the last one.
    if (!arguments.empty() && arguments.back().starts_with("--") && arguments.back().size() < 32)
      return usageError(fill(Text::optionWithoutValue, {visibleText(arguments.back())}));
  }
  // A value given to a flag that is not one of the parser's yes and no.
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    for (const std::string_view flag : kFlags)
      for (const std::string& argument : arguments)
        if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with("="))
          return usageError(fill(Text::flagWithValue, {flag}));
  }
  return usageError(std::string(text(Text::commandLineNotParsed)));
}

}  // namespace

CliArguments parseCliArguments(const std::vector<std::string>& arguments, std::string_view localeDecimalSeparator) {
  // The help and the refusals are written in the language asked for; the
  // program's language is left as it was, for the caller to set.
  const LanguageScope scope(requestedLanguage(arguments));
  CliArguments parsed;
  CliRequest& request = parsed.request;
  request.language = language();
  FieldTexts& f = request.fields;
  request.decimalSeparator = std::string(localeDecimalSeparator);

  CLI::App app{std::string(text(Text::cliDescription)), "sunrise-cli"};
  app.formatter(std::make_shared<HelpFormatter>());
  // "/x" is a path, not an option, on every system: a report folder may
  // start with a slash.
  app.allow_windows_style_options(false);
  app.option_defaults()->group(std::string(text(Text::windowFieldsGroup)));
  std::array<CLI::Option*, kFieldCount> fieldOptions{};
  for (const FieldOption& option : kFieldOptions) {
    CLI::Option* added = app.add_option(std::string(option.name), f[option.field],
                                        std::string(text(option.caption)) + ": " + std::string(text(option.takes)));
    if (option.field == Field::twilight) added->capture_default_str();
    fieldOptions[index(option.field)] = added;
  }
  std::string placeText;
  auto* place = app.add_option("--place", placeText, std::string(text(Text::placeHelp)))
                    ->type_name(std::string(text(Text::placeValue)));
  bool strict = false;
  app.add_flag("--strict", strict, std::string(text(Text::strictHelp)));
  app.option_defaults()->group(std::string(text(Text::shipGpsGroup)));
  std::string gpsText;
  auto* gps = app.add_option("--gps", gpsText,
                             fill(Text::gpsHelp, {gpsSourceList(text(Text::listOr))}))
                  ->type_name(std::string(text(Text::sourceValue)));
  std::string gpsWaitText;
  auto* gpsWait = app.add_option("--gps-wait", gpsWaitText, std::string(text(Text::gpsWaitHelp)))
                      ->type_name(std::string(text(Text::secondsValue)));
  auto* follow = app.add_flag("--follow", request.follow, std::string(text(Text::followHelp)));
  app.option_defaults()->group(std::string(text(Text::commandsGroup)));
  app.set_help_flag("-h,--help", std::string(text(Text::helpHelp)));
  app.set_version_flag("--version", "sunrise-cli " SUNRISE_VERSION, std::string(text(Text::versionHelp)));
  app.add_flag("--json", request.json, std::string(text(Text::jsonHelp)));
  std::string languageText;
  auto* languageOption = app.add_option("--lang", languageText, std::string(text(Text::langHelp)))
                             ->type_name(std::string(text(Text::languageValue)));
  auto* separator = app.add_option("--decimal-sep", request.decimalSeparator, std::string(text(Text::decimalSeparatorHelp)))
                        ->type_name(std::string(text(Text::characterValue)));
  auto* yearReport = app.add_option("--year-report", request.reportFolder,
                                    fill(Text::yearReportHelp, {defaultReportFolderText()}))
                         ->expected(0, 1)
                         ->type_name(std::string(text(Text::folderValue)));
  app.add_flag("--csv", request.csv, std::string(text(Text::csvHelp)));
  auto* yearChart = app.add_option("--year-chart", request.chartFolder, std::string(text(Text::yearChartHelp)))
                        ->expected(0, 1)
                        ->type_name(std::string(text(Text::folderValue)));
  std::string summerSwitch;
  auto* summerOption =
      app.add_option("--summer-switch", summerSwitch, std::string(text(Text::summerSwitchHelp)))
          ->type_name(std::string(text(Text::choiceValue)));
  BatchOptions batch;
  addBatchOptions(app, batch);
  // The almanac for the day and its options.
  app.option_defaults()->group(std::string(text(Text::almanacGroup)));
  auto* almanacFlag = app.add_flag("--almanac", request.almanac, std::string(text(Text::almanacOptionHelp)));
  std::array<std::string, 3> almanacValues;
  const std::array<CLI::Option*, 3> almanacOptions = {
      app.add_option("--at", almanacValues[0], std::string(text(Text::almanacAtHelp)))
          ->type_name(std::string(text(Text::almanacAtType))),
      app.add_option("--bearing", almanacValues[1], std::string(text(Text::almanacBearingHelp)))
          ->type_name(std::string(text(Text::almanacBearingType))),
      app.add_option("--eye-height", almanacValues[2], std::string(text(Text::almanacEyeHeightHelp)))
          ->type_name(std::string(text(Text::almanacEyeHeightType)))};
  app.footer(std::string(text(Text::cliFooter)));
  const RuleOptions rules{gps, gpsWait, follow, batch.file, batch.jobs, yearReport, yearChart, almanacFlag, almanacOptions};
  addGpsRules(rules);
  addFollowRules(rules);
  addBatchRules(rules);
  addYearRules(rules);
  addAlmanacRules(rules);
  app.failure_message([&arguments](const CLI::App* failed, const CLI::Error& error) {
    return parseFailure(*failed, error, arguments);
  });

  // "--twilight=" must give an empty field, but the parser reads an option
  // ending in "=" as one still waiting for its value; hand it an explicit
  // empty argument instead. The parser takes the arguments last first.
  std::vector<std::string> args;
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
    std::string arg = *it;
    if (arg.size() > 3 && arg.starts_with("--") && arg.back() == '=') {
      args.emplace_back();
      arg.pop_back();
    }
    args.push_back(std::move(arg));
  }

  const auto refuse = [&](std::string err) {
    parsed.status = 2;
    parsed.err = std::move(err);
    return parsed;
  };
  try {
    // The parser stops at the first broken rule it meets, before it looks
    // for unknown arguments (and, for a value's check, before the help);
    // a broken rule is named below, in its turn among the other refusals.
    try {
      app.parse(std::move(args));
    } catch (const CLI::RequiresError&) {
      if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
    } catch (const CLI::ExcludesError&) {
      if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
    } catch (const CLI::ValidationError&) {
      finishParse(app);
    }
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    const int status = app.exit(e, out, err);
    parsed.status = status == 0 ? 0 : 2;
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
  }

  // Each field takes its text as if it were typed into it, and warns as
  // the window's field would.
  for (const FieldOption& option : kFieldOptions) {
    TypedFieldText typed = typeIntoField(option, f[option.field]);
    if (typed.error) return refuse(usageError(*typed.error));
    if (typed.warning) {
      const std::string warning = fill(Text::optionWarning, {option.name, quotedArgument(typed.text),
                                                             typed.warning->firstLine, typed.warning->secondLine});
      if (strict) return refuse(usageError(warning));
      parsed.warnings += warning + "\n";
    }
    f[option.field] = std::move(typed.text);
  }
  if (languageOption->count() > 0 && !languageFromName(languageText))
    return refuse(usageError(fill(Text::langUnknown, {quotedArgument(languageText)})));
  for (Field field : kAllFields) request.givenFields[index(field)] = fieldOptions[index(field)]->count() > 0;
  if (gps->count() > 0) {
    request.gps = parseGpsSource(gpsText);
    if (!request.gps)
      return refuse(usageError(
          fill(Text::unknownGpsSourceOption, {quotedArgument(gpsText, kLongestSource), gpsSourceList(", ")})));
  }
  switch (brokenRule(gpsWait, true)) {
    case Broken::needs: return refuse(usageError(std::string(text(Text::gpsWaitWithoutGps))));
    case Broken::check:
      return refuse(usageError(fill(Text::gpsWaitNotSeconds, {quotedArgument(gpsWait->results().back())})));
    default: break;
  }
  if (place->count() > 0) {
    if (gps->count() > 0) return refuse(usageError(std::string(text(Text::placeWithGps))));
    if (batch.file->count() > 0) return refuse(usageError(std::string(text(Text::placeWithBatch))));
    request.place = placeText;
  }
  if (gpsWait->count() > 0)
    std::from_chars(gpsWaitText.data(), gpsWaitText.data() + gpsWaitText.size(), request.gpsWaitSeconds);
  switch (brokenRule(follow)) {
    case Broken::needs: return refuse(usageError(std::string(text(Text::followWithoutGps))));
    case Broken::excludes: return refuse(usageError(std::string(text(Text::followWithOtherCommand))));
    default: break;
  }
  parsed.decimalSeparatorGiven = separator->count() > 0;
  if (parsed.decimalSeparatorGiven)
    if (const auto error = decimalSeparatorError(request.decimalSeparator)) return refuse(usageError(*error));
  request.yearReport = yearReport->count() > 0;
  request.yearChart = yearChart->count() > 0;
  request.strict = strict;
  if (batch.file->count() > 0) {
    if (batch.fileText.empty()) return refuse(usageError(std::string(text(Text::batchWithoutFile))));
    if (brokenRule(batch.file) == Broken::excludes) return refuse(usageError(std::string(text(Text::batchWithGps))));
    // A chart is a file of its own: a rule on two options at once. The
    // year report's tables come as CSV, one after another.
    if (request.csv && request.yearChart)
      return refuse(usageError(std::string(text(Text::batchCsvWithFiles))));
    request.batch = batch.fileText;
  }
  switch (brokenRule(batch.jobs, true)) {
    case Broken::needs: return refuse(usageError(std::string(text(Text::jobsWithoutBatch))));
    case Broken::check:
      return refuse(usageError(fill(Text::jobsNotNumber, {quotedArgument(batch.jobs->results().back())})));
    default: break;
  }
  if (batch.jobs->count() > 0)
    std::from_chars(batch.jobsText.data(), batch.jobsText.data() + batch.jobsText.size(), request.jobs);
  // The CSV goes with the Year report or a batch, and the summer switch with
  // either year file: rules of one option needing either of two, which the
  // parser cannot declare.
  if (request.csv && !request.yearReport && !request.batch)
    return refuse(usageError(std::string(text(Text::csvAlone))));
  if (givenTogether(yearChart, yearReport)) return refuse(usageError(std::string(text(Text::chartWithReport))));
  if (summerOption->count() > 0) {
    // "tz" alone: by the zone of the place that --place names, once found.
    const bool zoneOfPlace = summerSwitch == "tz";
    const std::optional<SummerSwitch> summer = zoneOfPlace ? SummerSwitch::zone("") : parseSummerSwitch(summerSwitch);
    if (!summer)
      return refuse(usageError(fill(Text::summerSwitchUnknown, {visibleText(summerSwitch)})));
    if (!request.yearReport && !request.yearChart)
      return refuse(usageError(std::string(text(Text::summerSwitchAlone))));
    if (zoneOfPlace && !request.place) return refuse(usageError(std::string(text(Text::summerZoneWithoutPlace))));
    request.summerSwitch = *summer;
    request.summerZoneOfPlace = zoneOfPlace;
  }
  // The almanac's options.
  AlmanacOptionTexts almanacTexts;
  std::optional<std::string>* const almanacText[] = {&almanacTexts.at, &almanacTexts.bearing, &almanacTexts.eyeHeight};
  for (std::size_t i = 0; i < almanacOptions.size(); ++i) {
    if (almanacOptions[i]->count() == 0) continue;
    if (brokenRule(almanacOptions[i]) == Broken::needs)
      return refuse(usageError(fill(Text::almanacOptionAlone, {almanacOptions[i]->get_name()})));
    *almanacText[i] = almanacValues[i];
  }
  if (brokenRule(almanacFlag) == Broken::excludes)
    return refuse(usageError(std::string(text(Text::almanacWithReport))));
  if (const auto error = readAlmanacOptions(almanacTexts, request.almanacOptions)) return refuse(usageError(*error));
  parsed.run = true;
  return parsed;
}

}  // namespace sunrise
