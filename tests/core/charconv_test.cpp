// The strtod reading used where the standard library has no floating-point from_chars must stop
// and fail exactly where std::from_chars does: console numbers and note lengths rely on it.
#include "platform/core/charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(FromCharsByStrtod, ReadsAndStopsLikeTheStandard) {
  const char* cases[] = {"1.5",  "-2",   "0",      "-0.25", "1e5",  "2.5E-3", ".5",   "5.",
                         "1.5x", "7 8",  "1e",     "1e+",   "+1",   " 1",     "\t1",  "",
                         "-",    "abc",  "0x10",   "-0x1p3", "inf",  "-INF",   "nan",  "infinity",
                         "1e999", "-1e999", "00012", "1..2", "e5",   "1,5",    "3.14159265358979"};
  for (const std::string text : cases) {
    SCOPED_TRACE("\"" + text + "\"");
    double want = -7, got = -7;
    const char* first = text.data();
    const char* last = first + text.size();
    const std::from_chars_result w = std::from_chars(first, last, want);
    const std::from_chars_result g = engine::FromCharsByStrtod(first, last, got);
    EXPECT_EQ(w.ec, g.ec);
    if (w.ec == std::errc::invalid_argument) continue;  // where it stops is then unspecified
    EXPECT_EQ(w.ptr - first, g.ptr - first);
    if (w.ec != std::errc()) continue;
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(want, got);
      EXPECT_EQ(std::signbit(want), std::signbit(got));
    }
  }
}

TEST(FromCharsByStrtod, FloatsRoundOnceToTheNearestFloat) {
  // Just above the midpoint between 1 and the next float: as a float it rounds up; read as a
  // double first (which rounds it onto the midpoint) and then to a float, it would become 1.
  const std::string text = "1.00000005960464477539062500000001";
  float want = 0, got = 0;
  std::from_chars(text.data(), text.data() + text.size(), want);
  engine::FromCharsByStrtod(text.data(), text.data() + text.size(), got);
  EXPECT_EQ(want, got);
}

}  // namespace
