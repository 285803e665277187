// The navigation data page: its layout, its initialisation and the time
// to go accessors.
#include <gtest/gtest.h>

#include <cstring>

#include "backend/engine/be_navdata.h"

TEST(NavDataPage, InitClearsEveryFieldButTheLineDistance)
{
  alignas(8) static uint8_t storage[QMX_NAVDATA_PAGE_SIZE];
  std::memset(storage, 0x5A, sizeof storage);
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  QMX_Page page;
  ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(&page, &mutex, storage, sizeof storage, 0));

  ASSERT_EQ(QMX_SUCCESS, NDP_Page_Init(&page));
  const NavDataBkendDB *p = (const NavDataBkendDB *)storage;
  const uint8_t *b = storage;
  for (size_t i = 0; i < offsetof(NavDataBkendDB, manual.mdXte); i++) {
    // Padding bytes keep what they held; every field is 0.
    if (i == 10 || i == 11 || i == 98 || i == 99) continue;
    EXPECT_EQ(0, b[i]) << "byte " << i;
  }
  uint32_t w;
  MD_GetValidity(p, &w);
  EXPECT_EQ(0u, w);
  // The mutex was released again.
  EXPECT_EQ(0, pthread_mutex_trylock(&mutex));
  pthread_mutex_unlock(&mutex);
}

TEST(NavDataPage, TimeToGoPacksMinutesAndSecondsInOneWord)
{
  NavDataBkendDB p = {};
  NavTime t;
  ND_SetTtg(&p, 2, 0x0F2A);  // 42 minutes, 15 seconds
  ND_GetTtg(&p, &t);
  EXPECT_EQ(2, t.hours);
  EXPECT_EQ(42, t.minutes);
  EXPECT_EQ(15, t.seconds);

  ND_SetTtg(&p, -1, 0xFFFF);  // not computable
  ND_GetTtg(&p, &t);
  EXPECT_EQ(-1, t.hours);
  EXPECT_EQ(-1, t.minutes);
  EXPECT_EQ(-1, t.seconds);
}

TEST(NavDataPage, DoublesAreStoredMostSignificantWordFirst)
{
  NavDataBkendDB p = {};
  ND_SetXte(&p, 1.0);  // 0x3FF00000 00000000
  uint32_t words[2];
  std::memcpy(words, (const uint8_t *)&p + offsetof(NavDataBkendDB, follow.ndXte), 8);
  EXPECT_EQ(0x3FF00000u, words[0]);
  EXPECT_EQ(0u, words[1]);
  double v;
  ND_GetXte(&p, &v);
  EXPECT_EQ(1.0, v);
}
