#include "cli/cli_args.h"

#include "cli/almanac_options.h"
#include "cli/decimal_separator.h"
#include "cli/field_options.h"
#include "common/default_folder.h"
#include "common/visible_text.h"
#include "gps/gps_source.h"
#include "sunrise_version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <sstream>

namespace sunrise {

namespace {

constexpr std::string_view kHelpHint = "Справка: sunrise-cli --help\n";

// A GPS source is shown whole up to this many characters: a serial
// device's path is often long.
constexpr std::size_t kLongestSource = 120;

// The GPS sources of this system, separated by commas, the last one by
// `last` ("или" in a sentence, a comma in a list).
std::string gpsSourceList(std::string_view last) {
  const std::span<const std::string_view> forms = gpsSourceForms();
  std::string list;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (i > 0) list += i + 1 == forms.size() ? last : ", ";
    list += forms[i];
  }
  return list;
}

std::size_t utf8Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The parser's help in Russian: its labels replaced by the formatter's own
// means, and the columns lined up by characters rather than bytes, as the
// value names are Cyrillic.
class RussianHelp : public CLI::Formatter {
 public:
  RussianHelp() {
    label("Usage", "Вызов");
    label("OPTIONS", "ПАРАМЕТРЫ");
    label("Options", "Параметры");
    label("TEXT", "ТЕКСТ");
    label("REQUIRED", "обязателен");
    label("Needs", "только с");
    label("Excludes", "не вместе с");
    label("Positionals", "Аргументы");
    column_width(32);
  }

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
};

// The options without a value.
constexpr std::string_view kFlags[] = {"--help", "--version", "--json", "--csv", "--strict", "--almanac"};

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
                              "много наборов полей, по одному в строке файла ФАЙЛ (- стандартный ввод): объекты "
                              "JSON {\"day\":\"1\",\"lat-deg\":\"55\",...} или CSV с заголовком из тех же имен; "
                              "на каждую строку одна строка вывода")
                   ->type_name("ФАЙЛ");
  batch.jobs = app.add_option("--jobs", batch.jobsText,
                              "с --batch: сколько строк считать одновременно (от 1 до 256, по умолчанию по числу "
                              "процессоров)")
                   ->type_name("ЧИСЛО");
}

std::string usageError(std::string_view message) { return std::string(message) + "\n" + std::string(kHelpHint); }

// The parser's failures in Russian, made from what it found rather than
// from its English texts.
std::string parseFailure(const CLI::App& app, const CLI::Error& error, const std::vector<std::string>& arguments) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining();
    std::string list;
    for (const std::string& extra : extras) list += (list.empty() ? "" : ", ") + quotedArgument(extra);
    if (extras.size() == 1) return usageError("Непонятный аргумент: " + list + ".");
    return usageError("Непонятные аргументы: " + list + ".");
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    for (const CLI::Option* option : app.get_options())
      if (option->get_type_size() != 0 && option->count() > 1)
        return usageError("Параметр " + option->get_name() + " задан больше одного раза.");
    // The parser ran out of arguments: the option that wants a value was
    // the last one.
    if (!arguments.empty() && arguments.back().starts_with("--") && arguments.back().size() < 32)
      return usageError("Параметр " + visibleText(arguments.back()) +
                        ": нет значения (пустое поле задают так: " + visibleText(arguments.back()) + "=).");
  }
  // A value given to a flag that is not one of the parser's yes and no.
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    for (const std::string_view flag : kFlags)
      for (const std::string& argument : arguments)
        if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with("="))
          return usageError("Параметр " + std::string(flag) + " не принимает значения.");
  }
  return usageError("Командная строка не разобрана.");
}

}  // namespace

CliArguments parseCliArguments(const std::vector<std::string>& arguments, std::string_view localeDecimalSeparator) {
  CliArguments parsed;
  CliRequest& request = parsed.request;
  FieldTexts& f = request.fields;
  request.decimalSeparator = std::string(localeDecimalSeparator);

  CLI::App app{
      "Восход и заход Солнца, сумерки и кульминация на одну дату.\n"
      "Параметры полей получают то, что пишут в поля окна.",
      "sunrise-cli"};
  app.formatter(std::make_shared<RussianHelp>());
  // "/x" is a path, not an option, on every system: a report folder may
  // start with a slash.
  app.allow_windows_style_options(false);
  app.option_defaults()->group("Поля окна");
  std::array<CLI::Option*, kFieldCount> fieldOptions{};
  for (const FieldOption& option : kFieldOptions) {
    CLI::Option* added = app.add_option(std::string(option.name), f[option.field],
                                        std::string(option.caption) + ": " + std::string(option.takes));
    if (option.field == Field::twilight) added->capture_default_str();
    fieldOptions[index(option.field)] = added;
  }
  bool strict = false;
  app.add_flag("--strict", strict,
               "предупреждение поля, как в окне (день 32, месяц 13), — ошибка командной строки (код 2)");
  app.option_defaults()->group("GPS судна");
  std::string gpsText;
  auto* gps = app.add_option("--gps", gpsText,
                             "взять широту, долготу и дату из GPS: " + gpsSourceList(" или ") +
                                 "; заданные поля важнее")
                  ->type_name("ИСТОЧНИК");
  std::string gpsWaitText;
  auto* gpsWait = app.add_option("--gps-wait", gpsWaitText, "сколько секунд ждать данные GPS (от 1 до 3600, по умолчанию 10)")
                      ->type_name("СЕКУНДЫ");
  app.option_defaults()->group("Команды и вывод");
  app.set_help_flag("-h,--help", "показать эту справку");
  app.set_version_flag("--version", "sunrise-cli " SUNRISE_VERSION, "показать версию программы");
  app.add_flag("--json", request.json, "вывести исходные данные и результаты в JSON");
  auto* separator = app.add_option("--decimal-sep", request.decimalSeparator,
                                   "десятичный разделитель, один знак (по умолчанию из настроек)")
                        ->type_name("ЗНАК");
  auto* yearReport = app.add_option("--year-report", request.reportFolder,
                                    "расчет до конца года с записью в файл (в папку ПАПКА, по умолчанию " +
                                        std::string(defaultReportFolderText()) + ")")
                         ->expected(0, 1)
                         ->type_name("ПАПКА");
  app.add_flag("--csv", request.csv, "с --year-report: таблица в CSV на стандартный вывод, без файла; с --batch: строка CSV на каждый набор полей");
  auto* yearChart = app.add_option("--year-chart", request.chartFolder,
                                   "график на год в SVG (в папку ПАПКА, по умолчанию папка отчетов)")
                        ->expected(0, 1)
                        ->type_name("ПАПКА");
  std::string summerSwitch;
  auto* summerOption =
      app.add_option("--summer-switch", summerSwitch,
                     "с --year-report или --year-chart: летнее время: rule - по правилу (последние воскресенья "
                     "марта и октября), none - не переводить, tz:ПОЯС - по поясу места (например tz:Europe/Moscow)")
          ->type_name("ВЫБОР");
  BatchOptions batch;
  addBatchOptions(app, batch);
  // The almanac for the day and its options.
  app.option_defaults()->group("Альманах");
  app.add_flag("--almanac", request.almanac,
               "альманах на дату: Луна, Солнце в заданный момент, сверка компаса и сумерки");
  std::array<std::string, 3> almanacValues;
  const std::array<CLI::Option*, 3> almanacOptions = {
      app.add_option("--at", almanacValues[0], "с --almanac: момент по времени зоны, ЧЧ:ММ (по умолчанию 12:00)")
          ->type_name("ВРЕМЯ"),
      app.add_option("--bearing", almanacValues[1], "с --almanac: наблюдаемый пеленг Солнца, от 0 до 360")
          ->type_name("ГРАДУСЫ"),
      app.add_option("--eye-height", almanacValues[2],
                     "с --almanac: высота глаза над морем, от 0 до 100 (по умолчанию 10)")
          ->type_name("МЕТРЫ")};
  app.footer(
      "Значение с минусом пишут слитно: --zone=-5; пустое поле: --twilight=.\n"
      "Коды выхода: 0 — результат выведен; 1 — данные отклонены, отчет не записан, GPS не дал позицию или вывод не дошел "
      "(причина — в стандартном потоке ошибок); 2 — ошибка в командной строке.");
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
    app.parse(std::move(args));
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
      const std::string warning = "Параметр " + std::string(option.name) + ": " + quotedArgument(typed.text) + " — " +
                                  std::string(typed.warning->firstLine) + " " + std::string(typed.warning->secondLine);
      if (strict) return refuse(usageError(warning));
      parsed.warnings += warning + "\n";
    }
    f[option.field] = std::move(typed.text);
  }
  for (Field field : kAllFields) request.givenFields[index(field)] = fieldOptions[index(field)]->count() > 0;
  if (gps->count() > 0) {
    request.gps = parseGpsSource(gpsText);
    if (!request.gps)
      return refuse(usageError("Параметр --gps: неизвестный источник GPS " + quotedArgument(gpsText, kLongestSource) +
                               " (" + gpsSourceList(", ") + ")."));
  }
  if (gpsWait->count() > 0) {
    if (!request.gps) return refuse(usageError("Параметр --gps-wait действует только вместе с --gps."));
    int seconds = 0;
    const char* end = gpsWaitText.data() + gpsWaitText.size();
    const auto [stop, error] = std::from_chars(gpsWaitText.data(), end, seconds);
    if (error != std::errc() || stop != end || seconds < 1 || seconds > 3600)
      return refuse(
          usageError("Параметр --gps-wait: " + quotedArgument(gpsWaitText) + " — не число секунд от 1 до 3600."));
    request.gpsWaitSeconds = seconds;
  }
  parsed.decimalSeparatorGiven = separator->count() > 0;
  if (parsed.decimalSeparatorGiven)
    if (const auto error = decimalSeparatorError(request.decimalSeparator)) return refuse(usageError(*error));
  request.yearReport = yearReport->count() > 0;
  request.yearChart = yearChart->count() > 0;
  request.strict = strict;
  if (batch.file->count() > 0) {
    if (batch.fileText.empty()) return refuse(usageError("Параметр --batch: не задан файл (- — стандартный ввод)."));
    if (request.gps) return refuse(usageError("Параметры --batch и --gps не задают вместе."));
    if (request.csv && (request.yearReport || request.yearChart))
      return refuse(usageError("С --batch отчеты и графики пишутся в файлы; --csv дает строку CSV на дату."));
    request.batch = batch.fileText;
  }
  if (batch.jobs->count() > 0) {
    if (!request.batch) return refuse(usageError("Параметр --jobs действует только вместе с --batch."));
    unsigned jobs = 0;
    const char* end = batch.jobsText.data() + batch.jobsText.size();
    const auto [stop, error] = std::from_chars(batch.jobsText.data(), end, jobs);
    if (error != std::errc() || stop != end || jobs < 1 || jobs > 256)
      return refuse(usageError("Параметр --jobs: " + quotedArgument(batch.jobsText) + " — не число от 1 до 256."));
    request.jobs = jobs;
  }
  if (request.csv && !request.yearReport && !request.batch)
    return refuse(usageError("Параметр --csv действует только вместе с --year-report или --batch."));
  if (request.yearChart && request.yearReport)
    return refuse(usageError("Параметры --year-chart и --year-report не задают вместе."));
  if (summerOption->count() > 0) {
    const std::optional<SummerSwitch> summer = parseSummerSwitch(summerSwitch);
    if (!summer)
      return refuse(usageError("Параметр --summer-switch: \"" + visibleText(summerSwitch) +
                               "\" - не выбор летнего времени; возможны rule, none или tz:ПОЯС (например "
                               "tz:Europe/Moscow)."));
    if (!request.yearReport && !request.yearChart)
      return refuse(usageError("Параметр --summer-switch действует только вместе с --year-report или --year-chart."));
    request.summerSwitch = *summer;
  }
  // The almanac's options.
  AlmanacOptionTexts almanacTexts;
  std::optional<std::string>* const almanacText[] = {&almanacTexts.at, &almanacTexts.bearing, &almanacTexts.eyeHeight};
  for (std::size_t i = 0; i < almanacOptions.size(); ++i) {
    if (almanacOptions[i]->count() == 0) continue;
    if (!request.almanac)
      return refuse(usageError("Параметр " + almanacOptions[i]->get_name() + " действует только вместе с --almanac."));
    *almanacText[i] = almanacValues[i];
  }
  if (request.almanac && (request.yearReport || request.yearChart))
    return refuse(usageError("Параметр --almanac не задают вместе с --year-report или --year-chart."));
  if (const auto error = readAlmanacOptions(almanacTexts, request.almanacOptions)) return refuse(usageError(*error));
  parsed.run = true;
  return parsed;
}

}  // namespace sunrise
