// The messages of the image libraries (libjpeg, OpenJPEG) go to the
// program's log instead of straight to standard error, and only once for
// each file: a damaged texture that is decoded again every time it comes
// back into view is told the first time only.
//
//   iit_SetWarnSource(tilePath);               // images decoded from memory come from here
//   ... in the library's message hook:
//   iit_LibraryWarning("jpeg", nullptr, text); // "plotter: jpeg: <tilePath>: <text>", once
//   iit_SetWarnSource(nullptr);
#pragma once

// Logs "<library>: <file>: <text>" unless a line was already logged for
// that file. A null `file` stands for the source named on this thread, or
// for images decoded from memory when none is named. A trailing newline of
// the text is dropped.
void iit_LibraryWarning(const char *library, const char *file, const char *text);
// Names the file the images decoded on this thread come from, until the
// next call; null names none.
void iit_SetWarnSource(const char *file);
// Forgets the files already told (a new card, the tests).
void iit_ForgetLibraryWarnings(void);
