// model/coefficient_scan.h: the scan of ScanCoefficient over a chosen number type.
//
// ScanCoefficient runs it in Extended. It is a template so that the hardware and the portable
// extended types can be run side by side and held to the same bits.
#pragma once

#include "platform/win16.h"

template <typename Number>
BOOL ScanCoefficientIn(const char* text, float* result) {
    const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
    while (*c == '0') {
        ++c;
    }
    const Number one = 1;
    Number value = 0;
    if (*c == '1') {
        value = one;
        ++c;
    }
    if (*c != '\0' && *c != '.') {
        return FALSE;
    }
    if (*c == '.') {
        ++c;
        const Number ten = 10;
        Number divisor = ten;
        for (; *c != '\0'; ++c) {
            if (*c < '0' || *c > '9') {
                return FALSE;
            }
            value = (static_cast<Number>(*c - '0') / divisor) + value;
            divisor = divisor * ten;
        }
    }
    if (value > one) {
        return FALSE;
    }
    *result = static_cast<float>(value);
    return TRUE;
}
