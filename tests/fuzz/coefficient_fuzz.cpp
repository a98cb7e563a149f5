// tests/fuzz/coefficient_fuzz.cpp: texts from the fuzzer through the coefficient's scan, held
// to a reference of the notation written here from what model/coefficient.h states: any number
// of "0", at most one "1", then optionally "." and decimal digits, spelling a value not above 1.
//
// The reference reads the notation by that grammar and takes the value from strtod, which
// rounds correctly. The scan adds digit / 10^k in extended precision, so its value may differ
// from the exact one by a few units in its 64th bit per digit: the stored float must then be
// one of the floats around the exact value within that error, and when that error band holds
// one float only, that float. Near 1 that error decides between taking and refusing: 1 and a
// few units in the 64th bit may round to 1 and be taken (an excess first showing past the 19th
// decimal), and a text just below 1 may sum above it and be refused (twenty nines after the
// point). Only texts far longer than the edit box's limit come that close.
//
// Also: the scan in the x87's long double and in PortableExtended agree bit for bit;
// ParseCoefficientText is the length test and the scan; ParseCoefficient reads the same from
// an edit control; a refused text leaves the result untouched; nothing leaks.
#include "model/coefficient.h"
#include "model/coefficient_scan.h"
#include "model/portable_extended.h"
#include "platform/backend/headless.h"
#include "platform/start.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

using morvane::test::LiveCounts;

struct Notation {
    bool spelled = false;   // the grammar holds
    bool whole_one = false; // "1" before the point
    std::string fraction;   // the digits after the point
};

Notation read_notation(const std::string& text) {
    Notation n;
    size_t i = text.find_first_not_of('0');
    if (i == std::string::npos) {
        n.spelled = true;
        return n;
    }
    if (text[i] == '1') {
        n.whole_one = true;
        ++i;
    }
    if (i == text.size()) {
        n.spelled = true;
        return n;
    }
    if (text[i] != '.') {
        return n;
    }
    n.fraction = text.substr(i + 1);
    n.spelled = n.fraction.find_first_not_of("0123456789") == std::string::npos;
    return n;
}

uint32_t bits_of(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A value that no scan stores: a refused text must leave it.
constexpr uint32_t kUntouchedBits = 0x7FC0DEAD; // a NaN

struct Scan {
    BOOL taken;
    uint32_t bits;
};

template <typename Number>
Scan scan_in(const char* text) {
    float result;
    std::memcpy(&result, &kUntouchedBits, sizeof result);
    BOOL taken = ScanCoefficientIn<Number>(text, &result);
    return {taken, bits_of(result)};
}

Scan scan_with(BOOL (*scan)(const char*, float*), const char* text) {
    float result;
    std::memcpy(&result, &kUntouchedBits, sizeof result);
    BOOL taken = scan(text, &result);
    return {taken, bits_of(result)};
}

// A fraction below 1: the floats the scan may store are those from the exact value less to
// the exact value more than the scan's error, and it may refuse only where that error reaches 1.
void check_below_one(const std::string& fraction, const Scan& scan) {
    double exact = std::strtod(("0." + fraction + "0").c_str(), nullptr);
    // strtod's own rounding, and per digit a few units in the 64th bit of the scan.
    double error = std::ldexp(1.0, -52) + std::ldexp(static_cast<double>(fraction.size() + 8), -62);
    double high_value = exact * (1 + error);
    if (!scan.taken) {
        FUZZ_CHECK(high_value >= 1);
        return;
    }
    float low = static_cast<float>(exact * (1 - error));
    float high = static_cast<float>(high_value);
    uint32_t bits = scan.bits;
    float stored;
    std::memcpy(&stored, &bits, sizeof stored);
    FUZZ_CHECK(low <= stored && stored <= high);
    FUZZ_CHECK(bits_of(stored) != bits_of(-0.0f));
}

void check_against_reference(const std::string& text, const Scan& scan) {
    Notation n = read_notation(text);
    if (!n.spelled) {
        FUZZ_CHECK(!scan.taken);
    } else if (!n.whole_one) {
        check_below_one(n.fraction, scan);
    } else {
        size_t first = n.fraction.find_first_not_of('0');
        // 1 + 10^-19 already rounds above 1 in extended precision; smaller excesses may not.
        bool above_one = first != std::string::npos;
        bool may_round_to_one = !above_one || first >= 19;
        FUZZ_CHECK(above_one || scan.taken);
        FUZZ_CHECK(may_round_to_one || !scan.taken);
    }
    if (scan.taken && n.whole_one) {
        FUZZ_CHECK(scan.bits == bits_of(1.0f));
    }
    if (!scan.taken) {
        FUZZ_CHECK(scan.bits == kUntouchedBits);
    }
}

// An edit control for ParseCoefficient, made once: the text is set anew for every input.
HWND coefficient_box() {
    static HWND box = [] {
        plat::start_layer();
        plat::set_backend(std::make_unique<plat::HeadlessBackend>(plat::Size{640, 480}));
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "CoefficientFuzzParent";
        FUZZ_CHECK(RegisterClass(&wc));
        HWND parent =
            CreateWindow(wc.lpszClassName, "", WS_POPUP, 0, 0, 200, 50, NULL, NULL, NULL, NULL);
        return CreateWindow("edit", "", WS_CHILD | WS_BORDER, 10, 10, 80, 25, parent, NULL, NULL,
                            NULL);
    }();
    return box;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HWND box = coefficient_box();
    FUZZ_CHECK(box != 0);
    const LiveCounts before;
    // The scan reads up to the first zero byte, as every reader of the text does.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));

    Scan scan = scan_with(ScanCoefficient, text.c_str());
    check_against_reference(text, scan);

    Scan portable = scan_in<PortableExtended>(text.c_str());
    FUZZ_CHECK(portable.taken == scan.taken && portable.bits == scan.bits);
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        Scan x87 = scan_in<long double>(text.c_str());
        FUZZ_CHECK(x87.taken == scan.taken && x87.bits == scan.bits);
    }

    bool fits = text.size() < static_cast<size_t>(kCoefficientTextLimit);
    Scan parsed = scan_with(ParseCoefficientText, text.c_str());
    FUZZ_CHECK(parsed.taken == (fits && scan.taken));
    FUZZ_CHECK(parsed.bits == (parsed.taken ? scan.bits : kUntouchedBits));

    FUZZ_CHECK(SetWindowText(box, text.c_str()));
    FUZZ_CHECK(GetWindowTextLength(box) == static_cast<int>(text.size()));
    float from_box;
    std::memcpy(&from_box, &kUntouchedBits, sizeof from_box);
    FUZZ_CHECK(ParseCoefficient(box, &from_box) == parsed.taken);
    FUZZ_CHECK(bits_of(from_box) == parsed.bits);

    FUZZ_CHECK(LiveCounts() == before);
    return 0;
}
