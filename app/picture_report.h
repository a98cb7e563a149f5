// app/picture_report.h: telling the user, on stderr, why the program has no picture to show.
#pragma once

#include "picture/picture_fault.h"

// One line: "morvane: PATH: REASON".
void ReportPictureFault(const char* path, PictureFault fault);
// One line, when the picture's path cannot even be made from the program file's.
void ReportNoPicturePath();
