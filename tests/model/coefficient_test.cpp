// The coefficient notation: what the edit box accepts, and the value it stores.
#include "model/coefficient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Accepted {
    const char* text;
    float value;
};

TEST(Coefficient, AcceptedTextsStoreTheirNearestFloat) {
    const Accepted cases[] = {
        {"", 0.0f},
        {".", 0.0f},
        {"0", 0.0f},
        {"0.", 0.0f},
        {"000", 0.0f},
        {"1", 1.0f},
        {"1.", 1.0f},
        {"01", 1.0f},
        {"00001", 1.0f},
        {"001.", 1.0f},
        {"1.00000", 1.0f},
        {".5", 0.5f},
        {"0.5", 0.5f},
        {"0000.5", 0.5f},
        {"0.05", 0.05f},
        {"0.1", 0.1f},
        {".999999", 0.999999f},
        // Eight characters are scanned whole.
        {"0.123456", 0.123456f},
        {"1.000000", 1.0f},
        {"00000001", 1.0f},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        float result = -1.0f;
        EXPECT_EQ(ParseCoefficientText(c.text, &result), TRUE);
        EXPECT_EQ(result, c.value);
    }
}

TEST(Coefficient, StoredValuesAreTheSinglePrecisionNeighbours) {
    float result = 0.0f;
    ASSERT_TRUE(ParseCoefficientText("0.05", &result));
    EXPECT_EQ(static_cast<double>(result), 0.0500000007450580596923828125);
    ASSERT_TRUE(ParseCoefficientText(".999999", &result));
    EXPECT_FLOAT_EQ(result, 0.999998987f);
    EXPECT_EQ(static_cast<double>(result), static_cast<double>(0.999999f));
}

TEST(Coefficient, RejectedTextsLeaveTheResultUntouched) {
    const char* const cases[] = {
        "1.5",      "01.5",     "0001.1",    "1.00001", // above 1
        "10",       "2",        "05", // a character other than "." after the whole part
        "0.1.2",    "1..5",           // a second "."
        "1e-1",     "0,5",      "-0.5",      "+0.5",      " 0.5", "0.5 ",
        "0.5x",     "0.5\xE9",  "0.1234567", "000000001", // nine characters: the length test
        "0.12345x", "1.000001",                           // eight characters, scanned whole
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        float result = 0.25f;
        EXPECT_EQ(ParseCoefficientText(text, &result), FALSE);
        EXPECT_EQ(result, 0.25f);
    }
}

TEST(Coefficient, TheScanAloneTakesLongTexts) {
    // The length test belongs to reading the box; the scan itself has no limit.
    float result = 0.0f;
    EXPECT_EQ(ScanCoefficient("000000001", &result), TRUE);
    EXPECT_EQ(result, 1.0f);
}

} // namespace
