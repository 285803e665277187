// The image reader's open files.
#pragma once

#include <cstdint>

// Closes the tiled-JPEG, JPEG 2000 and JPEG files the image reader's
// decoders hold open, so that no handle on the card stays open (at
// shutdown and when the card is removed); the JPEG close's result.
int32_t iitForceFileClose(void);
