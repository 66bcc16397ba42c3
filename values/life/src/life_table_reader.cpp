#include "life/life_table_reader.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kvx {

namespace {

// The input error a malformed first data line stands for: "invalid numeric format".
constexpr int kInvalidNumericFormat = 106;
// No one lives this long: an age beyond it (or below 0) is a damaged table, and keeps the
// closing entry a year after the last one distinct from it.
constexpr double kOldestAge = 200.0;
// The last slot is kept for the closing entry.
constexpr int kLastReadSlot = kLifeTableSlots - 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Numbers in messages: up to six decimals, trailing zeros dropped ("10 0.000097").
std::string Plain(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s(buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// A whitespace-separated token cursor over the text; Ctrl-Z ends a DOS text file.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text.substr(0, text.find('\x1A'))) {}

  // The next line, without its CR LF or LF; none at the end.
  std::optional<std::string_view> Line() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::optional<std::string_view> Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class Number { kOk, kNotNumber, kNotFinite };

Number ParseNumber(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) return Number::kNotFinite;
  if (ec != std::errc() || ptr != last) return Number::kNotNumber;
  if (!std::isfinite(value)) return Number::kNotFinite;
  return Number::kOk;
}

// Turns the checked (age, value) pairs of a file into survival from the person's age a0.
class Builder {
 public:
  Builder(LifeTableFormat format, double a0, LifeTable& t) : format_(format), a0_(a0), t_(t) {
    t_.count = 2;
    t_.age[0] = 0.0, t_.survival[0] = 1.0;
    t_.age[1] = a0, t_.survival[1] = 1.0;
    t_.format = format;
  }

  // False with the message when the entry ends the load.
  bool Add(double age, double value, std::string& message) {
    if (entries_ > 0 && !(age > prevAge_)) {
      message = "Format error in actuarial table, age=" + Plain(age) + ": entries found out of order.";
      return false;
    }
    if (!ValueFits(age, value) || age < 0.0 || age > kOldestAge) {
      message = "Error in table format: " + Plain(age) + " " + Plain(value);
      return false;
    }
    ++entries_;
    if (age <= a0_) {  // below (or at) the person's age: only the interval's start counts
      Remember(age, value);
      return true;
    }
    if (t_.count > kLastReadSlot) {
      message = "Too many entries in actuarial table (at most " + std::to_string(kLifeTableSlots) + ").";
      return false;
    }
    const bool first = t_.count == 2;
    double s = first ? FirstSurvival(age, value) : NextSurvival(age, value);
    if (first && format_ == LifeTableFormat::kSurvivors) {
      if (s < 1e-5) {
        message = std::string(kBeyondTableMessage);
        return false;
      }
      norm_ = value / s;
    }
    if (s <= 0.0) s = 0.0;
    // Survival never rises; two equal counts of survivors must give the same chance even
    // when the division by the norm rounds the second one up by a unit in the last place.
    s = std::min(s, t_.survival[t_.count - 1]);
    t_.age[t_.count] = age;
    t_.survival[t_.count] = s;
    ++t_.count;
    Remember(age, value);
    if (s == 0.0) done_ = true;
    return true;
  }

  bool Done() const { return done_; }

  // The entry a year after the last one read; false when no entry lay above the age.
  bool Close() {
    if (t_.count == 2) return false;
    const int last = t_.count - 1;
    double s = 0.0;
    if (format_ == LifeTableFormat::kMortality) s = std::max(0.0, t_.survival[last] * (1.0 - prevValue_));
    t_.age[t_.count] = t_.age[last] + 1.0;
    t_.survival[t_.count] = s;
    ++t_.count;
    return true;
  }

 private:
  bool ValueFits(double age, double v) const {
    const bool hasPrev = entries_ > 0;
    switch (format_) {
      case LifeTableFormat::kMortality:
        return v >= 0.0 && v <= 1.0 && !(hasPrev && age > 8.0 && v < prevValue_);
      case LifeTableFormat::kSurvivors:
        return v >= 0.0 && !(hasPrev && v > prevValue_);
      case LifeTableFormat::kExpectancy:
        return v > 0.0 && !(hasPrev && (v > prevValue_ || v < prevValue_ - 1.0));
      case LifeTableFormat::kNone: break;
    }
    return false;
  }

  void Remember(double age, double value) {
    prevAge_ = age;
    prevValue_ = value;
    havePrev_ = true;
  }

  // The yearly rate of the interval that ends at an entry with this e.
  double ExpectancyRate(double e) const { return (1.0 + e - prevValue_) / prevValue_; }

  // Survival at the first entry above a0. A table that starts above the person's age has
  // no deaths to count before its first entry.
  double FirstSurvival(double age, double value) const {
    if (!havePrev_) return 1.0;
    const double span = age - a0_;
    switch (format_) {
      case LifeTableFormat::kMortality: return 1.0 - prevValue_ * span;
      case LifeTableFormat::kSurvivors: {
        if (prevValue_ <= 0.0) return 0.0;  // nobody left at the start: 0, never 0/0
        const double whole = age - prevAge_;
        if (whole < 1e-10) return 1.0;
        return std::pow(value / prevValue_, span / whole);
      }
      case LifeTableFormat::kExpectancy: return 1.0 - span * ExpectancyRate(value);
      case LifeTableFormat::kNone: break;
    }
    return 0.0;
  }

  double NextSurvival(double age, double value) const {
    const int last = t_.count - 1;
    const double span = age - t_.age[last];
    switch (format_) {
      case LifeTableFormat::kMortality: return t_.survival[last] * (1.0 - span * prevValue_);
      case LifeTableFormat::kSurvivors: return norm_ > 0.0 ? value / norm_ : 0.0;
      case LifeTableFormat::kExpectancy:
        return t_.survival[last] * (1.0 - span * ExpectancyRate(value));
      case LifeTableFormat::kNone: break;
    }
    return 0.0;
  }

  LifeTableFormat format_;
  double a0_;
  LifeTable& t_;
  int entries_ = 0;        // file entries checked so far
  double prevAge_ = 0.0;   // the file's previous entry
  double prevValue_ = 0.0;
  bool havePrev_ = false;
  double norm_ = 0.0;      // survivors: the l that stands for survival 1 at a0
  bool done_ = false;
};

LifeTableRead Fail(LifeTable& table, std::string message) {
  table = LifeTable{};
  return LifeTableRead{false, std::move(message)};
}

bool IsDataLine(std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t') continue;
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
  }
  return false;
}

}  // namespace

LifeTableFormat FormatOfFirstValue(double v) {
  if (v < 0.1) return LifeTableFormat::kMortality;
  if (v > 1000.0) return LifeTableFormat::kSurvivors;
  if (v > 40.0 && v < 100.0) return LifeTableFormat::kExpectancy;
  return LifeTableFormat::kNone;
}

LifeTableRead ReadLifeTable(std::string_view text, double currentAge, std::string_view path,
                            LifeTable& table) {
  table = LifeTable{};
  if (!std::isfinite(currentAge) || currentAge < 0.0) currentAge = 0.0;
  Tokens input(text);
  std::optional<std::string_view> line;
  while ((line = input.Line()) && !IsDataLine(*line)) {
  }
  if (!line) return Fail(table, "Error reading actuarial file \"" + std::string(path) + "\".");

  // The first data line holds the first age and the first value.
  Tokens first(*line);
  double age = 0.0, value = 0.0;
  const auto t1 = first.Next();
  const auto t2 = first.Next();
  if (!t1 || !t2 || ParseNumber(*t1, age) != Number::kOk || ParseNumber(*t2, value) != Number::kOk)
    return Fail(table, "IO Error " + std::to_string(kInvalidNumericFormat) + " reading actuarial table.");
  const LifeTableFormat format = FormatOfFirstValue(value);
  if (format == LifeTableFormat::kNone) return Fail(table, std::string(kUnknownFormatMessage));

  Builder build(format, currentAge, table);
  std::string message;
  if (!build.Add(age, value, message)) return Fail(table, message);

  // The rest of the first line, then the following lines, as one stream of pairs.
  int entry = 1;
  bool haveAge = false;
  auto take = [&](std::string_view token) -> bool {
    double v = 0.0;
    switch (ParseNumber(token, v)) {
      case Number::kNotNumber: return true;  // skipped
      case Number::kNotFinite:
        message = "Error reading entry " + std::to_string(entry + 1) + " in table.";
        return false;
      case Number::kOk: break;
    }
    if (!haveAge) {
      age = v;
      haveAge = true;
      return true;
    }
    haveAge = false;
    ++entry;
    return build.Add(age, v, message);
  };
  for (auto tok = first.Next(); tok && !build.Done(); tok = first.Next())
    if (!take(*tok)) return Fail(table, message);
  for (auto tok = input.Next(); tok && !build.Done(); tok = input.Next())
    if (!take(*tok)) return Fail(table, message);

  if (!build.Close()) return Fail(table, std::string(kBeyondTableMessage));
  return LifeTableRead{true, {}};
}

}  // namespace kvx
