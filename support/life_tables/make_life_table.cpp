// Builds one life-table file (NAME.ACT) from the public period life table: the survivors
// column of one sex, an age and a number living a line, from age 0 to the first age at
// which no survivors remain. The file opens with a few lines naming the source; none of
// them starts with a digit, a minus or a point, so the reader passes over them.
//
//   make_life_table <table.csv> <M|F> <out.ACT>
//
// The csv has the heading "sex,age,qx,lx,ex" and one row per sex and age. The build stops
// with a message on anything unexpected: a missing column, ages that do not run 0, 1, 2...,
// or a number living that rises.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
  int age = 0;
  long living = 0;
};

int Fail(const std::string& why) {
  std::cerr << "make_life_table: " << why << "\n";
  return 1;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) out.push_back(field);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: make_life_table <table.csv> <M|F> <out.ACT>");
  const std::string sex = argv[2];
  if (sex != "M" && sex != "F") return Fail("the sex is M or F");
  std::ifstream csv(argv[1]);
  if (!csv) return Fail(std::string("cannot read ") + argv[1]);

  std::string line;
  std::getline(csv, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != "sex,age,qx,lx,ex") return Fail("unexpected heading: " + line);

  std::vector<Row> rows;
  while (std::getline(csv, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto f = Split(line);
    if (f.size() != 5) return Fail("bad row: " + line);
    if (f[0] != sex) continue;
    Row r;
    char* end = nullptr;
    r.age = static_cast<int>(std::strtol(f[1].c_str(), &end, 10));
    if (*end) return Fail("bad age: " + line);
    r.living = std::strtol(f[3].c_str(), &end, 10);
    if (*end || r.living < 0) return Fail("bad number living: " + line);
    if (r.age != static_cast<int>(rows.size())) return Fail("ages out of sequence at " + line);
    if (!rows.empty() && r.living > rows.back().living) return Fail("number living rises at " + line);
    rows.push_back(r);
    if (r.living == 0) break;  // nobody is left: later rows add nothing
  }
  if (rows.empty() || rows.back().living != 0) return Fail("the survivors never reach 0");
  if (rows.size() > 149) return Fail("too many ages for one table");

  const bool male = sex == "M";
  const int lastAge = rows.back().age;
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) return Fail(std::string("cannot write ") + argv[3]);
  const char* nl = "\r\n";
  out << "Kalvix life table: " << (male ? "MALE" : "FEMALE") << ".ACT, United States "
      << (male ? "males" : "females") << nl
      << "Source: United States Social Security Administration, Office of the Chief Actuary," << nl
      << "  period life table for calendar year 2017 (historical table of the 2020 Trustees" << nl
      << "  Report), a work of the United States government in the public domain." << nl
      << "Format: numbers living, the survivors of 100,000 born, one age a line. The source's" << nl
      << "  yearly death rates fall at ages 9 and 10, which a table of rates may not do, so" << nl
      << "  the survivors column is used. It ends at age " << lastAge
      << ", the first age at which no" << nl
      << "  survivors remain; survival beyond it is nil." << nl
      << "Age   Living" << nl;
  for (const Row& r : rows) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d %8ld", r.age, r.living);
    out << buf << nl;
  }
  out.close();
  if (!out) return Fail(std::string("cannot write ") + argv[3]);
  return 0;
}
