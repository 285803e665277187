// The texture loader thread of the 3D view: it loads the dataset tile of a
// sub-tile entering the world and decodes textures, either the texture
// embedded in the dataset tile or an external file of the texture folder
// (tiled-JPEG files found through the texture link index, or one JPEG file
// per tile and level with a JPEG 2000 file as fallback). One decode fills
// the cache slots of every sibling sub-tile not cached yet, so that their
// requests are later served from the cache.
//
//   LoaderInit(2, 48);                 // at 3D initialisation; runs forever
//   ... the 3D loop posts requests (view3d/tiles/loader_queue.h) ...
//
// Locks: the loader holds gLoaderMutex only for queue and cache list work
// and never while decoding; every decode of an external file runs under the
// image toolkit's lock (ut_LockIIT); every terrain library call under the
// terrain lock.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "imaging/transform/itl_image.h"
#include "view3d/tiles/txt_cache.h"

// Results of the texture readers.
enum LoaderReadResult : int32_t {
  LOADER_OK = 0,
  LOADER_NO_SLOT = -4,
  ERR3D_CANT_LOAD_TXT = -7,
  LOADER_NO_TEXTURE_INFO = -11,  // tile index out of range or no texture information
  LOADER_TILE_NOT_LOADED = -12,
  LOADER_TILE_STATUS = -13,  // any other tile status
  LOADER_NO_EMBEDDED = -14,  // the tile holds no embedded texture of the configured kind
};

// Texture file paths hold at most this many bytes with the terminator.
constexpr int LOADER_PATH_SIZE = 320;

extern pthread_t gTxtLoaderTid;  // defined with the 3D view's other thread handles
// Sibling buffers: keys and taken slots of one decode, entry 0 the
// request's own sub-tile; n x n entries (n sub-tiles a tile side).
extern int32_t *gLoaderSubtileIdxBuff;
extern TxtItem **gLoaderSubtileItemsBuff;
extern int32_t gLoaderSubtileBuffSize;

// Creates the queues' semaphore and lock state and starts the thread with
// the policy at priority 15 (the 3D view moves it later). 0, or -1 after a
// level-3 report.
int32_t LoaderInit(int32_t policy, int32_t priority);
// Ends the thread (it stops only while waiting for a request). 0 or -1.
int32_t LoaderShutDown(void);
// The thread body: LoaderDoLoad forever.
void *LoaderThreadFunc(void *);
// Waits for one request and serves it: the item returns through its
// result queue with status 2 (loaded), 4 (failed) or 5 (the external
// texture could not be read).
void LoaderDoLoad(void);
// Grows the sibling buffers to n entries; 1, or 0 without memory (the old
// buffers kept).
int32_t Loader_ResizeAuxBuffers(int32_t n);

// The texture readers: the item shows a cache slot's texels on success.
// LoaderReadResult.
int32_t LoadEmbeddedTxt(TxtItem *item);
int32_t LoadExternalTxt_TPG(TxtItem *item);
int32_t LoadExternalTxt_JPX(TxtItem *item);
// TPG or JPEG by the manager's use-TPG flag.
int32_t LoadExternalTxt(TxtItem *item);
// Decodes a square JPEG 2000 file into a 24-bit image: the image's width
// and height are the wanted side on entry and the decoded side on return
// (a power-of-two reduction of the file's, never above the image's size in
// bytes). 0 or -7. The caller holds ut_LockIIT.
int32_t Loader_LoadJp2Texture(const char *path, itlImage *image);

// Texture file names of a tile and level (LOADER_PATH_SIZE bytes). 1, or
// 0 when the level is beyond the configured ones or the tile has no name.
int32_t TileResMgr_GetTextureFileName(int32_t tile, int32_t level, char *out);
// The tiled-JPEG file and the tile's region in it from the texture link
// index; 1, or 0 without an entry or with an empty region.
int32_t TileResMgr_GetTpgFileName(int32_t tile, int32_t level, char *out, int32_t *x, int32_t *y, int32_t *width,
                                  int32_t *height);
