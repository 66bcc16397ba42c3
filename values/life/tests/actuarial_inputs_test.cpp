/*
 * Checks the rules for table names, life code letters and the dialog's inputs without a console.
 * The input tests share a fixture whose check may rewrite the dates it is given, so they look at
 * the values afterwards as well as at the result. Changes carry over from one step to the next
 * within a test unless the fixture's values are set afresh.
 */
#include <gtest/gtest.h>

#include "life/actuarial_validation.h"
#include "life/life_code.h"
#include "life/table_name.h"

namespace kvx {
namespace {

TEST(TableName, OnlyBareNamesOfTheOldFileNameSet) {
  struct Case { const char* name; bool ok; };
  // The length limit is met from both sides: "A1#$&!-@" has exactly eight characters and passes,
  // "NINECHARS" has nine and fails. '{' comes directly after 'z', the last character allowed.
  const Case cases[] = {
      {"MALE", true},     {"female", true},    {"A1#$&!-@", true}, {"^_`z", true},
      {"", false},        {"NINECHARS", false}, {"..", false},     {"../MALE", false},
      {"A/B", false},     {"A\\B", false},     {"C:MALE", false},  {"MALE.ACT", false},
      {"MY TABLE", false}, {"A\x01", false},    {"{}", false},      {"A*", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLifeTableName(c.name), c.ok) << c.name;
}

TEST(TableName, StoredNamesAreRepairedToTheirDefault) {
  NameString name{};
  name.Set("../X");
  EXPECT_TRUE(RepairTableName(name, kPersonTableDefault));
  EXPECT_EQ(name.View(), "MALE");
  name.Set("WOMEN");
  // False means nothing was changed: a well-formed name stays even though it is not the default.
  EXPECT_FALSE(RepairTableName(name, kSpouseTableDefault));
  EXPECT_EQ(name.View(), "WOMEN");
  name.length = 200;  // a damaged length byte
  EXPECT_TRUE(RepairTableName(name, kSpouseTableDefault));
  EXPECT_EQ(name.View(), "FEMALE");

  // The match ignores case, but the answer comes in the built-in spelling; a table outside the
  // pair has no partner.
  EXPECT_EQ(PartnerTableName("male"), "FEMALE");
  EXPECT_EQ(PartnerTableName("FEMALE"), "MALE");
  EXPECT_EQ(PartnerTableName("OTHER"), "");
}

TEST(LifeCodes, LettersInCodeOrder) {
  for (int i = 0; i < kLifeCodeCount; ++i) {
    const char letter = kLifeCodeLetters[i];
    EXPECT_EQ(LifeCodeLetter(static_cast<uint8_t>(i)), letter);
    // Setting bit 0x20 makes a capital lower case, 'L' (0x4C) becoming 'l' (0x6C), so this shows
    // that small letters are accepted too.
    EXPECT_EQ(LifeCodeFromLetter(static_cast<char>(letter | 0x20)), static_cast<LifeCode>(i));
  }
  EXPECT_EQ(LifeCodeLetter(7), 'N');
  EXPECT_FALSE(LifeCodeFromLetter('X'));
  EXPECT_FALSE(NeedsSpouse(LifeCode::kDead));
  EXPECT_TRUE(NeedsSpouse(LifeCode::kEither));
}

// Today is 5 January 2026 for these checks; "Today" in the dialog is 1 February 2026.
class ActuarialCheckTest : public ::testing::Test {
 protected:
  ActuarialCheckTest() { Fresh(); }
  // Resets only the values; the needs keep whatever the test last set.
  void Fresh() {
    in = ActuarialValues{};
    in.personBirth = MakeDate(1960, 5, 1);
    in.spouseBirth = MakeDate(1962, 7, 1);
    in.today = MakeDate(2026, 2, 1);
  }
  // The check works on the fixture's own values, so a date it moves by a century is still moved
  // when the next check runs.
  ActuarialCheck Check() { return CheckActuarialInputs(in, needs, MakeDate(2026, 1, 5)); }
  ActuarialValues in;
  ActuarialNeeds needs;
};

TEST_F(ActuarialCheckTest, MissingDatesNameTheirField) {
  // The pointer to member lets one loop blank a different date in each case.
  struct Case { CalDate ActuarialValues::*date; bool spouse; ActuarialField field; const char* message; };
  const Case cases[] = {
      {&ActuarialValues::personBirth, false, ActuarialField::kPersonBirth, "Please specify date of birth."},
      {&ActuarialValues::spouseBirth, true, ActuarialField::kSpouseBirth, "Please specify spouse's date of birth."},
      {&ActuarialValues::today, false, ActuarialField::kToday, "Please specify today's date."},
  };
  for (const Case& c : cases) {
    Fresh();
    in.*c.date = kEmptyDate;
    needs.spouse = c.spouse;
    const ActuarialCheck r = Check();
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.message, c.message);
  }
  // Without a spouse code the spouse's date may stay empty.
  Fresh();
  in.spouseBirth = kEmptyDate;
  needs.spouse = false;
  EXPECT_TRUE(Check().ok);
}

TEST_F(ActuarialCheckTest, BirthDatesInTheFuture) {
  // Typed as 1/1/30, a birth date reads as 2030: a slip for 1930, moved back a century.
  in.personBirth = MakeDate(2030, 1, 1);
  // The year 2100 has no 29 February but 2000 does, so going back a century keeps day and month
  // and lands on a real date.
  in.spouseBirth = MakeDate(2100, 2, 29);
  needs.spouse = true;
  ASSERT_TRUE(Check().ok);
  EXPECT_EQ(in.personBirth, MakeDate(1930, 1, 1));
  EXPECT_EQ(in.spouseBirth, MakeDate(2000, 2, 29));
  // A 20th-century date after Today cannot be mended.
  in.today = MakeDate(1990, 1, 1);
  // Moving this back would give 1895, so the check refuses it instead of shifting it.
  in.personBirth = MakeDate(1995, 1, 1);
  const ActuarialCheck r = Check();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "DOB should not be in the future.");
  // Born on Today is not the future.
  in.personBirth = in.today;
  // The spouse's date is still 29 February 2000, later than the 1990 Today, so the spouse is left
  // out and only the person's date counts.
  needs.spouse = false;
  EXPECT_TRUE(Check().ok);
}

TEST_F(ActuarialCheckTest, PodSoughtAndItsLimit) {
  needs.podSought = true;
  // The amount can be sought only when everything else is fixed, so this flag alone decides
  // between the message and success.
  needs.allFixed = false;
  EXPECT_EQ(Check().message, "To compute an amount POD, total value and all amounts must be fixed.");
  needs.allFixed = true;
  // Earlier than the system date of 5 January 2026, so the limit moves forward a century, the
  // opposite way to a birth date.
  in.podLimit = MakeDate(1960, 1, 1);  // typed as 1/1/60: meant 2060
  ASSERT_TRUE(Check().ok);
  EXPECT_EQ(in.podLimit, MakeDate(2060, 1, 1));
  // This is before the dialog's Today of 1 February 2026 yet stays as it is, which shows that the
  // limit is measured against the system date.
  in.podLimit = MakeDate(2026, 1, 5);  // not earlier than the system date: kept
  ASSERT_TRUE(Check().ok);
  EXPECT_EQ(in.podLimit, MakeDate(2026, 1, 5));
}

}  // namespace
}  // namespace kvx
