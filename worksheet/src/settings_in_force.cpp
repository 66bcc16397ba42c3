/*
 * Holds the settings and date separator shared by the whole program and derives calculation
 * conventions from them. SettingsInForce returns the live record, so changes through it show in
 * the next ConventionsInForce call; a Conventions already obtained does not follow.
 */
#include "worksheet/settings_in_force.h"

#include "fincore/frequency.h"

namespace kvx {

namespace {
SettingsRecord g_settings = DefaultSettings();
char g_separator = '/';
}  // namespace

SettingsRecord& SettingsInForce() { return g_settings; }

void ResetSettingsInForce() {
  g_settings = DefaultSettings();
  g_separator = '/';
}

ConventionSettings ConventionFields(const SettingsRecord& s) {
  ConventionSettings c;
  c.colaMonth = s.colaMonth;
  c.centuryYear = s.centuryYear;
  c.compounding = s.paymentsPerYear;
  c.interestOnInterest = s.interestOnInterest;
  c.basis = s.basis;
  c.prepaidFirstInterest = s.firstInterestPrepaid;
  c.interestInAdvance = s.interestPaid;
  c.balloonPlusRegular = s.balloonAddedOn;
  c.exactMethod = s.exactMethod;
  c.rule78 = s.ruleOf78;
  return c;
}

Conventions ConventionsInForce(int screen) {
  Conventions c = DeriveConventions(ConventionFields(g_settings), screen);
  // The separator is kept outside the settings record, so it is added after the conversion.
  c.dateSeparator = g_separator;
  return c;
}

char DateSeparator() { return g_separator; }
void SetDateSeparator(char separator) {
  // Any other character is ignored and the old separator stays.
  if (separator == '/' || separator == '-') g_separator = separator;
}

int DefaultPerYear() {
  const int code = g_settings.paymentsPerYear;
  if (code == kDailyCompounding) return 12;
  if (IsCanadianCode(code)) return 2;
  return code;
}

}  // namespace kvx
