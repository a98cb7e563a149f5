// DrawAxes on a memory DC of the panel's size: lines, ticks and text cells pixel by pixel, the
// texts and their places as drawn, and the DC and object tables left as they were.
#include "graph/axes.h"

#include "graph_fixture.h"
#include "platform/diag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

long long Value(const void* handle) {
    return static_cast<long long>(reinterpret_cast<uintptr_t>(handle));
}

void DrawPanelAxes(HDC hdc) {
    DrawAxes(hdc, 35, 37, 20, 228, 185, 5, 1000.0f, "%1.0f", "Generation", 5, 1.0f, "%1.1f",
             "Frequency");
}

struct Text {
    const char* text;
    int x, y; // the top-left of the cell, as TextOut receives it
};

// The texts of the panel's call, in drawing order; the places of measured texts use the widths.
std::vector<Text> ExpectedTexts() {
    int yLabelWidth[6];
    const char* yLabels[] = {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    for (int i = 0; i < 6; ++i) {
        yLabelWidth[i] = LOWORD(MeasureLabel(yLabels[i]));
    }
    int cellHeight = HIWORD(MeasureLabel("Frequency"));
    int titleWidth = LOWORD(MeasureLabel("Generation"));
    std::vector<Text> texts = {
        {"Frequency", cellHeight + 2, 55},
        {"Generation", 228 - titleWidth, 207},
        {"0", 33, 191},
        {"200", 71, 191},
        {"400", 109, 191},
        {"600", 148, 191},
        {"800", 186, 191},
        {"1000", 224, 191},
    };
    const int yTops[] = {181, 148, 115, 82, 49, 16};
    for (int i = 0; i < 6; ++i) {
        texts.push_back({yLabels[i], 30 - yLabelWidth[i], yTops[i]});
    }
    return texts;
}

TEST(DrawAxes, TextsAndPlaces) {
    PanelDc dc;
    plat::gdi::start_recording();
    DrawPanelAxes(dc.hdc);
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    std::vector<Text> expected = ExpectedTexts();
    size_t next = 0;
    for (const plat::gdi::Call& call : calls) {
        if (call.name != "TextOut") {
            continue;
        }
        ASSERT_LT(next, expected.size()) << "extra text " << call.text;
        SCOPED_TRACE(expected[next].text);
        EXPECT_EQ(call.text, expected[next].text);
        ASSERT_EQ(call.args.size(), 4u);
        EXPECT_EQ(call.args[1], expected[next].x);
        EXPECT_EQ(call.args[2], expected[next].y);
        ++next;
    }
    EXPECT_EQ(next, expected.size());
}

// Where the lines paint: the y axis (37, 20..184), the x axis (37..227, 185), ticks 5 long with
// their outer ends unpainted.
std::vector<bool> LineMask() {
    std::vector<bool> mask(kPanelWidth * kPanelHeight, false);
    auto set = [&](int x, int y) { mask[y * kPanelWidth + x] = true; };
    for (int y = 20; y < 185; ++y) {
        set(37, y);
    }
    for (int x = 37; x < 228; ++x) {
        set(x, 185);
    }
    for (int x : {37, 75, 113, 152, 190, 228}) {
        for (int y = 185; y < 190; ++y) {
            set(x, y);
        }
    }
    for (int y : {185, 152, 119, 86, 53, 20}) {
        for (int x = 37; x > 32; --x) {
            set(x, y);
        }
    }
    return mask;
}

// Every text cell: the measured extent at its place; the y title's cell lies left of its point
// and runs downward.
std::vector<plat::Rect> TextCells() {
    std::vector<plat::Rect> cells;
    for (const Text& t : ExpectedTexts()) {
        DWORD extent = MeasureLabel(t.text);
        int w = LOWORD(extent), h = HIWORD(extent);
        if (std::string(t.text) == "Frequency") {
            cells.push_back({t.x - h, t.y, t.x, t.y + w});
        } else {
            cells.push_back({t.x, t.y, t.x + w, t.y + h});
        }
    }
    return cells;
}

TEST(DrawAxes, LinesTicksAndTextCells) {
    PanelDc dc;
    DrawPanelAxes(dc.hdc);
    plat::PixelsView view = dc.view();
    std::vector<bool> lines = LineMask();
    std::vector<plat::Rect> cells = TextCells();
    std::vector<int> ink(cells.size(), 0);
    int strays = 0;
    for (int y = 0; y < kPanelHeight; ++y) {
        for (int x = 0; x < kPanelWidth; ++x) {
            uint32_t px = view.at(x, y);
            if (lines[y * kPanelWidth + x]) {
                EXPECT_EQ(px, kBlack) << "line pixel (" << x << ", " << y << ")";
                continue;
            }
            bool inCell = false;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].contains({x, y})) {
                    inCell = true;
                    ink[i] += px != kWhite;
                }
            }
            if (!inCell && px != kWhite && strays++ < 5) {
                ADD_FAILURE() << "ink outside every line and text cell at (" << x << ", " << y
                              << ")";
            }
        }
    }
    EXPECT_EQ(strays, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_GT(ink[i], 0) << "no ink in the cell of text " << i;
    }
}

TEST(DrawAxes, YTitleColumn) {
    PanelDc dc;
    DrawPanelAxes(dc.hdc);
    int h = HIWORD(MeasureLabel("Frequency"));
    int w = LOWORD(MeasureLabel("Frequency"));
    EXPECT_EQ(h, 10); // the 9-pixel character height's cell
    plat::PixelsView view = dc.view();
    int top = kPanelHeight, bottom = -1, leftmost = kPanelWidth, rightmost = -1;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (view.at(x, y) != kWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GE(top, 55);
    EXPECT_LE(top, 57); // the first letter's ink starts at the cell's start
    EXPECT_LT(bottom, 55 + w);
    EXPECT_GE(leftmost, 2);
    EXPECT_LE(rightmost, h + 1);
}

TEST(DrawAxes, LeavesTheDcAndTheObjectTablesAsTheyWere) {
    PanelDc dc;
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    HFONT font = MakeLabelFont();
    SelectObject(dc.hdc, pen);
    SelectObject(dc.hdc, font);
    size_t objects = plat::gdi::live_objects();
    size_t dcs = plat::gdi::live_dcs();
    size_t unsupported = plat::unsupported_count();

    DrawPanelAxes(dc.hdc);

    EXPECT_EQ(plat::gdi::live_objects(), objects);
    EXPECT_EQ(plat::gdi::live_dcs(), dcs);
    EXPECT_EQ(SelectObject(dc.hdc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(plat::unsupported_count(), unsupported);
}

// A label band this deep asks for fonts beyond the largest the platform makes: the lines are
// drawn all the same, the texts come out in the DC's own font, and nothing is left behind.
TEST(DrawAxes, FontsThatCannotBeMadeLeaveTheDcsFont) {
    PanelDc dc;
    HFONT font = MakeLabelFont();
    SelectObject(dc.hdc, font);
    size_t objects = plat::gdi::live_objects();
    plat::gdi::start_recording();
    DrawAxes(dc.hdc, 8 + 3 * 2000, 37, 20, 228, 185, 5, 1000.0f, "%1.0f", "Generation", 5, 1.0f,
             "%1.1f", "Frequency");
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    int texts = 0;
    for (const plat::gdi::Call& call : calls) {
        texts += call.name == "TextOut";
    }
    EXPECT_EQ(texts, 14);
    EXPECT_EQ(dc.view().at(37, 100), kBlack);
    EXPECT_EQ(dc.view().at(100, 185), kBlack);
    EXPECT_EQ(plat::gdi::live_objects(), objects);
    EXPECT_EQ(SelectObject(dc.hdc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(font));
}

// The order the frame is drawn in: pen first, the rotated font only for the y title, deleted as
// soon as the upright one replaces it, everything put back at the end.
TEST(DrawAxes, ObjectOrder) {
    PanelDc dc;
    plat::gdi::start_recording();
    DrawPanelAxes(dc.hdc);
    std::vector<plat::gdi::Call> calls = plat::gdi::stop_recording();
    std::vector<std::string> names;
    for (const plat::gdi::Call& call : calls) {
        bool title = call.text == "Frequency" || call.text == "Generation";
        if (call.name == "SelectObject" || call.name == "DeleteObject") {
            names.push_back(call.name);
        } else if (call.name == "TextOut" && title) {
            names.push_back("TextOut " + call.text);
        }
    }
    const std::vector<std::string> expected = {
        "SelectObject",       // the stock black pen
        "SelectObject",       // the rotated font
        "TextOut Frequency",  //
        "SelectObject",       // the upright font
        "DeleteObject",       // the rotated font
        "TextOut Generation", //
        "SelectObject",       // the kept pen
        "SelectObject",       // the kept font
        "DeleteObject",       // the upright font
    };
    EXPECT_EQ(names, expected);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].args[1], Value(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(calls[1].name, "MoveTo");
    EXPECT_EQ(calls[1].args, (std::vector<long long>{calls[1].args[0], 37, 20}));
    EXPECT_EQ(calls[2].args, (std::vector<long long>{calls[1].args[0], 37, 185}));
    EXPECT_EQ(calls[3].args, (std::vector<long long>{calls[1].args[0], 228, 185}));
}

} // namespace
} // namespace morvane::test
