// The dataset list: extents, lookup by position (with the date line),
// opening, switching, the placeholder and the texture link index.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "imaging/terrain/dam_records.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_writer.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/render/renderer.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/tile_res_mgr.h"

namespace {

namespace tw = terrainwriter;

// Runs the dataset list against small terrain files written to a fresh temporary folder. SetUp
// writes the datasets, then brings up the shared 3D state, terrain library, tile manager, refiner
// and geometry buffer before InitDdsmgr, and TearDown undoes this for the next test. A lookup test
// first names datasets through List, then calls UpdateDdsRects, and only then asks for a position.
// The tests check the return codes together with the globals that opening and closing change, such
// as gCurrentDDS, gDDSorigin and gDatasetType.
class DdsList : public ::testing::Test {
 protected:
  std::string root;

  void SetUp() override
  {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/dds-test-XXXXXX";
    root = mkdtemp(pattern);
    const std::string folder = root + "/mnt/CF/3D";
    std::filesystem::create_directories(folder);
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    // Two neighbours, a dataset across the date line and one with a hole.
    tw::WriteDataset(folder, "WEST", tw::GridDataset(2, 2, 4096.0, 9, 500000.0, 4000000.0));
    // EAST begins where WEST ends: 500000 + 2 * 4096 = 508192.
    tw::WriteDataset(folder, "EAST", tw::GridDataset(2, 2, 4096.0, 9, 508192.0, 4000000.0));
    // Its right edge, 20000000 + 100000 = 20100000, lies beyond DDS_HALF_WORLD (20038300).
    tw::WriteDataset(folder, "DATELINE", tw::GridDataset(1, 1, 100000.0, 9, 20000000.0, 0.0));
    tw::DatasetSpec hole = tw::GridDataset(2, 1, 4096.0, 9, 600000.0, 4000000.0);
    // Without its last tile the dataset still spans 600000 to 608192, so x = 605000 is covered but
    // has no data.
    hole.tiles.pop_back();
    tw::WriteDataset(folder, "HOLE", hole);

    I3D_SharedInit();
    std::strcpy(gBasePath, "/mnt/CF/3D");
    g3DInitialized = 1;
    gDummyDDS = 0;
    Db3dInit();
    ASSERT_EQ(1, dam::InitDamLib(65536, nullptr, 64, 4096, nullptr));
    static const char *const kNames[] = {"RES1", "RES2", "RES3", "RES4", ""};
    TileResMgr_Init(8192, 2, "/mnt/CF/3D/Topdown", "g1", 0, 5, kNames, 0);
    ASSERT_EQ(0, TileResMgr_SetupResParam(8192, TileResMgr_Threshold(8192), 3));
    ASSERT_EQ(0, Refiner_Init());
    // Takes its size from the tile manager, which must be set up before this call.
    ASSERT_EQ(0, GeoBuffer_Init(gTileResMgr.listCapacity));
    GpsIconInit(&gGpsIcon);
    InitDdsmgr();
  }

  void TearDown() override
  {
    M3dCloseTextureLinkFile();
    // M3dCloseDataset does nothing while this flag is set, so a test that ends on the placeholder
    // would leave its dataset open.
    gDummyDDS = 0;
    M3dCloseDataset();
    g3DInitialized = 0;
    GeoBuffer_Release();
    TileResMgr_ReleaseTables();
    dam::ShutDownDamLib();
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }

  static void List(std::initializer_list<const char *> names)
  {
    int32_t i = 0;
    // Overwrites names from entry 0 on; later entries keep their old text, and the count passed to
    // UpdateDdsRects decides how many are used.
    for (const char *n : names) std::strcpy(GetDdsnameList()[i++], n);
  }
};

TEST_F(DdsList, RectanglesOfTheList)
{
  List({"WEST", "GONE", "DATELINE"});
  EXPECT_EQ(DDS_ERR_NONE, UpdateDdsRects(0));
  EXPECT_EQ(0, UpdateDdsRects(3));
  EXPECT_EQ(DDS_ERR_TOO_MANY, UpdateDdsRects(101));
  EXPECT_EQ(3, sDdsCount);
  EXPECT_EQ(1, sDdsmgrRectList[0].valid);
  EXPECT_EQ(0, sDdsmgrRectList[1].valid);
  EXPECT_DOUBLE_EQ(500000.0, sDdsmgrRectList[0].x0);
  EXPECT_DOUBLE_EQ(4008192.0, sDdsmgrRectList[0].y1);
  EXPECT_DOUBLE_EQ(20100000.0, sDdsmgrRectList[2].x1);
  List({"GONE"});
  EXPECT_EQ(DDS_ERR_NONE, UpdateDdsRects(1));
  // Starting from 1 shows that a failed read writes the zeros itself.
  double x0 = 1, y0 = 1, x1 = 1, y1 = 1;
  EXPECT_EQ(DDS_ERR_OPEN, M3dGetDatasetBounds("GONE", &x0, &y0, &x1, &y1, 0));
  EXPECT_EQ(0.0, x0 + y0 + x1 + y1);
  g3DInitialized = 0;
  EXPECT_EQ(DDS_ERR_NOT_INIT, M3dGetDatasetBounds("WEST", &x0, &y0, &x1, &y1, 0));
  g3DInitialized = 1;
  // Adjusted extents of a dataset across the date line.
  EXPECT_EQ(0, M3dGetDatasetBounds("DATELINE", &x0, &y0, &x1, &y1, 1));
  // Only the edge past the date line moves: 20100000 - 40076600 = -19976600, which leaves x1
  // smaller than x0.
  EXPECT_DOUBLE_EQ(20100000.0 - I3D_WORLD_WIDTH, x1);
  EXPECT_DOUBLE_EQ(20000000.0, x0);
}

TEST_F(DdsList, LookupByPosition)
{
  List({"WEST", "EAST", "DATELINE", "HOLE"});
  ASSERT_EQ(0, UpdateDdsRects(4));
  struct Case {
    double x, y;
    int32_t typeBefore, result;
    const char *name;  // the dataset open afterwards, or none
    int32_t typeAfter;
  } cases[] = {
      {501000.0, 4001000.0, 0, 0, "WEST", 0},
      {509000.0, 4007000.0, 0, 0, "EAST", 0},
      {-20037000.0, 50000.0, 0, 0, "DATELINE", 360},  // x' = 20039600
      {20050000.0, 50000.0, 360, 0, "DATELINE", 360},
      {300000.0, 4001000.0, -360, DDS_ERR_NONE, nullptr, -360},  // in no rectangle
      {605000.0, 4001000.0, 0, DDS_ERR_NO_TILE, "HOLE", 0},      // covered, no tile
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    // Set anew for each case, so a type left by the previous lookup cannot decide the result. The
    // -360 case shows that a lookup finding nothing keeps the type.
    gDatasetType = c.typeBefore;
    char name[DDS_NAME_SIZE] = "";
    EXPECT_EQ(c.result, LookForValidDds(c.x, c.y, name));
    EXPECT_EQ(c.typeAfter, gDatasetType);
    if (c.name != nullptr) {
      EXPECT_STREQ(c.name, name);
      EXPECT_STREQ(c.name, gCurrentDDS);
    }
    // After DDS_ERR_NO_TILE the dataset HOLE stays open, yet the position still counts as outside
    // because the test is for a tile, not for the extents.
    EXPECT_EQ(c.result == 0 ? 1 : 0, M3dIsInDataset(c.x, c.y));
  }
}

TEST_F(DdsList, OpenReopenSwitchAndFailure)
{
  ASSERT_EQ(0, M3dOpenDataset("WEST"));
  EXPECT_EQ(500000, gDDSorigin[0]);
  EXPECT_EQ(4000000, gDDSorigin[1]);
  EXPECT_EQ(1, M3dIsInDataset(501000.0, 4001000.0));
  // Geometry and a world sub-tile standing for what the view holds.
  gRendererGeoDataPtr->itemCount = 2;
  gRendererGeoDataPtr->vertexCount = 40;
  gTileResMgr.world.keys[gTileResMgr.world.count++] = 0x10000;
  EXPECT_EQ(0, M3dOpenDataset("WEST"));  // reopening changes nothing
  EXPECT_EQ(1, gTileResMgr.world.count);
  EXPECT_EQ(2, gRendererGeoDataPtr->itemCount);

  EXPECT_EQ(0, M3dOpenDataset("EAST"));  // a switch empties everything
  EXPECT_STREQ("EAST", gCurrentDDS);
  EXPECT_EQ(508192, gDDSorigin[0]);
  EXPECT_EQ(0, gTileResMgr.world.count);
  EXPECT_EQ(0, gRendererGeoDataPtr->itemCount);
  EXPECT_EQ(0, gRendererGeoDataPtr->vertexCount);
  int idle = 0;
  sem_getvalue(&gRefinerReadySem, &idle);
  EXPECT_EQ(1, idle);  // the token is back

  EXPECT_EQ(DDS_ERR_OPEN, M3dOpenDataset("GONE"));
  EXPECT_EQ(0, dam::DatasetIsOpen());  // the previous one was closed first
  // The position lies inside EAST, so a 1 here would mean the closed dataset is still consulted.
  EXPECT_EQ(0, M3dIsInDataset(509000.0, 4001000.0));
}

TEST_F(DdsList, PlaceholderWithoutCoveringDataset)
{
  ASSERT_EQ(0, M3dOpenDataset("WEST"));
  // Far from WEST's origin, so the origin checked below can only come from the boat.
  gDb3d.boatX = -20030000;
  gDb3d.boatY = 123456;
  gGpsIcon.depthLine = -80;
  M3dOpenDummyDataset();
  gDummyDDS = 1;
  EXPECT_STREQ("DUMMY", gCurrentDDS);
  EXPECT_EQ(0, dam::DatasetIsOpen());
  EXPECT_EQ(-20030000, gDDSorigin[0]);
  EXPECT_EQ(123456, gDDSorigin[1]);
  EXPECT_EQ(0, gDatasetType);
  EXPECT_EQ(GPS_ICON_NO_LINE, gGpsIcon.depthLine);
  // Closing while the placeholder is in use does nothing.
  gTileResMgr.world.keys[gTileResMgr.world.count++] = 0x10000;
  // A real close would empty the world list, as the switch between datasets does, so the surviving
  // key shows the early return.
  M3dCloseDataset();
  EXPECT_EQ(1, gTileResMgr.world.count);
  gTileResMgr.world.count = 0;
  // Leaving the placeholder for a dataset.
  EXPECT_EQ(0, M3dOpenDataset("EAST"));
  EXPECT_EQ(1, dam::DatasetIsOpen());
}

TEST_F(DdsList, TextureLinkIndexHoldsItsLockWhileOpen)
{
  const std::string d2t = "/mnt/CF/3D/WEST.d2t";  // a board path
  ASSERT_EQ(1, dam::DamTxl_CreateIndexFile(d2t.c_str(), 2, 4));
  EXPECT_EQ(DDS_ERR_LINK_FILE, M3dOpenTextureLinkFile("GONE"));
  EXPECT_EQ(0, gTextureLinkFileOpen);
  ASSERT_EQ(0, sem_trywait(&gTextureLinkFileMutex));  // free after a failure
  sem_post(&gTextureLinkFileMutex);

  ASSERT_EQ(0, M3dOpenTextureLinkFile("WEST"));
  // The semaphore is binary and already held by this thread; waiting for it again here would block
  // forever.
  EXPECT_EQ(0, M3dOpenTextureLinkFile("WEST"));  // reopening keeps the lock held
  EXPECT_EQ(-1, sem_trywait(&gTextureLinkFileMutex));
  // Another thread waits for the close by taking and giving the lock.
  std::thread waiter([] {
    // Works whether the thread gets here before or after the close. If closing did not release the
    // semaphore, the join below would never return.
    sem_wait(&gTextureLinkFileMutex);
    sem_post(&gTextureLinkFileMutex);
  });
  M3dCloseTextureLinkFile();
  waiter.join();
  EXPECT_EQ(0, gTextureLinkFileOpen);
  M3dCloseTextureLinkFile();  // closing twice is harmless
  EXPECT_EQ(0, sem_trywait(&gTextureLinkFileMutex));
  sem_post(&gTextureLinkFileMutex);
}

}  // namespace
