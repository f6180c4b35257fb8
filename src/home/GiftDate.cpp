#include "home/GiftDate.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky {

using namespace std::chrono;

std::string WriteGiftDate(LocalSeconds when) {
  const auto day = floor<days>(when);
  const year_month_day ymd{day};
  const hh_mm_ss hms{when - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()),
                int(hms.seconds().count()));
  return buf;
}

namespace {

// A gift date is a moment the game has seen: one from before the game
// existed, or more than a clock slip ahead of now, comes from a damaged value
// or from reading the text in the wrong calendar. The bounds are also what
// tells the calendars apart: a Thai Buddhist year read as Gregorian lies
// centuries ahead, a Hijri one centuries back, and the lunar and solar Hijri
// years of the same number lie about forty years apart.
constexpr auto kOldest = years{30};
constexpr auto kFurthest = years{1};

bool Plausible(LocalSeconds t, LocalSeconds now) {
  return t >= now - duration_cast<seconds>(kOldest) && t <= now + duration_cast<seconds>(kFurthest);
}

// ---------------------------------------------------------------------------
// Normalising: every culture's digits become 0-9, format marks (LRM, RLM,
// ALM, isolates, zero-width joiners, BOM) go, every kind of space (NBSP,
// narrow NBSP, ideographic) becomes a plain space.

constexpr char32_t kNotUtf8 = 0xFFFD;

std::u32string Normalise(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = int32_t(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out.push_back(kNotUtf8);
      continue;
    }
    if (u_charType(c) == U_FORMAT_CHAR) continue;
    if (u_isUWhiteSpace(c)) {
      out.push_back(U' ');
      continue;
    }
    const int32_t digit = u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
    out.push_back(digit >= 0 ? char32_t(U'0' + digit) : char32_t(c));
  }
  return out;
}

// What a designator is matched on: case folded, without spaces, dots or
// other punctuation, so "P.M.", "p. m." and "pm" meet, as do "ق.ظ" and "ق.ظ.".
void AppendKey(std::u32string& key, char32_t c) {
  if (u_isUWhiteSpace(UChar32(c)) || u_ispunct(UChar32(c)) || u_charType(UChar32(c)) == U_FORMAT_CHAR) return;
  key.push_back(char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)));
}

// ---------------------------------------------------------------------------
// Every culture's morning and afternoon designators, from ICU's locale data:
// the wide and abbreviated forms of every locale, and the narrow forms that
// are longer than one letter (a lone "a", "p" or "s" is as likely to be a
// literal of some culture's time pattern). Then the day periods some
// cultures write in their place (zh-Hant "凌晨" for the small hours, "晚上"
// for the evening), each taken as the half of the day its language's rule
// puts it in; one that spans noon or midnight says nothing. A name that
// means the morning in one culture and the afternoon in another is no
// designator at all; a designator outranks a day period of the same name.

enum class Half : uint8_t { None, Am, Pm, Either, Conflict };

std::u32string KeyOf(const UChar* text, int32_t length) {
  std::u32string key;
  for (int32_t j = 0; j < length;) {
    UChar32 c;
    U16_NEXT(text, j, length, c);
    AppendKey(key, char32_t(c));
  }
  return key;
}

// The minute of the day of a rule's "HH:MM", or -1.
int MinuteOfDay(const UResourceBundle* rule, const char* key) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  const UChar* text = ures_getStringByKey(rule, key, &length, &status);
  if (U_FAILURE(status) || length != 5) return -1;
  auto digit = [&](int i) { return text[i] >= u'0' && text[i] <= u'9' ? int(text[i] - u'0') : -100000; };
  const int minute = (digit(0) * 10 + digit(1)) * 60 + digit(3) * 10 + digit(4);
  return minute < 0 ? -1 : minute;
}

Half HalfOfRule(const UResourceBundle* rule) {
  constexpr int kNoon = 12 * 60;
  if (const int at = MinuteOfDay(rule, "at"); at >= 0) return at < kNoon ? Half::Am : Half::Pm;
  const int from = MinuteOfDay(rule, "from"), before = MinuteOfDay(rule, "before");
  if (from < 0 || before <= from) return Half::None;
  if (before <= kNoon) return Half::Am;
  if (from >= kNoon) return Half::Pm;
  return Half::None;
}

class DayPeriodNames {
 public:
  static DayPeriodNames& Get() {
    static DayPeriodNames names;
    return names;
  }

  Half Find(const std::u32string& key) {
    if (const auto it = markers_.find(key); it != markers_.end()) return it->second;
    // Day periods are rarer than markers: their table is built on the first
    // word that is no marker.
    std::call_once(periodsRead_, [this] { ReadLocales(&DayPeriodNames::AddPeriods); });
    const auto it = periods_.find(key);
    return it == periods_.end() ? Half::None : it->second;
  }

 private:
  using Names = std::unordered_map<std::u32string, Half>;
  using Reader = void (DayPeriodNames::*)(const UResourceBundle* gregorian, const char* locale);

  DayPeriodNames() { ReadLocales(&DayPeriodNames::AddMarkers); }

  // Every locale's own data: what one inherits is its parent's, which is
  // read in its own turn. The C list of names: building icu::Locale objects
  // for it would cost more than reading the data.
  void ReadLocales(Reader read) {
    UErrorCode status = U_ZERO_ERROR;
    rules_ = ures_openDirect(nullptr, "dayPeriods", &status);
    ruleSets_ = ures_getByKey(rules_, "locales", nullptr, &status);
    ruleTable_ = ures_getByKey(rules_, "rules", nullptr, &status);
    ReadLocale("root", read);
    for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) ReadLocale(uloc_getAvailable(i), read);
    ures_close(ruleTable_);
    ures_close(ruleSets_);
    ures_close(rules_);
    rules_ = ruleSets_ = ruleTable_ = nullptr;
    for (Names* names : {&markers_, &periods_})
      std::erase_if(*names, [](const auto& entry) { return entry.second == Half::Conflict; });
  }

  void ReadLocale(const char* name, Reader read) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_openDirect(nullptr, name, &status);
    UResourceBundle* calendars = ures_getByKey(bundle, "calendar", nullptr, &status);
    UResourceBundle* gregorian = ures_getByKey(calendars, "gregorian", nullptr, &status);
    if (U_SUCCESS(status)) (this->*read)(gregorian, name);
    ures_close(gregorian);
    ures_close(calendars);
    ures_close(bundle);
  }

  void AddMarkers(const UResourceBundle* gregorian, const char*) {
    AddMarkers(gregorian, "AmPmMarkers", 1);
    AddMarkers(gregorian, "AmPmMarkersAbbr", 1);
    AddMarkers(gregorian, "AmPmMarkersNarrow", 2);
  }

  static void Add(Names& names, std::u32string key, Half half) {
    const auto [it, added] = names.emplace(std::move(key), half);
    if (!added && it->second != half) it->second = Half::Conflict;
  }

  void AddMarkers(const UResourceBundle* calendar, const char* key, std::size_t shortest) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* markers = ures_getByKey(calendar, key, nullptr, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < 2 && i < ures_getSize(markers); ++i) {
      int32_t length = 0;
      const UChar* text = ures_getStringByIndex(markers, i, &length, &status);
      if (U_FAILURE(status)) break;
      std::u32string key = KeyOf(text, length);
      if (key.size() >= shortest) Add(markers_, std::move(key), i == 0 ? Half::Am : Half::Pm);
    }
    ures_close(markers);
  }

  // The rules of the locale's language: "zh_Hant_TW" has those of "zh_Hant"
  // or else of "zh".
  UResourceBundle* RulesFor(const char* locale) {
    std::string name = locale;
    while (!name.empty()) {
      UErrorCode status = U_ZERO_ERROR;
      int32_t length = 0;
      const UChar* set = ures_getStringByKey(ruleSets_, name.c_str(), &length, &status);
      if (U_SUCCESS(status)) {
        std::string setName;
        for (int32_t i = 0; i < length; ++i) setName.push_back(char(set[i]));
        UResourceBundle* rules = ures_getByKey(ruleTable_, setName.c_str(), nullptr, &status);
        if (U_SUCCESS(status)) return rules;
        ures_close(rules);
        return nullptr;
      }
      const std::size_t cut = name.rfind('_');
      name.resize(cut == std::string::npos ? 0 : cut);
    }
    return nullptr;
  }

  void AddPeriods(const UResourceBundle* calendar, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* periods = ures_getByKey(calendar, "dayPeriod", nullptr, &status);
    UResourceBundle* format = ures_getByKey(periods, "format", nullptr, &status);
    UResourceBundle* rules = U_SUCCESS(status) ? RulesFor(locale) : nullptr;
    for (const char* width : {"abbreviated", "wide", "narrow"}) {
      if (!rules) break;
      UErrorCode widthStatus = U_ZERO_ERROR;
      UResourceBundle* names = ures_getByKey(format, width, nullptr, &widthStatus);
      for (int32_t i = 0; U_SUCCESS(widthStatus) && i < ures_getSize(names); ++i) {
        UErrorCode nameStatus = U_ZERO_ERROR;
        int32_t length = 0;
        const char* period = nullptr;
        const UChar* text = ures_getNextString(names, &length, &period, &nameStatus);
        if (U_FAILURE(nameStatus) || !period) break;
        UErrorCode ruleStatus = U_ZERO_ERROR;
        UResourceBundle* rule = ures_getByKey(rules, period, nullptr, &ruleStatus);
        const Half half = U_SUCCESS(ruleStatus) ? HalfOfRule(rule) : Half::None;
        ures_close(rule);
        std::u32string key = KeyOf(text, length);
        if (half != Half::None && key.size() >= 2) Add(periods_, std::move(key), half);
      }
      ures_close(names);
    }
    ures_close(rules);
    ures_close(format);
    ures_close(periods);
  }

  UResourceBundle* rules_ = nullptr;
  UResourceBundle* ruleSets_ = nullptr;
  UResourceBundle* ruleTable_ = nullptr;
  Names markers_, periods_;
  std::once_flag periodsRead_;
};

// The designator a stretch of text beside the time holds: the longest run of
// its words that names one. Only the words next to the time count (no
// culture's designator has more than three), so a long text costs little.
constexpr std::size_t kDesignatorWords = 4;

enum class Side : uint8_t { BeforeTheTime, AfterTheTime };

Half DesignatorIn(std::u32string_view segment, Side side) {
  std::vector<std::u32string_view> words;
  for (std::size_t i = 0; i < segment.size();) {
    if (segment[i] == U' ') {
      ++i;
      continue;
    }
    std::size_t end = segment.find(U' ', i);
    if (end == std::u32string_view::npos) end = segment.size();
    words.push_back(segment.substr(i, end - i));
    i = end;
  }
  if (words.empty()) return Half::None;
  if (words.size() > kDesignatorWords) {
    if (side == Side::BeforeTheTime) words.erase(words.begin(), words.end() - kDesignatorWords);
    else words.resize(kDesignatorWords);
  }
  DayPeriodNames& names = DayPeriodNames::Get();
  for (std::size_t span = words.size(); span > 0; --span) {
    Half found = Half::None;
    for (std::size_t first = 0; first + span <= words.size(); ++first) {
      std::u32string key;
      for (std::size_t w = first; w < first + span; ++w)
        for (char32_t c : words[w]) AppendKey(key, c);
      if (key.empty()) continue;
      const Half half = names.Find(key);
      if (half == Half::None) continue;
      found = found == Half::None || found == half ? half : Half::Conflict;
    }
    if (found != Half::None) return found;
  }
  return Half::None;
}

bool OnlySpaces(std::u32string_view segment) {
  return !segment.empty() && segment.find_first_not_of(U' ') == std::u32string_view::npos;
}

// ---------------------------------------------------------------------------
// Calendars. Gregorian dates are plain arithmetic; the others go through ICU.

enum class CalendarKind : uint8_t { Gregorian, Buddhist, HijriTabular, UmmAlQura, Persian };

class Calendars {
 public:
  static Calendars& ThisThread() {
    thread_local Calendars calendars;
    return calendars;
  }

  // The Gregorian day of a date in `kind`, or nothing when it has no such day.
  std::optional<local_days> Day(CalendarKind kind, int y, int m, int d) {
    if (kind == CalendarKind::Gregorian) {
      const year_month_day ymd{year{y}, month(unsigned(m)), day(unsigned(d))};
      if (m < 1 || m > 12 || d < 1 || d > 31 || !ymd.ok()) return std::nullopt;
      return local_days{ymd};
    }
    icu::Calendar* calendar = Of(kind);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    calendar->set(UCAL_ERA, 0);  // BE, AH, AP: the one era each counts from
    calendar->set(y, m - 1, d);
    const UDate at = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return local_days{days{static_cast<long long>(std::floor(at / U_MILLIS_PER_DAY))}};
  }

  // The year `when` falls in, counted in `kind`.
  std::optional<int> YearOf(CalendarKind kind, local_days when) {
    if (kind == CalendarKind::Gregorian) return int(year_month_day{when}.year());
    icu::Calendar* calendar = Of(kind);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->clear();
    calendar->setTime(double(when.time_since_epoch().count()) * U_MILLIS_PER_DAY, status);
    const int32_t y = calendar->get(UCAL_YEAR, status);
    if (U_FAILURE(status)) return std::nullopt;
    return y;
  }

 private:
  icu::Calendar* Of(CalendarKind kind) {
    auto& slot = calendars_[std::size_t(kind)];
    if (!slot) {
      static constexpr const char* kLocales[] = {"", "@calendar=buddhist", "@calendar=islamic-tbla",
                                                 "@calendar=islamic-umalqura", "@calendar=persian"};
      UErrorCode status = U_ZERO_ERROR;
      slot.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                               icu::Locale(kLocales[std::size_t(kind)]), status));
      if (U_FAILURE(status)) {
        slot.reset();
        return nullptr;
      }
      // Dates that do not exist (day 30 of a 29-day month) fail instead of rolling over.
      slot->setLenient(false);
    }
    return slot.get();
  }

  std::array<std::unique_ptr<icu::Calendar>, 5> calendars_;
};

// ---------------------------------------------------------------------------
// A culture's general date-time text: the short date (three numbers) and the
// long time (hours, minutes and usually seconds), the date first in nearly
// every culture, with separators, designators and literal words ("г.", "ч.",
// "h") anywhere between.

struct Number {
  int value = 0;
  int digits = 0;
  std::size_t begin = 0, end = 0;
};

// Every number of the text, or nothing when one is too long to be a date part.
std::optional<std::vector<Number>> Numbers(const std::u32string& text) {
  std::vector<Number> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < U'0' || text[i] > U'9') {
      ++i;
      continue;
    }
    Number n;
    n.begin = i;
    for (; i < text.size() && text[i] >= U'0' && text[i] <= U'9'; ++i) {
      if (++n.digits > 4) return std::nullopt;
      n.value = n.value * 10 + int(text[i] - U'0');
    }
    n.end = i;
    numbers.push_back(n);
  }
  return numbers;
}

// The hours a written hour can stand for, given the designator around it.
int HourReadings(int h, Half half, std::array<int, 2>& out) {
  switch (half) {
    case Half::None:
      if (h > 23) return 0;
      out[0] = h;
      return 1;
    case Half::Am:
      if (h > 12) return 0;
      out[0] = h % 12;
      return 1;
    case Half::Pm:
      if (h < 1 || h > 23) return 0;
      out[0] = h < 12 ? h + 12 : h;
      return 1;
    case Half::Either:
      // An empty designator (ar-SA in the runtime earlier releases ran on):
      // a 12-hour clock that does not say which half of the day it means.
      if (h > 23) return 0;
      if (h == 0 || h > 12) {
        out[0] = h;
        return 1;
      }
      out[0] = h % 12;
      out[1] = h % 12 + 12;
      return 2;
    case Half::Conflict:
      return 0;
  }
  return 0;
}

class Choice {
 public:
  explicit Choice(LocalSeconds now) : now_(now) {}
  // Keeps the latest reading not after now; failing any, the earliest after it.
  void Offer(LocalSeconds t) {
    if (!Plausible(t, now_)) return;
    if (t <= now_) {
      if (!past_ || t > *past_) past_ = t;
    } else if (!future_ || t < *future_) {
      future_ = t;
    }
  }
  bool any() const { return past_ || future_; }
  std::optional<LocalSeconds> best() const { return past_ ? past_ : future_; }

 private:
  LocalSeconds now_;
  std::optional<LocalSeconds> past_, future_;
};

struct DatePart {
  int year, month, day;
};

// Offers the readings of one date in one calendar. A two-digit year stands
// for its year in the century before, of, or after now, counted in `kind`.
void OfferDate(CalendarKind kind, const DatePart& date, bool twoDigitYear, seconds timeOfDay,
               std::span<const int> hours, LocalSeconds now, Choice& choice) {
  Calendars& calendars = Calendars::ThisThread();
  auto offerYear = [&](int y) {
    const auto day = calendars.Day(kind, y, date.month, date.day);
    if (!day) return;
    for (int h : hours) choice.Offer(LocalSeconds{*day} + std::chrono::hours{h} + timeOfDay);
  };
  if (!twoDigitYear) {
    offerYear(date.year);
    return;
  }
  const auto current = calendars.YearOf(kind, floor<days>(now));
  if (!current) return;
  const int century = *current - *current % 100;
  for (int c : {century - 100, century, century + 100}) offerYear(c + date.year);
}

// No culture's date and time come near this length; longer is not a date.
constexpr std::size_t kLongestText = 256;

bool HasColon(std::u32string_view text) { return text.find(U':') != std::u32string_view::npos; }

std::optional<LocalSeconds> ReadCultureText(std::string_view stored, LocalSeconds now) {
  if (stored.size() > kLongestText) return std::nullopt;
  const std::u32string text = Normalise(stored);
  const auto found = Numbers(text);
  if (!found || (found->size() != 6 && found->size() != 5)) return std::nullopt;
  const std::vector<Number>& numbers = *found;
  const std::u32string_view view(text);
  auto between = [&](std::size_t i) { return view.substr(numbers[i].end, numbers[i + 1].begin - numbers[i].end); };

  // The date comes first in all but a few cultures (vi, ee write the time
  // first); a colon only ever separates time fields.
  const std::size_t timeCount = numbers.size() - 3;
  bool timeFirst = HasColon(between(0));
  for (std::size_t i = timeCount; i + 1 < numbers.size(); ++i) timeFirst = timeFirst && !HasColon(between(i));
  const std::size_t firstDate = timeFirst ? timeCount : 0, firstTime = timeFirst ? 0 : 3;
  const Number& a = numbers[firstDate];
  const Number& b = numbers[firstDate + 1];
  const Number& c = numbers[firstDate + 2];
  const Number& hour = numbers[firstTime];
  const Number& minute = numbers[firstTime + 1];
  const Number& lastOfTime = numbers[firstTime + timeCount - 1];
  const int second = timeCount == 3 ? lastOfTime.value : 0;
  for (std::size_t i = firstTime; i < firstTime + timeCount; ++i)
    if (numbers[i].digits > 2) return std::nullopt;
  if (minute.value > 59 || second > 59) return std::nullopt;

  // The designator stands just before the hour or just after the time.
  const std::size_t beforeFrom = timeFirst ? 0 : c.end;
  const auto before = view.substr(beforeFrom, hour.begin - beforeFrom);
  const std::size_t afterTo = timeFirst ? a.begin : view.size();
  const auto after = view.substr(lastOfTime.end, afterTo - lastOfTime.end);
  Half half = DesignatorIn(before, Side::BeforeTheTime);
  const Half late = DesignatorIn(after, Side::AfterTheTime);
  if (half == Half::None) half = late;
  else if (late != Half::None && late != half) half = Half::Conflict;
  // An empty designator leaves its spaces: one more than the separator
  // between date and time, or the only thing at the text's end or start.
  const bool emptyBefore = OnlySpaces(before) && (timeFirst || before.size() >= 2);
  const bool emptyAfter = OnlySpaces(after) && (!timeFirst || after.size() >= 2);
  if (half == Half::None && (emptyBefore || emptyAfter)) half = Half::Either;

  std::array<int, 2> hours{};
  const int hourCount = HourReadings(hour.value, half, hours);
  if (hourCount == 0) return std::nullopt;
  const std::span<const int> hourReadings(hours.data(), std::size_t(hourCount));
  const seconds timeOfDay = std::chrono::minutes{minute.value} + seconds{second};

  Choice choice(now);
  auto offer = [&](CalendarKind kind, const DatePart& date, bool twoDigitYear) {
    OfferDate(kind, date, twoDigitYear, timeOfDay, hourReadings, now, choice);
  };
  const DatePart dayFirst{c.value, b.value, a.value}, monthFirst{c.value, a.value, b.value};
  const DatePart yearFirst{a.value, b.value, c.value};
  // A four-digit year may be Gregorian, Thai Buddhist, Hijri as the runtime's
  // tabular HijriCalendar counts it (ps-AF writes 1445/8/20) or solar Hijri;
  // the plausible window leaves the right one.
  static constexpr CalendarKind kFullYearCalendars[] = {CalendarKind::Gregorian, CalendarKind::Buddhist,
                                                        CalendarKind::HijriTabular, CalendarKind::Persian};
  if (a.digits >= 3 && b.digits <= 2 && c.digits <= 2) {
    for (CalendarKind kind : kFullYearCalendars) offer(kind, yearFirst, false);
  } else if (c.digits >= 3 && a.digits <= 2 && b.digits <= 2) {
    for (CalendarKind kind : kFullYearCalendars) {
      offer(kind, dayFirst, false);
      offer(kind, monthFirst, false);
    }
  } else if (a.digits <= 2 && b.digits <= 2 && c.digits <= 2) {
    // A two-digit year may come last (dd/MM/yy, M/d/yy) or first (ko's
    // yy. M. d.). The Umm al-Qura year ar-SA writes (19/08/45) and the
    // Buddhist one of th (29/2/67) come only when no Gregorian reading is
    // plausible: their two digits also read as a Gregorian year some twenty
    // years back.
    offer(CalendarKind::Gregorian, dayFirst, true);
    offer(CalendarKind::Gregorian, monthFirst, true);
    offer(CalendarKind::Gregorian, yearFirst, true);
    if (!choice.any()) {
      for (CalendarKind kind : {CalendarKind::UmmAlQura, CalendarKind::Buddhist}) {
        offer(kind, dayFirst, true);
        offer(kind, monthFirst, true);
      }
    }
  }
  return choice.best();
}

}  // namespace

std::optional<LocalSeconds> ReadGiftDate(std::string_view text, LocalSeconds now) {
  if (const auto iso = ParseLocalIso(text)) {
    if (!Plausible(*iso, now)) return std::nullopt;
    return iso;
  }
  return ReadCultureText(text, now);
}

}  // namespace sky
