// The daemon's file-sync thread and the ftp upload to a peer plotter. While
// this plotter is the server, the thread takes the network thread's
// messages: a new plotter gets the sync file and an upload packet naming
// the server; an align message sends the file to every other connected
// plotter, each followed by its upload packet. An upload is tried up to
// VKL_MAX_RETRY_CNT times while only its put failed (14); a plotter that
// refuses the login (13) or fails otherwise is logged and skipped. A newer
// file arriving meanwhile stops a distribution before its next plotter.
//
// The thread reads and writes the database under its semaphore, but never
// holds it across an upload.
#pragma once

#include <cstdint>

#include "network/vkld/vkl_db.h"

constexpr int VKL_MAX_RETRY_CNT = 3;

ERRORTYPE vklNewPlotterMsgProc(const uint8_t *payload);
ERRORTYPE vklAlignFileMsgProc(const uint8_t *payload);
// One upload of the local file `path` (a board path) into the peer's
// "FTP/ROUTES/TEMP/": 0; 5; 6; 12 unreadable or no name; 13 no connection or
// login; 14 a step after the login failed; 20 a bad address.
ERRORTYPE vklFtpUpload(uint32_t address, const char *path);
ERRORTYPE vklFtpPut(const char *host, const char *path);
// Whether `address` shows it is a plotter: its ftp server takes the
// plotters' login and the change into "FTP/ROUTES/TEMP/". The file-sync
// thread checks the hosts of vkl_peers.h this way between its other work.
bool vklPeerCheck(uint32_t address);
// Runs one message of the daemon queue (its text, kind first).
void vklFileSyncDispatch(const uint8_t *text);
