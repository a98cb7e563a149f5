// The event record the page writes and the backend reads: the layout the program gives the
// page is PageEvent's own, the page is given it when it opens, and web_page.js holds the same
// numbers (which it checks at the start in the browser, refusing to run on a difference).
#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using plat::web::PageEvent;
using plat::web::PageEventKind;
using plat::web::PageEventLayout;

struct Field {
    const char* script_name; // in web_page.js's EVENT_LAYOUT
    int32_t PageEventLayout::*field;
    size_t want;
};

// In PageEventLayout's order, which is the script's too.
const Field kFields[] = {
    {"version", &PageEventLayout::version, plat::web::kPageEventVersion},
    {"size", &PageEventLayout::size, sizeof(PageEvent)},
    {"kind", &PageEventLayout::kind, offsetof(PageEvent, kind)},
    {"x", &PageEventLayout::x, offsetof(PageEvent, x)},
    {"y", &PageEventLayout::y, offsetof(PageEvent, y)},
    {"codePoint", &PageEventLayout::code_point, offsetof(PageEvent, code_point)},
    {"shift", &PageEventLayout::shift, offsetof(PageEvent, shift)},
    {"ctrl", &PageEventLayout::ctrl, offsetof(PageEvent, ctrl)},
    {"code", &PageEventLayout::code, offsetof(PageEvent, code)},
    {"key", &PageEventLayout::key, offsetof(PageEvent, key)},
    {"textCapacity", &PageEventLayout::text_capacity, sizeof(PageEvent::code)},
};
static_assert(sizeof(kFields) / sizeof(kFields[0]) * sizeof(int32_t) == sizeof(PageEventLayout),
              "a field of PageEventLayout is missing here");

std::string page_script() {
    std::ifstream in(MORVANE_WEB_PAGE_SCRIPT);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The `name: number` pairs of the script's object literal NAME: {...}, in their order.
std::vector<std::pair<std::string, long>> script_numbers(const std::string& script,
                                                         const std::string& name) {
    std::vector<std::pair<std::string, long>> pairs;
    std::smatch block;
    if (!std::regex_search(script, block, std::regex(name + ":\\s*\\{([^}]*)\\}"))) {
        return pairs;
    }
    const std::string body = block[1];
    const std::regex pair("(\\w+):\\s*(-?\\d+)");
    for (std::sregex_iterator it(body.begin(), body.end(), pair), end; it != end; ++it) {
        pairs.emplace_back((*it)[1], std::stol((*it)[2]));
    }
    return pairs;
}

TEST(WebPageLayout, TheProgramsLayoutIsPageEventsAndThePageIsGivenItWhenItOpens) {
    const PageEventLayout* layout = morvane_page_event_layout();
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.script_name);
        EXPECT_EQ(static_cast<size_t>(layout->*f.field), f.want);
    }
    auto page = morvane::test::open_page({8, 4});
    EXPECT_EQ(morvane::test::fake_page().opens, 1);
    EXPECT_EQ(morvane::test::fake_page().layout, layout);
}

TEST(WebPageLayout, ThePageScriptHoldsTheSameLayout) {
    const std::string script = page_script();
    ASSERT_FALSE(script.empty()) << MORVANE_WEB_PAGE_SCRIPT;
    const auto numbers = script_numbers(script, "EVENT_LAYOUT");
    ASSERT_EQ(numbers.size(), std::size(kFields));
    const PageEventLayout* layout = morvane_page_event_layout();
    for (size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(kFields[i].script_name);
        EXPECT_EQ(numbers[i].first, kFields[i].script_name);
        EXPECT_EQ(numbers[i].second, layout->*kFields[i].field);
    }
}

// The kinds are part of the version; the script's numbers for them are checked here, where
// the page cannot see the enumeration.
TEST(WebPageLayout, ThePageScriptNumbersTheKindsAsTheProgramDoes) {
    const std::string script = page_script();
    const struct {
        const char* script_name;
        PageEventKind kind;
    } kinds[] = {
        {"POINTER_DOWN", PageEventKind::PointerDown},
        {"POINTER_UP", PageEventKind::PointerUp},
        {"POINTER_MOVE", PageEventKind::PointerMove},
        {"KEY_DOWN", PageEventKind::KeyDown},
        {"KEY_UP", PageEventKind::KeyUp},
        {"CHAR", PageEventKind::Char},
        {"PASTE", PageEventKind::Paste},
        {"RESIZE", PageEventKind::Resize},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.script_name);
        std::smatch number;
        ASSERT_TRUE(std::regex_search(
            script, number, std::regex(std::string("\\b") + k.script_name + ":\\s*(\\d+)")));
        EXPECT_EQ(std::stol(number[1]), static_cast<long>(k.kind));
    }
}

} // namespace
