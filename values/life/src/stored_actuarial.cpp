/*
 * Converts the actuarial dialog's values to and from their stored form, which is split between two
 * records: dates and the payment amount sit at fixed byte offsets in the actuarial record, while
 * the two table names live in the settings. Reading replaces unusable dates, amounts and names
 * with empty, zero or built-in ones. Storing overwrites the record's fields but keeps an old table
 * name when the new one is unacceptable.
 */
#include "life/stored_actuarial.h"

#include <cmath>

#include "fincore/dates.h"
#include "files/real48.h"
#include "life/table_name.h"

namespace kvx {

namespace {

// Dates take three bytes and the amount six, so the fields fill bytes 0 to 17 without gaps.
constexpr int kPersonBirthAt = 0, kSpouseBirthAt = 3, kTodayAt = 6, kPodAmountAt = 9, kPodLimitAt = 15;

CalDate DateAt(const ActuarialRecord& r, int at) {
  const auto i = static_cast<size_t>(at);
  CalDate d{r.bytes[i], r.bytes[i + 1], r.bytes[i + 2]};
  // Tested first, so that the open marker skips the calendar checks below; bytes 31, 2, 60 fail
  // those and become the empty date.
  if (IsOpenDate(d)) return kOpenDate;
  if (!ValidMonth(d) || d.day < 1 || d.day > DaysInMonth(d)) return kEmptyDate;
  return d;
}

void PutDate(ActuarialRecord& r, int at, const CalDate& d) {
  const auto i = static_cast<size_t>(at);
  r.bytes[i] = d.day, r.bytes[i + 1] = d.month, r.bytes[i + 2] = d.year;
}

}  // namespace

ActuarialValues ValuesOfRecord(const ActuarialRecord& record, const SettingsRecord& settings) {
  ActuarialValues v;
  v.personBirth = DateAt(record, kPersonBirthAt);
  v.spouseBirth = DateAt(record, kSpouseBirthAt);
  v.today = DateAt(record, kTodayAt);
  const double amount = DecodeReal48(record.bytes.data() + kPodAmountAt);
  v.podAmount = std::isfinite(amount) ? amount : 0.0;
  v.podLimit = DateAt(record, kPodLimitAt);
  // Repairs are made on copies, leaving the caller's settings as they were.
  NameString person = settings.maleLifeTable, spouse = settings.femaleLifeTable;
  RepairTableName(person, kPersonTableDefault);
  RepairTableName(spouse, kSpouseTableDefault);
  v.personTable = person.Str();
  v.spouseTable = spouse.Str();
  return v;
}

void StoreValues(const ActuarialValues& v, ActuarialRecord& record, SettingsRecord& settings) {
  PutDate(record, kPersonBirthAt, v.personBirth);
  PutDate(record, kSpouseBirthAt, v.spouseBirth);
  PutDate(record, kTodayAt, v.today);
  Real48 amount{};
  if (!EncodeReal48(v.podAmount, amount)) EncodeReal48(0.0, amount);
  for (size_t i = 0; i < amount.size(); ++i) record.bytes[kPodAmountAt + i] = amount[i];
  PutDate(record, kPodLimitAt, v.podLimit);
  if (IsLifeTableName(v.personTable)) settings.maleLifeTable.Set(v.personTable);
  if (IsLifeTableName(v.spouseTable)) settings.femaleLifeTable.Set(v.spouseTable);
}

bool RepairStoredTableNames(SettingsRecord& settings) {
  // Two separate calls, because joining them with || would skip the second repair whenever the
  // first one changed something.
  const bool a = RepairTableName(settings.maleLifeTable, kPersonTableDefault);
  const bool b = RepairTableName(settings.femaleLifeTable, kSpouseTableDefault);
  return a || b;
}

}  // namespace kvx
