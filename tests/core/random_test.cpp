/*
 * Checks that two generators with one seed give equal int and float draws, that int ranges exclude
 * the upper bound, and that a neighbouring seed gives a different sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

TEST(RandomTest, RangesFollowTheGameRulesAndRepeatForASeed) {
  engine::Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(1, 4);
    EXPECT_EQ(v, b.Range(1, 4));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);  // the upper bound is exclusive for integers
    seen.insert(v);
    float f = a.Range(-2.0f, 2.0f);
    EXPECT_EQ(f, b.Range(-2.0f, 2.0f));
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(a.Range(5, 5), 5);
  // A reversed range returns its first argument, just as an empty one does.
  EXPECT_EQ(a.Range(5, 2), 5);
  engine::Random c(43);
  engine::Random d(42);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += c.NextU32() == d.NextU32();
  EXPECT_LT(same, 3);
}
