#!/usr/bin/env python3
"""The table of field sets on which the Windows sunrise-cli.exe is compared
with the Linux sunrise-cli: ordinary days, polar and white nights, southern
and western places, every refusal, garbage and Cyrillic texts, and a few
year reports. The same table comes out on every run (a fixed seed). A set
with a text that its field could not hold (garbage, Cyrillic letters) is a
usage error of both programs.

    field_sets.py            prints the table, one JSON object a line
"""
import json
import random
import sys

# The command-line option of each input field.
OPTIONS = {
    "Text1": "--day", "Text2": "--month", "Text3": "--year",
    "Text4": "--lat-deg", "Text7": "--lat-min", "Text9": "--lat-side",
    "Text5": "--lon-deg", "Text8": "--lon-min", "Text10": "--lon-side",
    "Text6": "--zone", "Text11": "--summer", "Text12": "--twilight",
}


# What each field takes, as the window's key filters and lengths have it:
# the characters (lower-case side letters are typed as upper-case ones) and
# the longest text (None: no limit).
FIELD_RULES = {
    "Text1": ("0123456789", 2), "Text2": ("0123456789", 2), "Text3": ("0123456789", 4),
    "Text4": ("0123456789", 2), "Text7": ("0123456789", 2), "Text9": ("NS", 1),
    "Text5": ("0123456789", 3), "Text8": ("0123456789", 2), "Text10": ("WE", 1),
    "Text6": ("0123456789-", None), "Text11": ("1", 1), "Text12": ("67-", 2),
}


def field_holds(name, text):
    """Whether the field could hold the text once typed into it."""
    characters, longest = FIELD_RULES[name]
    typed = text.upper() if name in ("Text9", "Text10") else text
    return all(c in characters for c in typed) and (longest is None or len(typed) <= longest)


def usage_error(fields):
    """Whether the command line refuses the set's texts as no field holds them."""
    return not all(field_holds(name, text) for name, text in fields.items())


def place(day, month, year, lat, lat_min, ns, lon, lon_min, ew, zone, summer="", twilight="-6"):
    return {"Text1": str(day), "Text2": str(month), "Text3": str(year),
            "Text4": str(lat), "Text7": str(lat_min), "Text9": ns,
            "Text5": str(lon), "Text8": str(lon_min), "Text10": ew,
            "Text6": str(zone), "Text11": summer, "Text12": twilight}


MOSCOW = place(1, 1, 2024, 55, 45, "N", 37, 37, "E", 3)


def with_fields(base, **changes):
    fields = dict(base)
    fields.update(changes)
    return fields


def zone_for(rng, lon, ew):
    """A zone that the checks accept for the longitude, now and then a
    neighbouring one."""
    hours = lon / 15.0 * (1 if ew == "E" else -1)
    for _ in range(10):
        zone = round(hours) + rng.choice((-1, 0, 0, 0, 1))
        if zone - hours < 3 and zone + 2 >= hours and -12 <= zone <= 11:
            return zone
    return round(hours)


def random_place(rng, day, month, year, lat_range, sides="NS"):
    lat = rng.randint(*lat_range)
    lon = rng.randint(0, 179)
    ew = rng.choice("EW")
    return place(day, month, year, lat, rng.randint(0, 59), rng.choice(sides), lon, rng.randint(0, 59), ew,
                 zone_for(rng, lon, ew), rng.choice(("", "", "1")), rng.choice(("-6", "-7")))


def random_date(rng, years=(1900, 2100)):
    month = rng.randint(1, 12)
    return rng.randint(1, 28), month, rng.randint(*years)


# Texts that no field takes as they are, as a user might still paste them.
GARBAGE = ["abc", "5а", "۵", "１２", "1e3", "0x1A", "--", " 5", "5 ", "\t7", "12,5", "12.5", "-0", "+3",
           "99999999999999999999", "1" * 40, "∞", "NaN", "😀", "\"", "'", "\\", "a\\\"b", "C:\\Sunrise\\",
           "%s%n", "<b>", "&amp;", "Ё", "ё", "Ж", "中", "€", "№", "©", "\u00a0", "\u200b", "e", "w", "n", "s",
           "С", "Ю", "З", "В", "N S", "NN", "E ", ""]

# The Cyrillic look-alikes of the hemisphere letters and Russian words.
CYRILLIC = ["С", "Ю", "З", "В", "Н", "Е", "Восток", "Север", "юг", "ЗАПАД", "Ёж", "щ"]


def table():
    rng = random.Random(20240101)
    sets = []

    def add(name, fields, **extra):
        sets.append({"name": name, "fields": fields, **extra})

    add("worked example", MOSCOW)
    add("worked example, twilight left as it starts", {k: v for k, v in MOSCOW.items() if k != "Text12"})

    # Ordinary days at places north and south, east and west.
    for i in range(120):
        add(f"ordinary {i}", random_place(rng, *random_date(rng), (0, 60)))
    # High latitudes around the solstices: polar night and day, white
    # nights, twilight all night.
    for i in range(80):
        month = rng.choice((5, 6, 7, 11, 12, 1))
        add(f"high latitude {i}", random_place(rng, rng.randint(1, 28), month, rng.randint(1950, 2050), (58, 89)))
    # Every day of one June and one December week at the polar circle.
    for day in range(18, 25):
        add(f"polar circle June {day}", place(day, 6, 2024, 66, 33, "N", 25, 45, "E", 2))
        add(f"polar circle December {day}", place(day, 12, 2024, 66, 33, "S", 68, 0, "W", -5, "", "-7"))
    # Leap days, the ends of months and years.
    for fields in (place(29, 2, 2024, 59, 56, "N", 30, 19, "E", 3), place(31, 12, 2023, 33, 52, "S", 151, 12, "E", 10),
                   place(1, 1, 1900, 0, 0, "N", 0, 0, "E", 0), place(30, 4, 2100, 89, 59, "N", 179, 59, "W", -12),
                   place(31, 5, 2000, 90, 0, "S", 180, 0, "E", 12), place(15, 7, 1999, 60, 0, "N", 10, 0, "E", 1, "1")):
        add(f"edge {fields['Text1']}.{fields['Text2']}.{fields['Text3']}", fields)

    # Every refusal.
    refusals = [
        ("incomplete date", with_fields(MOSCOW, Text2="")),
        ("no latitude", with_fields(MOSCOW, Text4="")),
        ("no longitude", with_fields(MOSCOW, Text5="")),
        ("no zone", with_fields(MOSCOW, Text6="")),
        ("no latitude name", with_fields(MOSCOW, Text9="")),
        ("no longitude name", with_fields(MOSCOW, Text10="")),
        ("zone unreadable", with_fields(MOSCOW, Text6="-")),
        ("offset beyond 12", with_fields(MOSCOW, Text5="179", Text10="E", Text6="12", Text11="1")),
        ("zone far east of the longitude", with_fields(MOSCOW, Text6="6")),
        ("zone far west of the longitude", with_fields(MOSCOW, Text6="0")),
        ("day unreadable", with_fields(MOSCOW, Text1="x")),
        ("30 February", with_fields(MOSCOW, Text1="30", Text2="2")),
        ("31 April", with_fields(MOSCOW, Text1="31", Text2="4")),
        ("31 June", with_fields(MOSCOW, Text1="31", Text2="6")),
        ("31 September", with_fields(MOSCOW, Text1="31", Text2="9")),
        ("31 November", with_fields(MOSCOW, Text1="31", Text2="11")),
        ("latitude beyond 90", with_fields(MOSCOW, Text4="91")),
        ("longitude beyond 180", with_fields(MOSCOW, Text5="181", Text6="12")),
        ("twilight -8", with_fields(MOSCOW, Text12="-8")),
        ("twilight empty", with_fields(MOSCOW, Text12="")),
        ("day 0", with_fields(MOSCOW, Text1="0")),
        ("month 13", with_fields(MOSCOW, Text2="13")),
        ("29 February 2023", with_fields(MOSCOW, Text1="29", Text2="2", Text3="2023")),
        ("29 February 1900", with_fields(MOSCOW, Text1="29", Text2="2", Text3="1900")),
    ]
    for name, fields in refusals:
        add(f"refusal: {name}", fields)

    # Garbage in every field, one field at a time and all at once.
    names = list(OPTIONS)
    for i in range(60):
        field = names[i % len(names)]
        add(f"garbage {i} in {field}", with_fields(MOSCOW, **{field: rng.choice(GARBAGE)}))
    for i in range(10):
        add(f"garbage everywhere {i}", {name: rng.choice(GARBAGE) for name in names})
    # Cyrillic texts where the fields want Latin letters or digits.
    for i, text in enumerate(CYRILLIC):
        add(f"Cyrillic {i} hemisphere", with_fields(MOSCOW, Text9=text))
        add(f"Cyrillic {i} longitude name", with_fields(MOSCOW, Text10=text))
        add(f"Cyrillic {i} in the day", with_fields(MOSCOW, Text1="1" + text))

    # Year reports: the HTML file in a given folder (one with a Cyrillic
    # name), the default folder, and the CSV table.
    reports = [
        ("Moscow from 1 December", with_fields(MOSCOW, Text2="12"), ","),
        ("St Petersburg from 5 March 2016", place(5, 3, 2016, 59, 56, "N", 30, 19, "E", 3), ","),
        ("south polar from 1 November", place(1, 11, 2024, 70, 30, "S", 65, "", "W", -4, "1", "-7"), "."),
        ("Sydney from 1 January", place(1, 1, 2025, 33, 52, "S", 151, 12, "E", 10), ","),
        ("north polar from 1 January", place(1, 1, 2024, 78, 13, "N", 15, 39, "E", 1), "."),
        ("a refusal", with_fields(MOSCOW, Text1="31", Text2="4"), ","),
        ("a Cyrillic hemisphere", with_fields(MOSCOW, Text2="12", Text9="С"), ","),
    ]
    for name, fields, separator in reports:
        add(f"year report: {name}", fields, report=True, separator=separator)
    add("year report into the default folder", with_fields(MOSCOW, Text1="20", Text2="12"), report=True,
        separator=",", default_folder=True)
    return sets


def arguments(fields):
    """The command line of a field set: every field given, "--opt=text"."""
    return [f"{OPTIONS[name]}={text}" for name, text in fields.items()]


if __name__ == "__main__":
    for entry in table():
        json.dump(entry, sys.stdout, ensure_ascii=False)
        sys.stdout.write("\n")
