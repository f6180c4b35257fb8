// The gift date as earlier releases stored it: any culture's general
// date-time text, read back at the moment the home screen opens.

#include <gtest/gtest.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "home/GiftDate.h"

namespace sky {
namespace {

using namespace std::chrono;

LocalSeconds At(const std::string& iso) {
  const auto t = ParseLocalIso(iso);
  if (!t) ADD_FAILURE() << "bad moment in the test: " << iso;
  return t.value_or(LocalSeconds{});
}

// What the home screen gets from a stored text, written as we store it.
std::string Read(const std::string& text, const std::string& now) {
  const auto read = ReadGiftDate(text, At(now));
  return read ? WriteGiftDate(*read) : "unreadable";
}

struct CultureText {
  std::string culture, iso, text;
};

// The texts earlier releases wrote under twenty cultures, six moments each.
std::vector<CultureText> Corpus() {
  std::ifstream in(std::string(SKYSWING_SHARED_DIR) + "/dates/general-date-texts.tsv");
  std::vector<CultureText> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    if (fields.size() < 13) {
      ADD_FAILURE() << "short corpus line: " << line;
      continue;
    }
    rows.push_back({fields[0], fields[11], fields[12]});
  }
  return rows;
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

#define SKY_REQUIRE_CORPUS(rows)                                                  \
  do {                                                                            \
    if (rows.empty()) {                                                           \
      if (InCi()) FAIL() << "the date corpus is missing under " SKYSWING_SHARED_DIR; \
      GTEST_SKIP() << "no date corpus under " SKYSWING_SHARED_DIR;                \
    }                                                                             \
  } while (0)

TEST(GiftDate, WritesLocalTimeAsAsciiIsoThatReadsBack) {
  EXPECT_EQ(WriteGiftDate(At("2025-01-05T09:07:03")), "2025-01-05T09:07:03");
  EXPECT_EQ(WriteGiftDate(local_days{2024y / February / 29} + 23h + 59min + 59s), "2024-02-29T23:59:59");
  for (const char* iso : {"2024-02-29T00:00:00", "2021-12-31T23:59:59", "2025-01-05T09:07:03"}) {
    const LocalSeconds t = At(iso);
    // Read back at once, the next day and most of a year later: no ambiguity ever.
    for (auto later : {0s, duration_cast<seconds>(days{1}), duration_cast<seconds>(days{300})})
      EXPECT_EQ(ReadGiftDate(WriteGiftDate(t), t + later), t) << iso;
  }
}

TEST(GiftDate, ReadsEveryCorpusTextAtSeveralMoments) {
  const std::vector<CultureText> rows = Corpus();
  SKY_REQUIRE_CORPUS(rows);
  EXPECT_EQ(rows.size(), 120u);
  // From the moment itself to a season later: the moments whose day and
  // month could swap (5 January, 4 July) swap into the future or into an
  // earlier day, so the latest reading not after now is the written one.
  const seconds laters[] = {0s, 1h, 18h + 1s, duration_cast<seconds>(days{90})};
  for (const CultureText& row : rows) {
    for (seconds later : laters) {
      const LocalSeconds now = At(row.iso) + later;
      EXPECT_EQ(Read(row.text, WriteGiftDate(now)), row.iso)
          << row.culture << " \"" << row.text << "\" read at " << WriteGiftDate(now);
    }
  }
}

struct Case {
  const char* what;
  const char* text;
  const char* now;
  const char* expected;
};

// Forms of cultures and runtimes beyond the corpus: other calendars, other
// digits, marks and spaces, designators in other scripts and places.
TEST(GiftDate, ReadsOtherCulturesForms) {
  const Case cases[] = {
      {"th-TH, Thai Buddhist year", "29/2/2567 0:00:00", "2024-03-01T00:00:00", "2024-02-29T00:00:00"},
      {"ps-AF, tabular Hijri year", "1445/8/20 0:00:00", "2024-03-01T00:00:00", "2024-02-29T00:00:00"},
      {"ar-SA, Umm al-Qura two-digit year", "19/08/45 06:45:30 ", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"solar Hijri in Persian digits", "۱۴۰۲/۱۲/۱۰ ۱۸:۴۵:۳۰", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"fa-IR designator", "1402/12/10 06:45:30 ب.ظ", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"Arabic-Indic digits and right-to-left marks", "٢٩\u200f/٠٢\u200f/٢٠٢٤ ١٢:٠٠:٠٠ ص", "2024-03-01T00:00:00",
       "2024-02-29T00:00:00"},
      {"our own form in Arabic-Indic digits", "٢٠٢٤-٠٢-٢٩T١٨:٤٥:٣٠", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"Devanagari digits", "२९-०२-२०२४ १८:४५:३०", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"fullwidth digits", "２０２４/２/２９ １８:４５:３０", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"ICU's en-US: a comma, a narrow no-break space", "2/29/2024, 6:45:30\u202fPM", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
      {"byte-order mark, trailing no-break space", "\ufeff2/29/2024 6:45:30 PM\u00a0", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
      {"en lower case with dots", "2/29/2024 6:45:30 p.m.", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"es, a designator of two words", "29/02/2024 6:45:30 p.\u00a0m.", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
      {"de", "29.02.2024 06:45:30 nachm.", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"el", "29/2/2024 6:45:30 μμ", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"ru, the runtime's own designators", "29.02.2024 6:45:30 ПП", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"tr", "29.02.2024 06:45:30 ÖS", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"hi", "29-02-2024 06:45:30 अपराह्न", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"sq, a designator after a dot", "29.2.2024 6:45:30.MD", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"zh-TW, designator before the time", "2024/2/29 下午 06:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"ja, designator before the time", "2024/02/29 午後 6:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"ko, half past midnight", "2024-02-29 오전 12:30:15", "2024-03-01T00:00:00", "2024-02-29T00:30:15"},
      {"ar-EG, noon", "29/02/2024 12:00:00 م", "2024-03-01T00:00:00", "2024-02-29T12:00:00"},
      {"bg, year and hour words", "29.02.2024 г. 18:45:30 ч.", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"hu, dotted year first", "2024. 02. 29. 18:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"et-EE, H:mm.ss", "29.02.2024 0:00.00", "2024-03-01T00:00:00", "2024-02-29T00:00:00"},
      {"fr-CA under ICU, words in the time", "2024-02-29 18 h 45 min 30 s", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
      {"fr-BE, two-digit year", "29/02/24 00:00:00", "2024-03-01T00:00:00", "2024-02-29T00:00:00"},
      {"two-digit year first", "24/02/29 0:00:00", "2024-03-01T00:00:00", "2024-02-29T00:00:00"},
      {"two-digit year of the last century", "31/12/99 23:59:59", "2024-03-01T00:00:00", "1999-12-31T23:59:59"},
      {"a time without seconds", "29/02/2024 18:45", "2024-03-01T00:00:00", "2024-02-29T18:45:00"},
      {"vi under ICU, the time first", "18:45:30 29/02/2024", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"ee under ICU, designator and word before a time first", "ɣetrɔ ga 6:45:30 2/29/24", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
      {"ko under ICU, two-digit year first", "24. 2. 29. 오후 6:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"th under ICU, two-digit Buddhist year", "29/2/67 18:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"zh-Hant under ICU, the small hours", "2020/10/13 凌晨12:30:15", "2020-10-14T00:00:00", "2020-10-13T00:30:15"},
      {"zh-Hant under ICU, the evening", "2020/10/13 晚上7:30:15", "2020-10-14T00:00:00", "2020-10-13T19:30:15"},
      {"words around the date", "Last gift: 29/02/2024 6:45:30 PM (local time)", "2024-03-01T00:00:00",
       "2024-02-29T18:45:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text, c.now), c.expected) << c.what << ": \"" << c.text << "\"";
}

// Day and month order, and the half of the day when no designator says it:
// the latest reading not after now; when every reading lies after now, the
// earliest of them.
TEST(GiftDate, AmbiguousTextsTakeTheLatestReadingNotAfterNow) {
  const Case cases[] = {
      {"4 July or 7 April, both past", "04/07/2023 12:00:00", "2023-07-05T00:00:00", "2023-07-04T12:00:00"},
      {"4 July still ahead", "04/07/2023 12:00:00", "2023-05-01T00:00:00", "2023-04-07T12:00:00"},
      {"5 January, 1 May ahead", "05/01/2025 09:07:03", "2025-01-06T00:00:00", "2025-01-05T09:07:03"},
      {"5 January or 1 May, both past", "05/01/2025 09:07:03", "2025-06-01T00:00:00", "2025-05-01T09:07:03"},
      {"month first, the same", "1/5/2025 9:07:03 AM", "2025-03-01T00:00:00", "2025-01-05T09:07:03"},
      {"both ahead (the clock went back)", "05/01/2025 09:07:03", "2025-01-05T08:00:00", "2025-01-05T09:07:03"},
      {"a day above 12 settles it for good", "13/10/2020 00:30:15", "2026-01-01T00:00:00", "2020-10-13T00:30:15"},
      {"ar-SA midnight or noon, noon ahead", "19/08/45 12:00:00 ", "2024-02-29T06:00:00", "2024-02-29T00:00:00"},
      {"ar-SA midnight or noon, both past", "19/08/45 12:00:00 ", "2024-03-01T00:00:00", "2024-02-29T12:00:00"},
      {"an empty designator after the time", "29/02/2024 06:45:30 ", "2024-02-29T12:00:00", "2024-02-29T06:45:30"},
      {"an empty designator before the time", "2024-02-29  06:45:30", "2024-03-01T00:00:00", "2024-02-29T18:45:30"},
      {"no designator, no trailing space: a 24-hour clock", "29/02/2024 06:45:30", "2024-03-01T00:00:00",
       "2024-02-29T06:45:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text, c.now), c.expected) << c.what << ": \"" << c.text << "\"";
}

TEST(GiftDate, UnreadableTexts) {
  const char* now = "2024-03-01T00:00:00";
  const std::pair<const char*, const char*> cases[] = {
      {"empty", ""},
      {"only spaces", "   "},
      {"no numbers", "LastGiftDate"},
      {"a date without a time", "29/02/2024"},
      {"seven numbers", "29/02/2024 18:45:30 7"},
      {"no 29 February that year", "29/02/2023 00:00:00"},
      {"no 31 April and no month 31", "31/04/2024 10:00:00"},
      {"hour 24", "29/02/2024 24:00:00"},
      {"minute 60", "29/02/2024 18:60:00"},
      {"our form, no such day", "2023-02-29T00:00:00"},
      {"our form, year 9999", "9999-12-31T23:59:59"},
      {"our form, year 0", "0000-01-01T00:00:00"},
      {"our form, two years ahead", "2026-03-01T00:00:00"},
      {"our form, long before the game", "1990-03-01T00:00:00"},
      {"a year far ahead", "12/12/2999 10:00:00"},
      {"a year far back", "01/01/1900 00:00:00"},
      {"an afternoon hour with the morning designator", "2/29/2024 13:07:03 AM"},
      {"both designators", "2/29/2024 9:07:03 AM PM"},
      {"a five-digit number", "29/02/20240 18:45:30"},
      {"a number past any integer", "99999999999999999999/02/2024 18:45:30"},
      {"the year in the middle", "29/2024/02 18:45:30"},
      {"two years", "2024/02/2024 18:45:30"},
      {"a three-digit hour", "29/02/2024 018:45:30"},
      {"not UTF-8", "\xff\xfe\xfd"},
      {"day 30 of a 29-day Hijri month", "1445/8/30 0:00:00"},
  };
  for (const auto& [what, text] : cases) EXPECT_EQ(Read(text, now), "unreadable") << what << ": \"" << text << "\"";
  // A date buried in a text no culture writes: refused before any work.
  EXPECT_EQ(Read(std::string(300, 'x') + " 29/02/2024 18:45:30", now), "unreadable");
}

// Every culture ICU knows, as ICU itself writes the short date and the time
// with seconds: its own calendars (Buddhist in th, Persian in fa, Umm al-Qura
// in ar-SA), its digits (Arabic-Indic, Devanagari, Bengali...), its
// designators and day periods, marks and literal words, the date first or last.
TEST(GiftDate, ReadsWhatIcuWritesForEveryLocale) {
  const LocalSeconds moments[] = {At("2024-02-29T18:45:30"), At("2025-01-05T09:07:03"), At("2020-10-13T00:30:15")};
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  int read = 0;
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locales[i]));
    ASSERT_NE(format, nullptr) << locales[i].getName();
    format->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
    icu::UnicodeString pattern;
    static_cast<icu::SimpleDateFormat&>(*format).toPattern(pattern);
    std::string patternText;
    pattern.toUTF8String(patternText);
    // Not ours to read: months as Roman numerals (haw).
    if (std::string_view(locales[i].getLanguage()) == "haw") continue;
    const std::string calendar = format->getCalendar()->getType();
    for (const LocalSeconds moment : moments) {
      icu::UnicodeString written;
      format->format(double(duration_cast<milliseconds>(moment.time_since_epoch()).count()), written);
      std::string text;
      written.toUTF8String(text);
      const auto got = ReadGiftDate(text, moment + 1h);
      ASSERT_TRUE(got) << locales[i].getName() << " \"" << text << "\" (" << patternText << ")";
      if (calendar == "islamic-umalqura") {
        // A four-digit lunar Hijri year is counted as the runtime earlier
        // releases ran on counts it (tabular), up to two days from Umm al-Qura.
        EXPECT_LE(abs(*got - moment), hours{48}) << locales[i].getName() << " \"" << text << "\"";
      } else {
        EXPECT_EQ(*got, moment) << locales[i].getName() << " \"" << text << "\" (" << patternText << ") read "
                                << WriteGiftDate(*got);
      }
    }
    ++read;
  }
  EXPECT_GT(read, 700);
}

// The command reads a whole corpus in one run, keeping the spaces a text
// ends with (the ar-SA designator is empty).
TEST(GiftDate, DatesToolReadsACorpusFromStandardInput) {
  std::vector<CultureText> rows = Corpus();
  SKY_REQUIRE_CORPUS(rows);
  // Without its last space this would read as 06:45:30.
  rows.push_back({"ar-SA", "2024-02-29T18:45:30", "19/08/45 06:45:30 "});
  rows.push_back({"damaged", "unreadable", "31/31/2024 00:00:00"});
  const ::sky::test::TempFolder folder("gift-dates");
  const auto input = folder.path() / "dates.txt";
  {
    std::ofstream out(input, std::ios::binary);
    for (const CultureText& row : rows) out << row.text << '\n';
  }
  const std::string command = std::string(SKYSWING_DATES_TOOL) + " --now 2025-03-01T00:00:00 < " + input.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0);
  std::istringstream lines(output);
  std::string line;
  std::size_t i = 0;
  for (; std::getline(lines, line); ++i) {
    ASSERT_LT(i, rows.size()) << "extra line " << line;
    const std::string& expected = rows[i].iso;
    EXPECT_EQ(line, expected) << rows[i].culture << " \"" << rows[i].text << "\"";
  }
  EXPECT_EQ(i, rows.size());
}

}  // namespace
}  // namespace sky
