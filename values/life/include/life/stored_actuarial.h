// What the actuarial record of a present value or investment screen means: the two birth
// dates, "Today", the payable-on-death amount and its limit date, stored beside the lines
// and in the screen's files; the two table names live in the settings (male table for the
// person, female for the spouse). Values from a file are taken as data, not trusted: a
// date that is not a calendar date counts as no date, an amount that is not a number as 0,
// a table name that is not a bare table name as its default.
#pragma once
#include "files/actuarial_record.h"
#include "settings/settings_record.h"
#include "life/life_contingency.h"

namespace kvx {

ActuarialValues ValuesOfRecord(const ActuarialRecord& record, const SettingsRecord& settings);

// Writes the values back: the dates and amount into the record, the names into the
// settings. An amount the record cannot hold is stored as 0.
void StoreValues(const ActuarialValues& values, ActuarialRecord& record, SettingsRecord& settings);

// Both stored names checked; true when one was replaced by its default (the caller sounds
// the short tone).
bool RepairStoredTableNames(SettingsRecord& settings);

}  // namespace kvx
