// The browser backend's wait: the page's events first, then the idle handler's input, then
// the page's wait until the deadline, in whole milliseconds rounded up, on the page's clock.
#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using morvane::test::fake_page;
using plat::InputEvent;
using plat::InputKind;
using plat::web::PageEventKind;

InputEvent typed(uint8_t ch) {
    InputEvent event;
    event.kind = InputKind::Char;
    event.ch = ch;
    return event;
}

// The layer's clock is the page's, in microseconds, as the wait last took it: it does not move
// while the program runs between two waits.
TEST(WebWait, TheClockIsThePagesAsTheWaitTookIt) {
    auto page = morvane::test::open_page({8, 4});
    fake_page().now_ms = 12.5;
    EXPECT_EQ(page->now_us(), 0u);
    fake_page().events.push_back(morvane::test::char_event('a'));
    InputEvent event;
    ASSERT_TRUE(page->wait_input(UINT64_MAX, event));
    EXPECT_EQ(page->now_us(), 12'500u);
}

// A deadline the page reached late is seen at its own time, and the ones after it at once, so
// that a timer has a tick for every period; past a second late, the clock jumps to the page's.
TEST(WebWait, LateDeadlinesAreMadeUpForASecondAtMost) {
    auto page = morvane::test::open_page({8, 4});
    InputEvent event;
    fake_page().now_ms = 100; // the page was busy: deadlines 10 and 16 ms are long past
    EXPECT_FALSE(page->wait_input(10'000, event));
    EXPECT_EQ(page->now_us(), 10'000u);
    EXPECT_FALSE(page->wait_input(16'000, event));
    EXPECT_EQ(page->now_us(), 16'000u);
    EXPECT_TRUE(fake_page().wait_timeouts_ms.empty());
    EXPECT_EQ(fake_page().deadlines_ms, (std::vector<double>{10, 16}));
    fake_page().now_ms = 2'000; // then stalled for longer than is made up
    EXPECT_FALSE(page->wait_input(22'000, event));
    EXPECT_EQ(page->now_us(), 2'000'000u);
}

// An animation's ticks come faster than the frames the layer presents: the page sleeps to a
// timeout once a frame interval (1/30 s), and the ticks that fell due meanwhile come on
// waking, each at its own time. A deadline a frame after the last such wake is not delayed.
TEST(WebWait, TicksFasterThanFramesWakeThePageOnceAFrame) {
    auto page = morvane::test::open_page({8, 4});
    InputEvent event;
    std::vector<double> expected;
    for (uint64_t tick_ms = 6; tick_ms <= 72; tick_ms += 6) {
        EXPECT_FALSE(page->wait_input(tick_ms * 1000, event));
        EXPECT_EQ(page->now_us(), tick_ms * 1000);
        expected.push_back(static_cast<double>(tick_ms));
    }
    EXPECT_EQ(fake_page().deadlines_ms, expected);
    // Woken at 6 ms, then not before 39.33 ms (at 40) and 73.33 ms (at 74).
    EXPECT_EQ(fake_page().wait_timeouts_ms, (std::vector<int32_t>{6, 34, 34}));
    fake_page().now_ms = 500;
    EXPECT_FALSE(page->wait_input(510'000, event));
    EXPECT_EQ(fake_page().wait_timeouts_ms.back(), 10);
}

TEST(WebWait, TheIdleHandlersInputComesWithoutAWait) {
    auto page = morvane::test::open_page({8, 4});
    int calls = 0;
    page->set_idle_handler([&] {
        ++calls;
        page->push(typed('7'));
        return true;
    });
    InputEvent event;
    ASSERT_TRUE(page->wait_input(UINT64_MAX, event));
    EXPECT_EQ(event.kind, InputKind::Char);
    EXPECT_EQ(event.ch, '7');
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fake_page().wait_timeouts_ms.empty());
}

TEST(WebWait, ThePagesEventsComeBeforeTheIdleHandlerIsAsked) {
    auto page = morvane::test::open_page({8, 4});
    int calls = 0;
    page->set_idle_handler([&] {
        ++calls;
        return false;
    });
    fake_page().events.push_back(morvane::test::char_event('a'));
    InputEvent event;
    ASSERT_TRUE(page->wait_input(UINT64_MAX, event));
    EXPECT_EQ(event.ch, 'a');
    EXPECT_EQ(calls, 0);
}

// A handler that gave nothing, whatever it says, leaves the wait to the page.
TEST(WebWait, WithNothingFromTheIdleHandlerThePageWaitsUntilTheDeadline) {
    for (bool says_it_acted : {false, true}) {
        SCOPED_TRACE(says_it_acted);
        auto page = morvane::test::open_page({8, 4});
        int calls = 0;
        page->set_idle_handler([&] {
            ++calls;
            return says_it_acted;
        });
        fake_page().now_ms = 10;
        InputEvent event;
        EXPECT_FALSE(page->wait_input(11'500, event)); // 1.5 ms away: 2 ms, never short
        EXPECT_EQ(fake_page().wait_timeouts_ms, std::vector<int32_t>{2});
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(page->now_us(), 11'500u); // the deadline's time, though the page's is 12 ms
        EXPECT_EQ(fake_page().now_ms, 12);
    }
}

TEST(WebWait, APassedDeadlineEndsTheWaitAtOnce) {
    auto page = morvane::test::open_page({8, 4});
    int calls = 0;
    page->set_idle_handler([&] {
        ++calls;
        return false;
    });
    fake_page().now_ms = 10;
    InputEvent event;
    EXPECT_FALSE(page->wait_input(9'000, event));
    EXPECT_FALSE(page->wait_input(10'000, event));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(fake_page().wait_timeouts_ms.empty());
}

// The page's events and the idle handler take time (a finished curve's summary, a busy
// machine): a deadline that passes meanwhile is reached at once. Waiting from a clock read
// before they ran would wait for the longest timeout, and the curve would stop.
TEST(WebWait, ADeadlineThatPassesWhileTheIdleHandlerRunsIsReachedAtOnce) {
    for (double handler_ends_ms : {11.5, 12.0, 50.0}) {
        SCOPED_TRACE(handler_ends_ms);
        auto page = morvane::test::open_page({8, 4});
        page->set_idle_handler([&] {
            fake_page().now_ms = handler_ends_ms;
            return false;
        });
        fake_page().now_ms = 10;
        InputEvent event;
        EXPECT_FALSE(page->wait_input(11'500, event));
        EXPECT_TRUE(fake_page().wait_timeouts_ms.empty());
        EXPECT_EQ(page->now_us(), 11'500u);
        EXPECT_EQ(fake_page().deadlines_ms, std::vector<double>{11.5});
    }
}

TEST(WebWait, WithoutADeadlineThePageWaitsForAnEvent) {
    auto page = morvane::test::open_page({8, 4});
    fake_page().on_endless_wait = [] {
        fake_page().events.push_back(morvane::test::char_event('z'));
    };
    InputEvent event;
    ASSERT_TRUE(page->wait_input(UINT64_MAX, event));
    EXPECT_EQ(event.ch, 'z');
    EXPECT_EQ(fake_page().wait_timeouts_ms, std::vector<int32_t>{-1});
}

// Beyond the page's longest timeout the wait waits again for the rest.
TEST(WebWait, AFarDeadlineIsWaitedForInTheLongestTimeoutsThePageTakes) {
    auto page = morvane::test::open_page({8, 4});
    InputEvent event;
    EXPECT_FALSE(page->wait_input(3'000'000'000'000u, event)); // 3e9 ms
    EXPECT_EQ(fake_page().wait_timeouts_ms,
              (std::vector<int32_t>{INT32_MAX, 3'000'000'000 - INT32_MAX}));
}

} // namespace
