// Makes the almanac's reference table from astronomy-engine 2.1.19, an
// ephemeris written independently of ERFA: random dates from 1950 to 2100
// and places at latitudes 0-72 degrees north and south, each with what the
// library finds for the Moon, the Sun at a moment and the twilights.
// Run by make_fixture.sh, which installs the library from package-lock.json;
// the table goes to standard output.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');

const LIBRARY_VERSION = '2.1.19';
const installed = JSON.parse(readFileSync(new URL('./node_modules/astronomy-engine/package.json', import.meta.url))).version;
if (installed !== LIBRARY_VERSION) throw new Error(`astronomy-engine ${installed} installed, ${LIBRARY_VERSION} wanted`);

const CASES = 1200;

// A fixed-seed generator (mulberry32), so that the table is made again the same.
let state = 20240101;
function random() {
  state = (state + 0x6d2b79f5) | 0;
  let t = Math.imul(state ^ (state >>> 15), 1 | state);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const HOUR_MS = 3600e3;
const DAY_MS = 24 * HOUR_MS;
const LEVELS = [-50 / 60, -6, -12, -18];

// Hours of zone time from the day's start, six decimals; empty for none.
function hoursOf(found, dayStartMs) {
  if (!found) return '';
  const hours = (found.date.getTime() - dayStartMs) / HOUR_MS;
  return hours >= 0 && hours <= 24 ? hours.toFixed(6) : '';
}

// The geocentric apparent right ascension (hours) and declination of the Sun, of date.
function sunOfDate(time) {
  const j2000 = Astronomy.GeoVector(Astronomy.Body.Sun, time, true);
  const ofDate = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), j2000);
  return Astronomy.EquatorFromVector(ofDate);
}

// The library's phases are those of the geometric longitudes; the almanacs'
// are those of the apparent ones (Meeus, Astronomical Algorithms, ch. 49),
// which put the Sun 20.5" behind by aberration and the phase some 40 s
// earlier. The moment near the library's where the library's own apparent
// longitudes differ by the phase's angle.
function apparentPhase(degrees, near) {
  const offset = (time) => {
    const moon = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Moon, time, false)).elon;
    const sun = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Sun, time, true)).elon;
    return ((moon - sun - degrees) % 360 + 540) % 360 - 180;
  };
  return Astronomy.Search(offset, near.AddDays(-0.05), near.AddDays(0.05), { dt_tolerance_seconds: 0.1 });
}

const columns = ['year', 'month', 'day', 'latitude', 'longitude', 'zone', 'moment_minutes',
  'moon_rise', 'moon_set', 'moon_transit', 'illumination',
  'phase1', 'phase1_ms', 'phase2', 'phase2_ms', 'phase3', 'phase3_ms', 'phase4', 'phase4_ms', 'new_moon_before_ms',
  'sun_gha', 'sun_declination', 'sun_altitude', 'sun_azimuth',
  'sunrise', 'sunset', 'civil_begin', 'civil_end', 'nautical_begin', 'nautical_end', 'astro_begin', 'astro_end'];
const lines = [`# astronomy-engine ${LIBRARY_VERSION}: ${CASES} random dates 1950-2100 at latitudes 0-72 N and S`,
  '# times of day: hours of zone time from the day\'s start; phaseN: 0 new moon, 1 first quarter, 2 full moon,',
  '# 3 last quarter, at phaseN_ms milliseconds of UTC since 1970; angles in degrees',
  columns.join('\t')];

for (let i = 0; i < CASES; ++i) {
  const year = 1950 + Math.floor(random() * 151);
  const month = 1 + Math.floor(random() * 12);
  const daysInMonth = new Date(Date.UTC(year, month, 0)).getUTCDate();
  const day = 1 + Math.floor(random() * daysInMonth);
  const latitude = Math.round((random() * 144 - 72) * 600) / 600;  // whole arc minutes
  const longitude = Math.round((random() * 360 - 180) * 600) / 600;
  const zone = Math.round(longitude / 15);
  const momentMinutes = Math.floor(random() * 1440);
  const dayStartMs = Date.UTC(year, month - 1, day) - zone * HOUR_MS;
  const dayStart = new Date(dayStartMs);
  const dayEnd = new Date(dayStartMs + DAY_MS);
  const moment = Astronomy.MakeTime(new Date(dayStartMs + momentMinutes * 60e3));
  const observer = new Astronomy.Observer(latitude, longitude, 0);

  const row = [year, month, day, latitude.toFixed(6), longitude.toFixed(6), zone, momentMinutes];
  row.push(hoursOf(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, +1, dayStart, 1), dayStartMs));
  row.push(hoursOf(Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, dayStart, 1), dayStartMs));
  row.push(hoursOf(Astronomy.SearchHourAngle(Astronomy.Body.Moon, observer, 0, dayStart).time, dayStartMs));
  row.push(Astronomy.Illumination(Astronomy.Body.Moon, moment).phase_fraction.toFixed(6));
  let quarter = Astronomy.SearchMoonQuarter(moment);
  for (let q = 0; q < 4; ++q) {
    row.push(quarter.quarter, apparentPhase(quarter.quarter * 90, quarter.time).date.getTime());
    quarter = Astronomy.NextMoonQuarter(quarter);
  }
  const newMoonBefore = Astronomy.SearchMoonPhase(0, moment, -40);
  row.push(apparentPhase(0, newMoonBefore).date.getTime());

  const sun = sunOfDate(moment);
  const gha = ((15 * Astronomy.SiderealTime(moment) - 15 * sun.ra) % 360 + 360) % 360;
  row.push(gha.toFixed(8), sun.dec.toFixed(8));
  const topocentric = Astronomy.Equator(Astronomy.Body.Sun, moment, observer, true, true);
  const horizontal = Astronomy.Horizon(moment, observer, topocentric.ra, topocentric.dec);
  row.push(horizontal.altitude.toFixed(8), horizontal.azimuth.toFixed(8));
  for (const level of LEVELS) {
    row.push(hoursOf(Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, +1, dayStart, 1, level), dayStartMs));
    row.push(hoursOf(Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, -1, dayEnd, -1, level), dayStartMs));
  }
  lines.push(row.join('\t'));
}
process.stdout.write(lines.join('\n') + '\n');
