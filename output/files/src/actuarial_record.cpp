/*
 * Holds the PVL and INV actuarial records in one function-local static, so edits made through the
 * reference from ActuarialInputs last until ResetActuarialInputs overwrites them in place with
 * empty ones.
 */
#include "files/actuarial_record.h"

#include "fincore/caldate.h"

namespace kvx {

namespace {

void PutDate(ActuarialRecord& r, int at, const CalDate& d) {
  r.bytes[static_cast<size_t>(at)] = d.day;
  r.bytes[static_cast<size_t>(at + 1)] = d.month;
  r.bytes[static_cast<size_t>(at + 2)] = d.year;
}

struct Records {
  ActuarialRecord pvl = EmptyActuarialRecord();
  ActuarialRecord inv = EmptyActuarialRecord();
  ActuarialRecord scratch = EmptyActuarialRecord();
};

Records& TheRecords() {
  static Records records;
  return records;
}

}  // namespace

ActuarialRecord EmptyActuarialRecord() {
  ActuarialRecord r;
  for (int at : {0, 3, 6, 15}) PutDate(r, at, kEmptyDate);
  return r;
}

bool CarriesActuarialRecord(ScreenKind screen) { return screen == kPVL || screen == kINV; }

ActuarialRecord& ActuarialInputs(ScreenKind screen) {
  Records& r = TheRecords();
  if (screen == kPVL) return r.pvl;
  if (screen == kINV) return r.inv;
  // Other screens share this one, so a caller gets a writable record without disturbing PVL or
  // INV.
  return r.scratch;
}

void ResetActuarialInputs() { TheRecords() = Records{}; }

}  // namespace kvx
