/*
 * Checks parseCliArguments, which gets the arguments as a vector without the program name, plus
 * the decimal separator to use when none is given. A parse ends either with run true and a filled
 * request, or with run false, a status (0 for help and version, 2 for a usage error) and a text in
 * out or err. Warnings travel apart from errors, since a run may go on with them. Most tests walk
 * a table of command lines and compare one part of that result, often only a fragment or the first
 * line of a message. The tests share no state of their own, but the expected texts rely on Russian
 * being the program's language.
 */
#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sunrise {
namespace {

using Args = std::vector<std::string>;

// Mixes the "--name value" and "--name=value" forms in one command line, so both must fill the
// same fields. The joined form is also the way to hand over an empty text, as "--twilight=" does
// here.
TEST(CliArguments, FieldsAndOptions) {
  const CliArguments parsed =
      parseCliArguments({"--day",      "1",  "--month",    "02",       "--year",    "2024",        "--lat-deg", "55",
                         "--lat-min",  "45", "--lat-side", "n",        "--lon-deg", "37",          "--lon-min", "37",
                         "--lon-side", "E",  "--zone=-5",  "--summer", "1",         "--twilight=", "--json"},
                        ",");
  ASSERT_TRUE(parsed.run);
  const FieldTexts& f = parsed.request.fields;
  EXPECT_EQ(f.day, "1");
  EXPECT_EQ(f.month, "02");
  EXPECT_EQ(f.year, "2024");
  EXPECT_EQ(f.latitudeDegrees, "55");
  EXPECT_EQ(f.latitudeMinutes, "45");
  EXPECT_EQ(f.latitudeSide, "N");  // upper-cased as the field's filter does
  EXPECT_EQ(f.longitudeDegrees, "37");
  EXPECT_EQ(f.longitudeMinutes, "37");
  EXPECT_EQ(f.longitudeSide, "E");
  EXPECT_EQ(f.zone, "-5");
  EXPECT_EQ(f.summerTime, "1");
  EXPECT_EQ(f.twilight, "");  // "--twilight=" empties the field
  EXPECT_TRUE(parsed.request.json);
  EXPECT_FALSE(parsed.request.yearReport);
  EXPECT_EQ(parsed.request.decimalSeparator, ",");  // the locale's
  // The comma came from the second argument and not from an option, so the flag stays false. This
  // is how a caller tells a chosen separator from the fallback, even when both are the same
  // character.
  EXPECT_FALSE(parsed.decimalSeparatorGiven);
}

// No arguments at all is a valid request, not a usage error.
TEST(CliArguments, DefaultsOfAnEmptyCommandLine) {
  const CliArguments parsed = parseCliArguments({}, ".");
  ASSERT_TRUE(parsed.run);
  EXPECT_EQ(parsed.request.fields, FieldTexts{});
  // Comparing with FieldTexts{} alone would pass whatever the defaults were, so the one default
  // that is not an obvious blank is spelled out as well.
  EXPECT_EQ(parsed.request.fields.twilight, "-6");
}

// The fallback separator here is "·", which no row passes as an option. A row expecting "·"
// therefore proves that the fallback was used, and a row expecting "," or "." proves that the
// option won over it.
TEST(CliArguments, YearReportSeparatorAndCsv) {
  struct Case {
    Args args;
    bool yearReport;
    const char* folder;
    bool csv;
    const char* separator;
    bool separatorGiven;
  };
  // The folder of --year-report is optional. A following plain word is taken as the folder, as
  // "/srv/reports" is before --day, while a following option is not: with "--year-report", "--csv"
  // the folder stays empty and csv is set.
  const Case cases[] = {
      {{"--year-report"}, true, "", false, "·", false},
      {{"--year-report=/srv/reports"}, true, "/srv/reports", false, "·", false},
      {{"--year-report", "/srv/reports", "--day", "5"}, true, "/srv/reports", false, "·", false},
      {{"--year-report", "--csv"}, true, "", true, "·", false},
      {{"--decimal-sep=,"}, false, "", false, ",", true},
      {{"--decimal-sep", "."}, false, "", false, ".", true},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, "·");
    // ASSERT leaves the whole test at the first row that fails to parse, because the request of a
    // refused command line says nothing worth comparing. The label calls front(), so a row must
    // hold at least one argument.
    ASSERT_TRUE(parsed.run) << c.args.front() << ": " << parsed.err;
    EXPECT_EQ(parsed.request.yearReport, c.yearReport) << c.args.front();
    EXPECT_EQ(parsed.request.reportFolder, c.folder) << c.args.front();
    EXPECT_EQ(parsed.request.csv, c.csv) << c.args.front();
    EXPECT_EQ(parsed.request.decimalSeparator, c.separator) << c.args.front();
    EXPECT_EQ(parsed.decimalSeparatorGiven, c.separatorGiven) << c.args.front();
  }
}

// The chart follows the same optional-folder rule as the report, but keeps its path in
// chartFolder.
TEST(CliArguments, YearChartAndItsFolder) {
  const struct {
    Args args;
    const char* folder;
  } cases[] = {
      {{"--year-chart"}, ""},
      {{"--year-chart=/srv/charts"}, "/srv/charts"},
      {{"--year-chart", "/srv/charts", "--day", "5"}, "/srv/charts"},
  };
  for (const auto& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    ASSERT_TRUE(parsed.run) << c.args.front() << ": " << parsed.err;
    EXPECT_TRUE(parsed.request.yearChart) << c.args.front();
    // Chart and report are separate flags. This line and the check after the loop make sure that
    // asking for one does not switch on the other.
    EXPECT_FALSE(parsed.request.yearReport) << c.args.front();
    EXPECT_EQ(parsed.request.chartFolder, c.folder) << c.args.front();
  }
  EXPECT_FALSE(parseCliArguments({"--year-report"}, ".").request.yearChart);
}

// The option is valid only beside a year report or a year chart, and its value is matched exactly:
// "none" is accepted, "None" is refused.
TEST(CliArguments, SummerSwitchOfTheYearReportAndChart) {
  struct Case {
    Args args;
    int status;           // 0: a run request
    // Refused rows leave this as {}, which is only a filler: the loop compares the choice for
    // status 0 alone.
    SummerSwitch choice;  // with status 0
    const char* err;      // with status 2: part of the message
  };
  // The zone name is what follows "tz:", so "tz:Australia/Sydney" yields zone("Australia/Sydney").
  // An empty name and one that climbs directories with ".." are both usage errors. Leaving the
  // option out gives the same choice as "rule".
  const Case cases[] = {
      {{"--year-report"}, 0, SummerSwitch::rule(), ""},
      {{"--year-report", "--summer-switch=rule"}, 0, SummerSwitch::rule(), ""},
      {{"--year-report", "--summer-switch", "none"}, 0, SummerSwitch::none(), ""},
      {{"--year-report", "--csv", "--summer-switch=tz:Australia/Sydney"}, 0, SummerSwitch::zone("Australia/Sydney"), ""},
      {{"--year-report", "--summer-switch=tz:"}, 2, {}, "Параметр --summer-switch: \"tz:\" - не выбор летнего времени"},
      {{"--year-report", "--summer-switch=None"}, 2, {}, "возможны rule, none или tz:ПОЯС"},
      {{"--year-report", "--summer-switch=tz:../../etc/passwd"}, 2, {}, "не выбор летнего времени"},
      {{"--year-report", "--summer-switch="}, 2, {}, "не выбор летнего времени"},
      {{"--year-chart", "--summer-switch=tz:Europe/Moscow"}, 0, SummerSwitch::zone("Europe/Moscow"), ""},
      {{"--summer-switch=none"}, 2, {}, "Параметр --summer-switch действует только вместе с --year-report или --year-chart."},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    // The last argument labels the row, because the first one is "--year-report" in most of them
    // and would not tell which row failed.
    const std::string what = c.args.back();
    EXPECT_EQ(parsed.run, c.status == 0) << what;
    EXPECT_EQ(parsed.status, c.status) << what;
    if (c.status == 0) {
      EXPECT_EQ(parsed.request.summerSwitch, c.choice) << what;
    }
    // Searching for an empty string succeeds at position 0, so the rows with status 0 pass through
    // the same check without a branch.
    EXPECT_NE(parsed.err.find(c.err), std::string::npos) << what << ": " << parsed.err;
  }
}

// The help and the usage errors come back as texts with their status; the
// program's own streams stay untouched.
TEST(CliArguments, HelpAndUsageErrorsWithoutPrinting) {
  // Here out and err are fragments to look for, and an empty one means that nothing particular is
  // expected in that text.
  struct Case {
    Args args;
    int status;
    const char* out;
    const char* err;
  };
  // The help rows have status 0 and yet run is false. A caller must look at run to decide whether
  // to calculate, and at status only for the exit code.
  const Case cases[] = {
      {{"--help"}, 0, "--year-report", ""},
      {{"-h"}, 0, "--decimal-sep", ""},
      {{"--no-such-option"}, 2, "", "--no-such-option"},
      {{"--csv"}, 2, "", "--csv действует только вместе с --year-report"},
      {{"--year-chart", "--year-report"}, 2, "", "не задают вместе"},
      {{"--year-chart", "--csv"}, 2, "", "--csv действует только вместе с --year-report"},
      {{"--day"}, 2, "", "--day"},
      {{"positional"}, 2, "", "positional"},
  };
  std::ostringstream capturedOut, capturedErr;
  // rdbuf with an argument installs the new buffer and returns the old one, which is kept for
  // restoring. Until then std::cout writes into a local object of this test.
  std::streambuf* const coutBefore = std::cout.rdbuf(capturedOut.rdbuf());
  std::streambuf* const cerrBefore = std::cerr.rdbuf(capturedErr.rdbuf());
  // Only EXPECT belongs in this loop. An ASSERT would return before the streams are restored,
  // leaving std::cout and std::cerr pointing at buffers that die with the test.
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    EXPECT_FALSE(parsed.run) << c.args.front();
    EXPECT_EQ(parsed.status, c.status) << c.args.front();
    EXPECT_NE(parsed.out.find(c.out), std::string::npos) << c.args.front() << ": " << parsed.out;
    EXPECT_NE(parsed.err.find(c.err), std::string::npos) << c.args.front() << ": " << parsed.err;
    // The search for an empty fragment passes on any text, so this line adds the stricter half:
    // out must be empty exactly when the row expects nothing there. For "--csv" it proves that a
    // refusal does not print the help.
    EXPECT_EQ(parsed.out.empty(), std::string(c.out).empty()) << c.args.front();
  }
  std::cout.rdbuf(coutBefore);
  std::cerr.rdbuf(cerrBefore);
  EXPECT_EQ(capturedOut.str(), "");
  EXPECT_EQ(capturedErr.str(), "");
}

// Each field option takes what its field would hold once the text was typed
// into it, key by key: upper-cased letters, the field's own characters and
// no more than its length. The error names the option and what the field
// takes.
TEST(CliArguments, FieldTextsAreTypedIntoTheirFields) {
  struct Case {
    std::string argument;
    // Selects the text to compare through the index operator of the request's fields. Refused rows
    // name the field too, but it is not read for them.
    Field field;
    bool accepted;
    std::string result;  // the field's text, or what the refusal says
  };
  const std::string longZone(300, '1');
  // Characters and length decide here, not the value. "--lon-deg=180" fits in three digits, while
  // "--day=123" is one character too long for the day. "6-" is accepted for the twilight and "-66"
  // is not, since that field holds two characters. A full-width "５" is refused although it is a
  // digit, because the field takes only its own characters.
  const Case cases[] = {
      {"--lat-side=s", Field::latitudeSide, true, "S"},
      {"--lon-side=w", Field::longitudeSide, true, "W"},
      {"--lat-side=", Field::latitudeSide, true, ""},
      {"--zone=-12", Field::zone, true, "-12"},
      {"--zone=--5", Field::zone, true, "--5"},             // the field holds it; the checks refuse it
      {"--zone=" + longZone, Field::zone, true, longZone},  // the zone has no longest text
      {"--twilight=6-", Field::twilight, true, "6-"},
      {"--year=0016", Field::year, true, "0016"},
      {"--lon-deg=180", Field::longitudeDegrees, true, "180"},
      {"--summer=0", Field::summerTime, false, "Параметр --summer: «0» не вводится в поле «летнее время»"},
      {"--month=1.", Field::month, false, "Параметр --month: «.» не вводится в поле «месяц»"},
      {"--lat-deg=1a", Field::latitudeDegrees, false,
       "«a» не вводится в поле широты «градусы»: оно принимает не более 2 цифр"},
      {"--zone= 3", Field::zone, false, "Параметр --zone: « » не вводится в поле «№ пояса»"},
      {"--lat-side=NS", Field::latitudeSide, false,
       "Параметр --lat-side: текст длиннее, чем вмещает поле широты «N, S»"},
      {"--lat-side=" + std::string(128 * 1024, 'N'), Field::latitudeSide, false,
       "текст длиннее, чем вмещает поле широты «N, S»"},
      {"--lat-side=Ю", Field::latitudeSide, false, "«Ю» не вводится в поле широты «N, S»"},
      {"--lon-side=n", Field::longitudeSide, false, "«n» не вводится в поле долготы «E, W»"},
      {"--day=123", Field::day, false, "Параметр --day: текст длиннее"},
      {"--year=20245", Field::year, false, "оно принимает не более 4 цифр"},
      {"--twilight=-66", Field::twilight, false, "Параметр --twilight: текст длиннее"},
      {"--day=\t1", Field::day, false, "управляющий знак с кодом 9 не вводится в поле «день»"},
      {"--day=1\b", Field::day, false, "управляющий знак с кодом 8"},  // backspace is a key, not a text
      {"--day=\xff", Field::day, false, "байт 0xFF"},
      {"--day=５", Field::day, false, "«５» не вводится"},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments({c.argument}, ".");
    // One row carries 128 KiB of text, so the label keeps the first 40 bytes. For shorter
    // arguments substr returns the whole string.
    const std::string shown = c.argument.substr(0, 40);
    if (c.accepted) {
      ASSERT_TRUE(parsed.run) << shown << ": " << parsed.err;
      // The stored text is compared, not the argument: "--lat-side=s" must have become "S", and
      // the zone of 300 ones must come back uncut.
      EXPECT_EQ(parsed.request.fields[c.field], c.result) << shown;
    } else {
      EXPECT_FALSE(parsed.run) << shown;
      EXPECT_EQ(parsed.status, 2) << shown;
      EXPECT_NE(parsed.err.find(c.result), std::string::npos) << shown << ": " << parsed.err;
      // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so the limit leaves room
      // for roughly 200 letters. That is enough for an explanation but not for an echo of a text
      // of 131072 characters.
      EXPECT_LT(parsed.err.size(), 400u) << shown << ": the message does not repeat the text";
      EXPECT_EQ(parsed.out, "") << shown;
    }
  }
}

// A text the field takes but the window's live check would warn about, at
// the key that made it so: the warning on standard error, naming the
// option, and the run goes on; with --strict it is a usage error.
TEST(CliArguments, FieldWarningsAsTheWindowGivesThem) {
  struct Case {
    Args args;
    // Compared as a whole and not as a fragment, so the number of warnings, their order and the
    // newline that ends each of them are fixed too.
    std::string warnings;  // empty: none
  };
  // The rows sit on both sides of the limits: day 31 is silent and 32 warns, minute 59 is silent
  // and 60 warns. The zone is judged in both directions, so -12 passes and -13 warns. Zeros, a
  // lone minus and empty texts draw no warning at this stage.
  const Case cases[] = {
      {{"--day=32"}, "Параметр --day: «32» — Полундра! В месяце не более 31 дня!\n"},
      {{"--month=13"}, "Параметр --month: «13» — Карамба! В году 12 месяцев!\n"},
      {{"--lat-deg=91"}, "Параметр --lat-deg: «91» — Гром и молния! Широта не может быть более 90 градусов!\n"},
      {{"--lat-min=60"}, "Параметр --lat-min: «60» — Три тысячи чертей! В 1 градусе не более 60 минут!\n"},
      {{"--lon-deg=181"}, "Параметр --lon-deg: «181» — Гром и молния! Долгота не может быть более 180 градусов!\n"},
      {{"--lon-min=99"}, "Параметр --lon-min: «99» — Гром и молния! В 1 градусе не более 60 минут!\n"},
      {{"--zone=13"}, "Параметр --zone: «13» — Гром и молния! Часовой пояс не может быть более 12!\n"},
      {{"--zone=-13"}, "Параметр --zone: «-13» — Гром и молния! Часовой пояс не может быть более 12!\n"},
      // Typing 1, 3, 0 warns at the 13 already, and once.
      {{"--zone=130"}, "Параметр --zone: «130» — Гром и молния! Часовой пояс не может быть более 12!\n"},
      {{"--day=32", "--month=13"},
       "Параметр --day: «32» — Полундра! В месяце не более 31 дня!\n"
       "Параметр --month: «13» — Карамба! В году 12 месяцев!\n"},
      {{"--day=31", "--month=12", "--lat-deg=90", "--lat-min=59", "--lon-deg=180", "--lon-min=00", "--zone=-12"}, ""},
      {{"--day=00", "--month=0", "--zone=-", "--year=9999", "--twilight=77", "--summer=1"}, ""},
      {{"--day=", "--month=", "--zone="}, ""},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    ASSERT_TRUE(parsed.run) << c.args.front() << ": " << parsed.err;
    EXPECT_EQ(parsed.warnings, c.warnings) << c.args.front();
    // A warning must not leak into err, which is reserved for refusals; otherwise a caller could
    // not tell the two apart.
    EXPECT_EQ(parsed.err, "") << c.args.front();

    // Runs the same row a second time with --strict appended. Standing last, the option must still
    // affect the fields given before it.
    Args strict = c.args;
    strict.push_back("--strict");
    const CliArguments refused = parseCliArguments(strict, ".");
    // Without a warning --strict has nothing to turn into an error, so the command line is
    // accepted as before and the refusal checks are skipped.
    if (c.warnings.empty()) {
      EXPECT_TRUE(refused.run) << c.args.front() << ": " << refused.err;
      continue;
    }
    // A strict refusal holds only the first warning, then the hint about the help. For "--day=32",
    // "--month=13" the cut after the first newline keeps the line about the day and drops the one
    // about the month.
    EXPECT_FALSE(refused.run) << c.args.front();
    EXPECT_EQ(refused.status, 2) << c.args.front();
    // The first warning, as a usage error.
    EXPECT_EQ(refused.err, c.warnings.substr(0, c.warnings.find('\n') + 1) + "Справка: sunrise-cli --help\n");
  }
  // --strict is a plain switch, so a joined value is refused instead of being ignored.
  EXPECT_EQ(parseCliArguments({"--strict=maybe"}, ".").err,
            "Параметр --strict не принимает значения.\nСправка: sunrise-cli --help\n");
}

// Whatever the user typed is quoted with controls, bidirectional controls
// and bytes that are not UTF-8 made visible, in every message.
TEST(CliArguments, MessagesShowWhatWasTypedVisibly) {
  struct Case {
    Args args;
    std::string shown;
  };
  const Case cases[] = {
      {{"\x1b]0;PWNED\a\x1b[2J"}, "Непонятный аргумент: «\\x1b]0;PWNED\\x07\\x1b[2J»."},
      {{"--\xff"}, "Непонятный аргумент: «--\\xff»."},
      {{"--gps=\x1b[2J"}, "неизвестный источник GPS «\\x1b[2J»"},
      {{"--gps=udp:29\u202e"}, "«udp:29\\u202e»"},
      {{"--gps=udp", "--gps-wait=1\x1b[2J"}, "Параметр --gps-wait: «1\\x1b[2J» — не число"},
      {{"--year-report", "--summer-switch=\x1b]0;PWNED\a"}, "Параметр --summer-switch: \"\\x1b]0;PWNED\\x07\""},
      {{"--year-report", "--summer-switch=tz:\xe2\x81\xa6x"}, "\"tz:\\u2066x\""},
      {{"--day=\u202e1"}, "Параметр --day: «\\u202e» не вводится"},
      {{"--lat-side=\xed\xa0\x80"}, "«\\xed\\xa0\\x80» не вводится"},
      {{"--decimal-sep=,\u202e"}, "Параметр --decimal-sep: «,\\u202e» не один знак"},
      {{"--decimal-sep=\xc2\x9b"}, "Параметр --decimal-sep: знак не годится"},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    // Every row here is a refusal, so the quoted text must be found in err and not in a warning.
    EXPECT_EQ(parsed.status, 2) << c.shown;
    EXPECT_NE(parsed.err.find(c.shown), std::string::npos) << c.shown << " in " << parsed.err;
  }
}

// The decimal separator: one character that cannot be taken for part of a
// number or of a path.
TEST(CliArguments, DecimalSeparatorIsOneHarmlessCharacter) {
  struct Case {
    const char* separator;
    bool accepted;
    // A fragment of the reason, which ties a row to the rule that refuses it and not just to some
    // refusal.
    const char* why;  // for a refusal
  };
  // The length is counted in characters, not bytes: "·" takes two bytes and is accepted, while
  // ",," is refused. Malformed UTF-8 counts as not being one character, so the overlong c0 ae is
  // not read as a full stop. Digits are meant widely, with "²" and the Arabic-Indic three among
  // them.
  const Case cases[] = {
      {",", true, ""},
      {".", true, ""},
      {"·", true, ""},
      {"\u066b", true, ""},  // the Arabic decimal separator
      {"'", true, ""},
      {"/", false, "путях"},
      {"\\", false, "путях"},
      {":", false, "путях"},
      {"?", false, "путях"},
      {"1", false, "цифра"},
      {"\u0663", false, "цифра"},  // an Arabic-Indic three
      {"²", false, "цифра"},
      {"-", false, "минус"},
      {"\u2212", false, "минус"},
      {"\u2013", false, "минус"},
      {"a", false, "буква"},
      {"ж", false, "буква"},
      {"\u0301", false, "надстрочный"},  // a combining acute accent
      {"\n", false, "невидимый"},
      {"\x7f", false, "невидимый"},
      {"\u200b", false, "невидимый"},  // a zero-width space
      {"", false, "пуст"},
      {",,", false, "не один знак"},
      {"\xff", false, "не один знак"},
      {"\xc0\xae", false, "не один знак"},  // an overlong full stop
      {"\u2e5d", false, "тире"},            // the oblique hyphen, a dash since Unicode 14
      {"\u3030", false, "тире"},            // the wavy dash
      {"\ufe31", false, "тире"},            // the vertical em dash
      {"\ufe32", false, "тире"},            // the vertical en dash
      {"\U00010ead", false, "тире"},        // the Yezidi hyphenation mark, beyond the first plane
      {"\u2052", false, "минус"},           // the commercial minus sign, a symbol to the database
      {"\u02d7", false, "минус"},           // the modifier letter minus sign
  };
  for (const Case& c : cases) {
    // The joined form lets an empty value and a lone "-" reach the option as its value. The
    // std::string is needed because two character pointers cannot be added.
    const CliArguments parsed = parseCliArguments({std::string("--decimal-sep=") + c.separator}, ",");
    if (c.accepted) {
      ASSERT_TRUE(parsed.run) << c.separator << ": " << parsed.err;
      EXPECT_EQ(parsed.request.decimalSeparator, c.separator);
      // The row with "," equals the fallback passed above, so the separator alone would not show
      // that the option was read. This flag does.
      EXPECT_TRUE(parsed.decimalSeparatorGiven);
    } else {
      EXPECT_EQ(parsed.status, 2) << c.separator;
      EXPECT_NE(parsed.err.find("Параметр --decimal-sep: "), std::string::npos) << c.separator << ": " << parsed.err;
      EXPECT_NE(parsed.err.find(c.why), std::string::npos) << c.separator << ": " << parsed.err;
    }
  }
}

// Every dash and every space of the Unicode character database (Unicode
// 15), the same on every system: none of them separates.
TEST(CliArguments, DecimalSeparatorIsNoDashAndNoSpace) {
  const char32_t dashes[] = {0x002D, 0x058A, 0x05BE, 0x1400, 0x1806, 0x2010, 0x2011, 0x2012, 0x2013,
                             0x2014, 0x2015, 0x2E17, 0x2E1A, 0x2E3A, 0x2E3B, 0x2E40, 0x2E5D, 0x301C,
                             0x3030, 0x30A0, 0xFE31, 0xFE32, 0xFE58, 0xFE63, 0xFF0D, 0x10EAD};
  const char32_t spaces[] = {0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                             0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000};
  // Encodes one code point as UTF-8 in one to four bytes. U+2013 falls in the three-byte range:
  // 0xE0 | 2 gives e2, the middle six bits are 0 and give 80, and the low six bits 0x13 give 93.
  // U+10EAD needs four bytes: f0 90 ba ad. Surrogates and values above U+10FFFF are not checked
  // for, so the tables must not contain them.
  const auto utf8 = [](char32_t code) {
    std::string text;
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
  };
  // Takes the expected reason as a parameter, so a dash refused as a space would fail. The code is
  // cast to unsigned for the label because C++20 streams do not print a char32_t.
  const auto refused = [&](char32_t code, const char* why) {
    const CliArguments parsed = parseCliArguments({"--decimal-sep=" + utf8(code)}, ",");
    EXPECT_EQ(parsed.status, 2) << std::hex << "U+" << static_cast<unsigned>(code);
    EXPECT_NE(parsed.err.find(why), std::string::npos)
        << std::hex << "U+" << static_cast<unsigned>(code) << ": " << parsed.err;
  };
  for (const char32_t code : dashes) refused(code, "это минус или тире");
  // The plain space U+0020 arrives intact because the arguments come as a vector, with no shell to
  // split them.
  for (const char32_t code : spaces) refused(code, "знак не годится: это пробел");
}

// The help and every usage error speak Russian: none of the parser's own
// English labels or messages come through.
TEST(CliArguments, HelpAndUsageErrorsAreRussian) {
  // The rows reach different refusals: an unknown option, stray words, a missing value, a repeated
  // option, a surplus folder, a value for a switch, a broken rule between options and a text the
  // field rejects.
  const Args cases[] = {
      {"--help"},
      {"--no-such-option"},
      {"positional", "other"},
      {"--day"},
      {"--day", "1", "--day", "2"},
      {"--year-report", "a", "b"},
      {"--json=maybe"},
      {"--csv"},
      {"--day=x"},
  };
  // The search is case-sensitive, hence both "Options" and "OPTIONS". A word added here must not
  // occur in an option name or in a quoted argument, or a correct Russian message would fail.
  const char* english[] = {"Usage",    "Options",  "OPTIONS",  "TEXT",     "Needs",     "REQUIRED",     "Print",
                           "Run with", "required", "expected", "argument", "Could not", "The following"};
  for (const Args& args : cases) {
    const CliArguments parsed = parseCliArguments(args, ".");
    // The help fills out and a refusal fills err, so joining them lets one loop serve both. The
    // check for a non-empty text below keeps the word search from passing on nothing.
    const std::string text = parsed.out + parsed.err;
    EXPECT_FALSE(text.empty()) << args.front();
    for (const char* word : english) EXPECT_EQ(text.find(word), std::string::npos) << args.front() << ": " << text;
  }
  // A repeated field is an error even though both values are valid; neither the first nor the last
  // one silently wins.
  const CliArguments twice = parseCliArguments({"--day", "1", "--day", "2"}, ".");
  EXPECT_EQ(twice.err, "Параметр --day задан больше одного раза.\nСправка: sunrise-cli --help\n");
  const CliArguments missing = parseCliArguments({"--zone"}, ".");
  // Only the first line is compared, since the hint about the help follows it.
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "Параметр --zone: нет значения (пустое поле задают так: --zone=).");
  // Two unknown arguments change the message to the plural and are listed in the order typed, a
  // stray word and an unknown option alike.
  const CliArguments extras = parseCliArguments({"x", "--nope"}, ".");
  EXPECT_EQ(extras.err.substr(0, extras.err.find('\n')), "Непонятные аргументы: «x», «--nope».");
}

// The help and the message of an unknown source name this system's own
// default folder and the GPS sources it reads: on Windows C:\Sunrise\ and
// COM ports, without gpsd or device paths.
TEST(CliArguments, HelpNamesThisSystemsFolderAndGpsSources) {
  // Both texts are taken from the parser once and then compared with the phrases for the platform
  // the test is built on. A change to the GPS sources has to be made in both branches below.
  const std::string help = parseCliArguments({"--help"}, ".").out;
  const std::string unknown = parseCliArguments({"--gps=nmea"}, ".").err;
#ifdef _WIN32
  const char* const said[] = {"(в папку ПАПКА, по умолчанию C:\\Sunrise\\)",
                              "из GPS: udp, udp:ПОРТ, serial:COMn, serial:COMn:СКОРОСТЬ, tcp:УЗЕЛ:ПОРТ, signalk или "
                              "signalk:УЗЕЛ:ПОРТ; заданные поля важнее"};
  const char* const unsaid[] = {"gpsd", "УСТРОЙСТВО", "~/Sunrise"};
  const std::string sources =
      "(udp, udp:ПОРТ, serial:COMn, serial:COMn:СКОРОСТЬ, tcp:УЗЕЛ:ПОРТ, signalk, signalk:УЗЕЛ:ПОРТ).";
#else
  const char* const said[] = {"(в папку ПАПКА, по умолчанию ~/Sunrise)",
                              "из GPS: gpsd, gpsd:УЗЕЛ:ПОРТ, udp, udp:ПОРТ, serial:УСТРОЙСТВО, "
                              "serial:УСТРОЙСТВО:СКОРОСТЬ, tcp:УЗЕЛ:ПОРТ, signalk или signalk:УЗЕЛ:ПОРТ; заданные поля важнее"};
  // The other platform's terms must be absent, so a help text that listed everything for everyone
  // would fail even though it contained all the expected phrases.
  const char* const unsaid[] = {"COM", "C:\\"};
  const std::string sources =
      "(gpsd, gpsd:УЗЕЛ:ПОРТ, udp, udp:ПОРТ, serial:УСТРОЙСТВО, serial:УСТРОЙСТВО:СКОРОСТЬ, tcp:УЗЕЛ:ПОРТ, signalk, "
      "signalk:УЗЕЛ:ПОРТ).";
#endif
  for (const char* text : said) EXPECT_NE(help.find(text), std::string::npos) << text << "\n" << help;
  for (const char* text : unsaid) EXPECT_EQ(help.find(text), std::string::npos) << text << "\n" << help;
  // The list of sources is joined to the start of the message and compared as a whole line, so an
  // added, missing or reordered source fails. The help separates its last source with "или", the
  // message only with commas, which is why the two expected texts differ.
  EXPECT_EQ(unknown.substr(0, unknown.find('\n')), "Параметр --gps: неизвестный источник GPS «nmea» " + sources);
}

// The help lines its columns up by characters, also after Cyrillic value
// names.
TEST(CliArguments, HelpColumnsLineUp) {
  const std::string help = parseCliArguments({"--help"}, ".").out;
  std::istringstream lines(help);
  std::set<std::size_t> columns;
  for (std::string line; std::getline(lines, line);) {
    // Only lines that begin with two spaces and a dash describe an option; headings and
    // continuation lines do not count.
    if (!line.starts_with("  -")) continue;
    // The search starts behind the indent, which is itself two spaces. The next double space ends
    // the option and its value name, and the first character after that gap starts the
    // description. An option whose description began on the next line would fail the assertion
    // below.
    const std::size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos) << line;
    const std::size_t text = line.find_first_not_of(' ', gap);
    std::size_t characters = 0;
    // Counts the bytes that are not UTF-8 continuation bytes, which have the form 10xxxxxx. "Д" is
    // d0 94: d0 counts and 94 does not, so the letter adds one column, not two.
    for (std::size_t i = 0; i < text; ++i) characters += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    columns.insert(characters);
  }
  // A single distinct column means that the descriptions line up. It also fails when no option
  // line was found, as the set is then empty.
  EXPECT_EQ(columns.size(), 1u) << help;
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// A serial source carries both the device and the speed: "serial:/dev/ttyUSB0:38400" is split into
// "/dev/ttyUSB0" and the number 38400.
TEST(CliArguments, GpsSourceWaitAndTheFieldsGiven) {
  const CliArguments parsed =
      parseCliArguments({"--gps=serial:/dev/ttyUSB0:38400", "--gps-wait", "3", "--lat-deg", "60", "--zone=-5"}, ".");
  ASSERT_TRUE(parsed.run);
  // An ASSERT, because the next lines dereference gps and must not run without it.
  ASSERT_TRUE(parsed.request.gps);
  EXPECT_EQ(parsed.request.gps->device, "/dev/ttyUSB0");
  EXPECT_EQ(parsed.request.gps->baud, 38400);
  EXPECT_EQ(parsed.request.gpsWaitSeconds, 3);
  // Starts with all fields false and marks the two that were typed. The set records what the user
  // gave, which the values alone cannot show, and the help promises that given fields take
  // priority over the GPS.
  FieldSet given{};
  given[index(Field::latitudeDegrees)] = true;
  given[index(Field::zone)] = true;
  EXPECT_EQ(parsed.request.givenFields, given);

  const CliArguments plain = parseCliArguments({"--day", "1"}, ".");
  EXPECT_FALSE(plain.request.gps);
  // The waiting time has its default of 10 seconds even when no GPS source is asked for, so gps is
  // what tells whether the wait matters.
  EXPECT_EQ(plain.request.gpsWaitSeconds, 10);
}

// --follow needs a source, and no other command runs beside it.
TEST(CliArguments, FollowNeedsTheGpsAndNoOtherCommand) {
  const char* const alone = "Параметр --follow действует только вместе с --gps.";
  const char* const beside = "Параметр --follow не задают вместе с --year-report, --year-chart, --almanac и --batch.";
  // The option is placed first in some rows and last in another, because the rule must not depend
  // on the order of typing. The last row is refused for the value given to a switch, although its
  // source is valid.
  const std::pair<Args, const char*> refused[] = {
      {{"--follow"}, alone},
      {{"--follow", "--json", "--zone=3"}, alone},
      {{"--follow", "--gps=udp", "--year-report"}, beside},
      {{"--gps=udp", "--year-chart=/tmp", "--follow"}, beside},
      {{"--follow", "--gps=udp", "--almanac"}, beside},
      {{"--follow", "--gps=udp", "--batch=f"}, beside},
      {{"--follow=maybe", "--gps=udp"}, "Параметр --follow не принимает значения."},
  };
  for (const auto& [args, err] : refused) {
    const CliArguments parsed = parseCliArguments(args, ".");
    EXPECT_FALSE(parsed.run) << args[0];
    EXPECT_EQ(parsed.status, 2) << args[0];
    // Compares only the beginning of err, as long as the expected sentence, so whatever follows it
    // is left open.
    EXPECT_EQ(parsed.err.substr(0, std::string(err).size()), err) << parsed.err;
  }
  // The accepted counterpart: following works with a source, a waiting time and JSON output
  // together.
  const CliArguments follow = parseCliArguments({"--gps=tcp:127.0.0.1:10110", "--follow", "--gps-wait=30", "--json"}, ".");
  ASSERT_TRUE(follow.run) << follow.err;
  EXPECT_TRUE(follow.request.follow);
  EXPECT_EQ(follow.request.gpsWaitSeconds, 30);
  EXPECT_FALSE(parseCliArguments({"--gps=udp"}, ".").request.follow);
}

TEST(CliArguments, BadGpsSourceOrWaitIsAUsageError) {
  // The type is written out in each element because nested bare braces would give the loop no type
  // to deduce. The rows cover an empty gpsd address, port 0, an unknown source, a serial speed of
  // 1234, a wait of zero, a wait that is not a number, and a wait without a source.
  for (const Args& args : {Args{"--gps=gpsd:"}, Args{"--gps=udp:0"}, Args{"--gps", "bluetooth"},
                           Args{"--gps=serial:/dev/ttyS0:1234"}, Args{"--gps=udp", "--gps-wait=0"},
                           Args{"--gps=udp", "--gps-wait=ten"}, Args{"--gps-wait=5"}}) {
    const CliArguments parsed = parseCliArguments(args, ".");
    EXPECT_FALSE(parsed.run) << args[0];
    EXPECT_EQ(parsed.status, 2) << args[0];
    EXPECT_FALSE(parsed.err.empty()) << args[0];
  }
}

// When a command line holds several faults, the one named is the same
// whatever the parser checks first: the help and the version win, then the
// parser's own refusals, the fields, the GPS source, and the rules between
// options in the order below. Counts are read in decimal, as typed.
TEST(CliArguments, TheFaultNamedAmongSeveral) {
  struct Case {
    Args args;
    int status;
    const char* out;
    const char* err;
  };
  // Many rows hold two faults, and the expected text shows which wins. "--jobs=0" alone is refused
  // for the missing --batch and not for the zero, so the rules between options come before the
  // range of a count. "0x10" and "+5" are refused because a count may consist of decimal digits
  // only.
  const Case cases[] = {
      {{"--gps=udp", "--gps-wait=0", "--help"}, 0, "--year-report", ""},
      {{"--jobs=0", "--version"}, 0, "sunrise-cli ", ""},
      {{"--jobs=3", "extra"}, 2, "", "Непонятный аргумент: «extra»."},
      {{"--jobs=0", "extra"}, 2, "", "Непонятный аргумент: «extra»."},
      {{"--lat-deg=abc", "--jobs=3"}, 2, "", "Параметр --lat-deg: «a» не вводится"},
      {{"--gps=bogus", "--gps-wait=0"}, 2, "", "Параметр --gps: неизвестный источник GPS «bogus»"},
      {{"--gps-wait=0"}, 2, "", "Параметр --gps-wait действует только вместе с --gps."},
      {{"--jobs=0"}, 2, "", "Параметр --jobs действует только вместе с --batch."},
      {{"--gps-wait=0", "--gps-wait=5", "--gps=udp"}, 2, "", "Параметр --gps-wait задан больше одного раза."},
      {{"--batch=", "--gps=udp"}, 2, "", "Параметр --batch: не задан файл"},
      {{"--year-report", "--year-chart", "--batch=f", "--gps=udp"},
       2,
       "",
       "Параметры --batch и --gps не задают вместе."},
      {{"--almanac", "--year-chart"}, 2, "", "Параметр --almanac не задают вместе с --year-report или --year-chart."},
      {{"--at=12:00", "--year-report"}, 2, "", "Параметр --at действует только вместе с --almanac."},
      {{"--gps=udp", "--gps-wait=0x10"}, 2, "", "Параметр --gps-wait: «0x10» — не число секунд от 1 до 3600."},
      {{"--batch=f", "--jobs=+5"}, 2, "", "Параметр --jobs: «+5» — не число от 1 до 256."},
      {{"--batch=f", "--year-chart", "--csv"}, 2, "", "С --batch графики года пишутся в файлы"},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    EXPECT_FALSE(parsed.run) << c.err;
    EXPECT_EQ(parsed.status, c.status) << c.err;
    EXPECT_NE(parsed.out.find(c.out), std::string::npos) << c.out << " in " << parsed.out;
    // Refusals leave out empty, while the help and the version fill it, so the two kinds of ending
    // cannot be mixed up.
    EXPECT_EQ(parsed.out.empty(), std::string(c.out).empty()) << c.out;
    // The expected text must open the message, not just occur in it, which fixes the fault named
    // first. For the help and version rows the prefix is empty and matches anything.
    EXPECT_EQ(parsed.err.substr(0, std::string(c.err).size()), c.err);
  }
  // "08" is not a valid octal number, so getting 8 proves that a leading zero does not change the
  // base. "0009" below does the same for the jobs.
  const CliArguments wait = parseCliArguments({"--gps=udp", "--gps-wait=08"}, ".");
  ASSERT_TRUE(wait.run) << wait.err;
  EXPECT_EQ(wait.request.gpsWaitSeconds, 8);
  const CliArguments jobs = parseCliArguments({"--batch=f", "--jobs=0009"}, ".");
  ASSERT_TRUE(jobs.run) << jobs.err;
  EXPECT_EQ(jobs.request.jobs, 9u);
  // The year tables of a batch come as CSV on standard output.
  const CliArguments tables = parseCliArguments({"--batch=f", "--year-report", "--csv"}, ".");
  ASSERT_TRUE(tables.run) << tables.err;
  // The counterpart of the refused row above: with --batch, --csv goes with --year-report but not
  // with --year-chart.
  EXPECT_TRUE(tables.request.yearReport && tables.request.csv && tables.request.batch);
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// --lang asks for the language of the texts: the help, the warnings and the
// refusals of the parse are in it, the request carries it, and the
// program's own language is left for the caller to set.
TEST(CliArguments, LangGivesTheLanguageOfTheTexts) {
  // The line holds an out-of-range day on purpose: a warning has to be worded during the parse, so
  // it shows which language the parser itself used.
  const CliArguments english = parseCliArguments({"--lang=en", "--day=40"}, ".");
  EXPECT_TRUE(english.run);
  EXPECT_EQ(english.request.language, Language::english);
  EXPECT_EQ(english.warnings, "The option --day: \"40\" — Shiver my timbers! A month has no more than 31 days!\n");
  // The parse above ran in English, and the program's language must still be Russian afterwards.
  // If the parser changed it, the Russian texts expected by other tests in the same process would
  // fail.
  EXPECT_EQ(language(), Language::russian);
  // The language applies to a refusal in the same command line too, although the parse as a whole
  // fails on the missing value of --zone.
  const CliArguments spaced = parseCliArguments({"--lang", "en", "--zone"}, ".");
  EXPECT_EQ(spaced.err.substr(0, spaced.err.find('\n')),
            "The option --zone: no value (an empty field is given so: --zone=).");
  EXPECT_EQ(parseCliArguments({"--day=1"}, ".").request.language, Language::russian);
  EXPECT_EQ(parseCliArguments({"--lang=ru"}, ".").request.language, Language::russian);
  // The name is matched exactly, so "EN" is refused like an unknown language, and so is an empty
  // value. With no usable language asked for, the refusal comes in Russian.
  for (const Args& args : {Args{"--lang=de"}, Args{"--lang", "EN"}, Args{"--lang="}}) {
    const CliArguments refused = parseCliArguments(args, ".");
    EXPECT_EQ(refused.status, 2) << args.back();
    EXPECT_TRUE(refused.err.starts_with("Параметр --lang: ")) << refused.err;
  }
}

}  // namespace
}  // namespace sunrise
