#pragma once

// The resources of sunrise.exe (resources.rc). Plain macros: the resource
// compiler reads this file too.

// The lifebuoy: the windows' icon and the pointer over the buttons.
#define SUNRISE_LIFEBUOY_ICON 1
#define SUNRISE_LIFEBUOY_CURSOR 2

// The bitmap of a picture: SUNRISE_PICTURE_BITMAPS + 2 × its index (the
// order of the Picture values, Image1 first) at 96 DPI, one more for the
// same picture at twice the size.
#define SUNRISE_PICTURE_BITMAPS 100

// The box of the summer-time item and its controls.
#define SUNRISE_SUMMER_DIALOG 200
#define SUNRISE_SUMMER_RULE 201
#define SUNRISE_SUMMER_NONE 202
#define SUNRISE_SUMMER_ZONE 203
#define SUNRISE_SUMMER_ZONE_NAME 204
#define SUNRISE_SUMMER_REASON 205
#define SUNRISE_SUMMER_HINT 206
