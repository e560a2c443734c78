#include "cli/cli_args.h"

#include "sunrise_version.h"

#include <CLI/CLI.hpp>

#include <array>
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
  std::array<CLI::Option*, kFieldCount> fieldOptions{};
  fieldOptions[index(Field::day)] = app.add_option("--day", f.day, "день (Text1)");
  fieldOptions[index(Field::month)] = app.add_option("--month", f.month, "месяц (Text2)");
  fieldOptions[index(Field::year)] = app.add_option("--year", f.year, "год (Text3)");
  fieldOptions[index(Field::latitudeDegrees)] = app.add_option("--lat-deg", f.latitudeDegrees, "широта, градусы (Text4)");
  fieldOptions[index(Field::latitudeMinutes)] = app.add_option("--lat-min", f.latitudeMinutes, "широта, минуты (Text7)");
  fieldOptions[index(Field::latitudeSide)] =
      app.add_option("--lat-side", f.latitudeSide, "наименование широты N или S (Text9)");
  fieldOptions[index(Field::longitudeDegrees)] =
      app.add_option("--lon-deg", f.longitudeDegrees, "долгота, градусы (Text5)");
  fieldOptions[index(Field::longitudeMinutes)] =
      app.add_option("--lon-min", f.longitudeMinutes, "долгота, минуты (Text8)");
  fieldOptions[index(Field::longitudeSide)] =
      app.add_option("--lon-side", f.longitudeSide, "наименование долготы E или W (Text10)");
  fieldOptions[index(Field::zone)] = app.add_option("--zone", f.zone, "номер часового пояса (Text6)");
  fieldOptions[index(Field::summerTime)] = app.add_option("--summer", f.summerTime, "летнее время: 1 или пусто (Text11)");
  fieldOptions[index(Field::twilight)] =
      app.add_option("--twilight", f.twilight, "высота Солнца для гражданских сумерек, -6 или -7 (Text12)")
          ->capture_default_str();
  std::string gpsText;
  auto* gps = app.add_option("--gps", gpsText,
                             "взять широту, долготу и дату из GPS: gpsd, gpsd:HOST:PORT, udp, udp:PORT, "
                             "serial:DEVICE или serial:DEVICE:BAUD; заданные параметры важнее")
                  ->type_name("SOURCE")
                  ->check(CLI::Validator(
                      [](std::string& text) {
                        return parseGpsSource(text) ? std::string() : "неизвестный источник GPS: " + text;
                      },
                      ""));
  app.add_option("--gps-wait", request.gpsWaitSeconds, "сколько секунд ждать данные GPS (по умолчанию 10)")
      ->type_name("SECONDS")
      ->check(CLI::Range(1, 3600))
      ->needs(gps)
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
  if (gps->count() > 0) request.gps = parseGpsSource(gpsText);
  for (Field field : kAllFields) request.givenFields[index(field)] = fieldOptions[index(field)]->count() > 0;
  parsed.decimalSeparatorGiven = separator->count() > 0;
  parsed.run = true;
  return parsed;
}

}  // namespace sunrise
