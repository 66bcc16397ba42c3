// The settings record in force for the run, and what the worksheet derives from it: the
// conventions of a calculation and the date separator the user last typed. The shell loads
// the record into it at start-up and after every settings dialog; cells, computations and
// the settings line read it from here.
#pragma once
#include "fincore/conventions.h"
#include "settings/settings_record.h"

namespace kvx {

SettingsRecord& SettingsInForce();
// Back to the built-in settings (tests; the start of a run).
void ResetSettingsInForce();

// The computational fields of a record, as the financial core takes them.
ConventionSettings ConventionFields(const SettingsRecord& settings);
// The conventions in force for a calculation on `screen` (0 none), with the run's date
// separator.
Conventions ConventionsInForce(int screen = 0);

// The separator last typed in a date cell ("/" at start); dates are shown with it.
char DateSeparator();
void SetDateSeparator(char separator);

// The payments per year a new line gets: the settings' default, except that the daily
// code gives 12 and a Canadian code gives 2.
int DefaultPerYear();

}  // namespace kvx
