// model/coefficient.h: the selection coefficient as the user types it.
//
// Accepted: any number of "0", at most one "1", then optionally "." and decimal digits, spelling
// a value not above 1. Nothing else: no sign, blank, exponent or comma.
#pragma once

#include "platform/win16.h"

// Texts this long or longer are refused unread. Texts of exactly 8 characters are scanned whole,
// so "0.12345x" is refused and "1.000001" is above 1.
constexpr int kCoefficientTextLimit = 9;

// The scan of a zero-terminated text: TRUE and *result set to the value rounded to single
// precision, or FALSE with *result untouched.
BOOL ScanCoefficient(const char* text, float* result);

// The length test, then the scan: what the edit box's text goes through.
BOOL ParseCoefficientText(const char* text, float* result);

// Reads the edit control's text and parses it.
BOOL ParseCoefficient(HWND hwndEdit, float* result);
