// sunrise-cli: the Compute command of the window, on the command line.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/system_console.h"

int main(int argc, char** argv) {
  sunrise::prepareStandardStreams();
  sunrise::CliRequest request;
  sunrise::FieldTexts& f = request.fields;

  CLI::App app{"Восход и заход Солнца, сумерки и кульминация на одну дату", "sunrise-cli"};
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

  // Numbers are shown with the decimal separator of the user's regional
  // settings.
  request.decimalSeparator = sunrise::userDecimalSeparator();
  app.add_option("--decimal-sep", request.decimalSeparator, "десятичный разделитель (по умолчанию из настроек)");

  // "--twilight=" must give an empty field, but the parser reads an option
  // ending in "=" as one still waiting for its value; hand it an explicit
  // empty argument instead.
  std::vector<std::string> args;
  std::vector<std::string> given = sunrise::commandLineArguments(argc, argv);
  for (auto it = given.rbegin(); it != given.rend(); ++it) {
    std::string arg = std::move(*it);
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
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }
  request.yearReport = yearReport->count() > 0;
  if (request.yearReport) return sunrise::runYearReportCli(request, std::cout, std::cerr);
  return sunrise::runCli(request, std::cout, std::cerr);
}
