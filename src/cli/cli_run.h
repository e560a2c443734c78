#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "gps/fix_fields.h"
#include "gps/gps_source.h"
#include "input/field_texts.h"
#include "report/summer_switch.h"
#include "report/year_tables.h"
#include "commands/almanac_command.h"
#include "commands/compute_command.h"
#include "texts/texts.h"

#include <nlohmann/json.hpp>

namespace sunrise {

// Every text these write that may hold what the user typed or the system
// gave (a folder's path, a zone's name) is written with what would act on
// a terminal made visible (visibleText), the printed path too.

struct CliRequest {
  FieldTexts fields;             // the twelve field texts as the user would type them
  bool json = false;
  std::string decimalSeparator = ".";  // the user's, or as given on the command line
  bool yearReport = false;             // the Year report command instead of Compute
  std::string reportFolder;            // where the report goes; empty: the usual folder
  bool csv = false;                    // the year table as CSV on standard output, no file
  bool yearChart = false;              // the chart of the year instead of Compute
  std::string chartFolder;             // where the chart goes; empty: the report folder
  std::optional<GpsSource> gps;        // the fields come from this source's fix first
  int gpsWaitSeconds = 10;             // how long to wait for the fix
  std::optional<std::string> place;    // the fields come from this place first: "NAME" or "NAME,COUNTRY"
  bool summerZoneOfPlace = false;      // summer time by the place's zone (--summer-switch=tz)
  bool follow = false;                 // a line of JSON a minute from the source, until interrupted
  FieldSet givenFields{};              // the fields given by option, which win over the fix
  SummerSwitch summerSwitch;           // how the year table and the chart keep summer time
  bool strict = false;                 // a field's warning is a refusal
  std::optional<std::string> batch;    // the file of field sets, one a line ("-": standard input)
  unsigned jobs = 0;                   // lines of a batch computed at once; 0: one a processor
  // The almanac for the day (--almanac): its rows instead of the labels, or
  // with JSON a member "almanac" besides the rest.
  bool almanac = false;
  AlmanacOptions almanacOptions;
  Language language = Language::russian;  // the language of the texts (--lang)
  // The rows of a year report or chart; the one place's table when left
  // out (a batch passes one that shares the parts of its places' tables).
  YearTableSource yearTable;
};

// Runs the Compute command on the request's fields. Without JSON, writes the
// non-empty result labels one per line in the window's reading order, or
// the refusal to err. With JSON, writes one object in every case. Returns
// the process exit status: 0 for a computed day, 1 for a refusal.
int runCli(const CliRequest& request, std::ostream& out, std::ostream& err);

// The almanac for the request's fields: its rows as text, or with JSON
// the Compute command's object with the member "almanac" (null when the
// fields are refused). A refusal is the Compute command's message, on err
// without JSON, with status 1.
int runAlmanacCli(const CliRequest& request, std::ostream& out, std::ostream& err);

// The Year report command: writes the report and prints its full path, or
// with csv prints the table, keeping summer time as the request chooses. A
// refusal (of the fields or of the choice), or a file that could not be written
// with its path and the reason, goes to err with status 1. A wait for a
// file that another report is writing is told on err.
int runYearReportCli(const CliRequest& request, std::ostream& out, std::ostream& err);

// The chart of the year: writes it in place of the file of its name and
// prints its full path; refusals and failures as the Year report's.
int runYearChartCli(const CliRequest& request, std::ostream& out, std::ostream& err);

}  // namespace sunrise
