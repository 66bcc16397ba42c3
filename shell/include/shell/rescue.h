// Worksheets kept when the program is made to stop with unsaved work: told to end (SIGTERM),
// its terminal gone (SIGHUP, the terminal closed), or an internal fault on the fatal-error
// screen. Each screen with unsaved changes is written, by the ordinary data-screen writer,
// to RESCUE.<screen code> beside SETTINGS.%, the way editors keep a copy when their
// terminal goes away. The next start says which screens were kept and asks about each;
// loaded or declined, the file is removed.
#pragma once
#include <string>
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

// Where the rescue files go (the settings directory, ending in '/', or empty).
void SetRescueDirectory(std::string_view dir);

// "RESCUE.AMZ".
std::string RescueFileName(ScreenKind screen);

// Writes every unsaved screen. Shows nothing and asks nothing: the terminal is gone.
void RescueUnsavedScreens();

// At start: offers each rescue file found. A loaded one counts as unsaved work.
void OfferRescuedScreens();

}  // namespace kvx
