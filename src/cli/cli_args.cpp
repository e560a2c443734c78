#include "cli/cli_args.h"

#include "sunrise_version.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace sunrise {

CliArguments parseCliArguments(const std::vector<std::string>& arguments, std::string_view localeDecimalSeparator) {
  CliArguments parsed;
  CliRequest& request = parsed.request;
  FieldTexts& f = request.fields;
  request.decimalSeparator = std::string(localeDecimalSeparator);

  CLI::App app{"Восход и заход Солнца, сумерки и кульминация на одну дату", "sunrise-cli"};
  // "/x" is a path, not an option, on every system: a report folder may
  // start with a slash.
  app.allow_windows_style_options(false);
  app.add_option("--day", f.day, "день (Text1)");
  app.add_option("--month", f.month, "месяц (Text2)");
  app.add_option("--year", f.year, "год (Text3)");
  app.add_option("--lat-deg", f.latitudeDegrees, "широта, градусы (Text4)");
  app.add_option("--lat-min", f.latitudeMinutes, "широта, минуты (Text7)");
  app.add_option("--lat-side", f.latitudeSide, "наименование широты N или S (Text9)");
  app.add_option("--lon-deg", f.longitudeDegrees, "долгота, градусы (Text5)");
  app.add_option("--lon-min", f.longitudeMinutes, "долгота, минуты (Text8)");
  app.add_option("--lon-side", f.longitudeSide, "наименование долготы E или W (Text10)");
  app.add_option("--zone", f.zone, "номер часового пояса (Text6)");
  app.add_option("--summer", f.summerTime, "летнее время: 1 или пусто (Text11)");
  app.add_option("--twilight", f.twilight, "высота Солнца для гражданских сумерек, -6 или -7 (Text12)")
      ->capture_default_str();
  app.add_flag("--json", request.json, "вывести исходные данные и результаты в JSON");
  app.set_version_flag("--version", "sunrise-cli " SUNRISE_VERSION, "показать версию программы");
  auto* separator =
      app.add_option("--decimal-sep", request.decimalSeparator, "десятичный разделитель (по умолчанию из настроек)");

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

  auto* yearReport = app.add_option("--year-report", request.reportFolder,
                                    "расчет до конца года с записью в файл (в папку DIR, по умолчанию ~/Sunrise)")
                         ->expected(0, 1)
                         ->type_name("DIR");
  app.add_flag("--csv", request.csv, "с --year-report: таблица в CSV на стандартный вывод, без файла")
      ->needs(yearReport);
  auto* yearChart = app.add_option("--year-chart", request.chartFolder,
                                   "график на год в SVG (в папку DIR, по умолчанию папка отчетов)")
                        ->expected(0, 1)
                        ->type_name("DIR")
                        ->excludes(yearReport);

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
  request.yearReport = yearReport->count() > 0;
  request.yearChart = yearChart->count() > 0;
  parsed.decimalSeparatorGiven = separator->count() > 0;
  parsed.run = true;
  return parsed;
}

}  // namespace sunrise
