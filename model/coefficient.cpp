// model/coefficient.cpp: ScanCoefficient and ParseCoefficientText, pure computation.
#include "model/coefficient.h"

#include "model/extended.h"

#include <cstring>

BOOL ScanCoefficient(const char* text, float* result) {
    const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
    while (*c == '0') {
        ++c;
    }
    Extended value = 0.0L;
    if (*c == '1') {
        value = 1.0L;
        ++c;
    }
    if (*c != '\0' && *c != '.') {
        return FALSE;
    }
    if (*c == '.') {
        ++c;
        Extended divisor = 10.0L;
        for (; *c != '\0'; ++c) {
            if (*c < '0' || *c > '9') {
                return FALSE;
            }
            value = (static_cast<Extended>(*c - '0') / divisor) + value;
            divisor = divisor * 10.0L;
        }
    }
    if (value > 1.0L) {
        return FALSE;
    }
    *result = static_cast<float>(value);
    return TRUE;
}

BOOL ParseCoefficientText(const char* text, float* result) {
    if (std::strlen(text) >= kCoefficientTextLimit) {
        return FALSE;
    }
    return ScanCoefficient(text, result);
}
