// The millisecond clock, sleeping, the local date and time and the country
// name of the system's locale.
#include <time.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// One frame at 60 Hz: no single Sleep waits longer, so a clock that jumped
// or wrapped can never hang the game.
constexpr int kLongestSleep = 17;

// Holds up to 63 characters and the closing zero; HeadlessSetLocale cuts a longer name.
char gLocaleOverride[64];
// Kept apart from the text so that an empty override still counts: it then names no territory
// instead of letting the environment decide.
bool gHasLocaleOverride = false;

// Joins seconds and nanoseconds into milliseconds: 12 s and 345678901 ns give 12345. The mask
// keeps the low 31 bits, so the result is never negative and starts again at 0 after 2147483647,
// about 24.8 days.
int MonotonicMillis() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<int>(ms & 0x7FFFFFFFu);
}

void RealSleep(int ms) {
  timespec ts{};
  // The nanosecond part must stay below one second, hence the split: 1500 ms becomes 1 s and
  // 500000000 ns.
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  // A signal ends nanosleep early and leaves the remaining time in ts, so the loop waits only for
  // the rest. Another error ends the wait.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

struct Territory {
  const char* code;
  const char* name;
};

const Territory kTerritories[] = {
    {"AR", "Argentina"},      {"AT", "Austria"},        {"AU", "Australia"},     {"BE", "Belgium"},
    {"BR", "Brazil"},         {"CA", "Canada"},         {"CH", "Switzerland"},   {"CL", "Chile"},
    {"CN", "China"},          {"CZ", "Czech Republic"}, {"DE", "Germany"},       {"DK", "Denmark"},
    {"ES", "Spain"},          {"FI", "Finland"},        {"FR", "France"},        {"GB", "United Kingdom"},
    {"GR", "Greece"},         {"HK", "Hong Kong"},      {"HU", "Hungary"},       {"ID", "Indonesia"},
    {"IE", "Ireland"},        {"IL", "Israel"},         {"IN", "India"},         {"IT", "Italy"},
    {"JP", "Japan"},          {"KR", "Korea"},          {"MX", "Mexico"},        {"MY", "Malaysia"},
    {"NL", "Netherlands"},    {"NO", "Norway"},         {"NZ", "New Zealand"},   {"PH", "Philippines"},
    {"PL", "Poland"},         {"PT", "Portugal"},       {"RO", "Romania"},       {"RU", "Russia"},
    {"SE", "Sweden"},         {"SG", "Singapore"},      {"TH", "Thailand"},      {"TR", "Turkey"},
    {"TW", "Taiwan"},         {"UA", "Ukraine"},        {"US", "United States"}, {"VN", "Vietnam"},
    {"ZA", "South Africa"},
};

// The override wins, then the first variable that is set and not empty, in the order POSIX gives
// them. The pointer belongs to the override buffer or the environment, so callers must not free
// it.
const char* CurrentLocale() {
  if (gHasLocaleOverride) return gLocaleOverride;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "";
}

// "Japan" for a Japanese locale, else the territory's name or code; false
// when the locale names no territory.
bool CountryOfLocale(const char* locale, char* name, size_t size) {
  // Tested before the territory, so a bare "ja" is enough. On an empty string the first test fails
  // and locale[1] is not read.
  if ((locale[0] == 'j' || locale[0] == 'J') && (locale[1] == 'a' || locale[1] == 'A')) {
    std::snprintf(name, size, "%s", "Japan");
    return true;
  }
  const char* us = std::strchr(locale, '_');
  if (!us) return false;
  char code[8] = {0};
  int n = 0;
  // Copies up to the encoding or modifier: "de_at.UTF-8" gives "AT". The limit of 7 leaves the
  // last byte of code as the closing zero.
  for (const char* p = us + 1; *p && *p != '.' && *p != '@' && n < 7; ++p) {
    code[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
  if (n == 0) return false;
  for (const Territory& t : kTerritories) {
    if (std::strcmp(t.code, code) == 0) {
      std::snprintf(name, size, "%s", t.name);
      return true;
    }
  }
  // A territory outside the table is shown by its code: "ar_EG" gives "EG".
  std::snprintf(name, size, "%s", code);
  return true;
}

}  // namespace

int HostMillis() {
  if (HostIsHeadless()) return HeadlessHostMillis();
  return MonotonicMillis();
}

void HostSleep(int ms) {
  if (HostIsHeadless()) {
    HeadlessHostSleep(ms);
  } else {
    RealSleep(ms);
  }
}

int GetMillisecondCount() { return HostMillis(); }

void Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  // Sleep(100) therefore asks for 17 ms, and a caller that needs a longer wait must loop on the
  // clock.
  if (milliseconds > kLongestSleep) milliseconds = kLongestSleep;
  HostSleep(milliseconds);
}

int GetLocalDateTime(LocalDateTime* out) {
  if (!out) return -1;
  time_t now = time(nullptr);
  tm parts{};
  if (localtime_r(&now, &parts) == nullptr) {
    *out = LocalDateTime{0, 0, 0, 0, 0, 0};
    return -1;
  }
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  out->year = parts.tm_year + 1900;
  out->month = parts.tm_mon + 1;
  out->day = parts.tm_mday;
  out->hour = parts.tm_hour;
  out->minute = parts.tm_min;
  out->second = parts.tm_sec;
  return 0;
}

void HeadlessSetLocale(const char* locale) {
  if (!locale) {
    gHasLocaleOverride = false;
    gLocaleOverride[0] = '\0';
    return;
  }
  std::snprintf(gLocaleOverride, sizeof gLocaleOverride, "%s", locale);
  gHasLocaleOverride = true;
}

// Returns 0 with the name, cut to fit size, or -1 with an empty string when the locale names no
// territory.
int GetCountryName(char* out, int size) {
  if (!out || size <= 0) return -1;
  char name[64];
  if (!CountryOfLocale(CurrentLocale(), name, sizeof name)) {
    out[0] = '\0';
    return -1;
  }
  std::snprintf(out, static_cast<size_t>(size), "%s", name);
  return 0;
}
