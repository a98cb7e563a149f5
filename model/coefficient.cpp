// model/coefficient.cpp: ScanCoefficient and ParseCoefficientText, pure computation.
#include "model/coefficient.h"

#include "model/coefficient_scan.h"
#include "model/extended.h"

#include <cstring>

BOOL ScanCoefficient(const char* text, float* result) {
    return ScanCoefficientIn<Extended>(text, result);
}

BOOL ParseCoefficientText(const char* text, float* result) {
    // The nine characters of "0.1234567" stop here with *result untouched, though ScanCoefficient
    // alone would accept them; "0.123456", eight long, goes on to the scan.
    if (std::strlen(text) >= kCoefficientTextLimit) {
        return FALSE;
    }
    return ScanCoefficient(text, result);
}
