// model/coefficient_edit.cpp: ParseCoefficient, the one model call that reads a window.
#include "model/coefficient.h"

BOOL ParseCoefficient(HWND hwndEdit, float* result) {
    if (GetWindowTextLength(hwndEdit) >= kCoefficientTextLimit) {
        return FALSE;
    }
    // Room for every character the length test lets through, and the terminating zero.
    char text[kCoefficientTextLimit];
    GetWindowText(hwndEdit, text, sizeof text);
    return ParseCoefficientText(text, result);
}
