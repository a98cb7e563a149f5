// app/picture_report.h: telling the user why the program has no picture to show, before it ends:
// a message box, since a program started from a menu or Explorer has nobody reading its stderr,
// and one line on stderr for those who do.
#pragma once

#include "picture/picture_fault.h"

// "morvane: PATH: REASON" on stderr, then a box captioned "Morvane" (MB_ICONSTOP) that names
// the file and the reason. A file refused for its contents that starts as another kind of file
// does (a PNG picture, a JPEG, a text file ...) is said to be that kind.
void ReportPictureFault(const char* path, PictureFault fault);
// The same, when the picture's path cannot even be made from the program file's.
void ReportNoPicturePath();
