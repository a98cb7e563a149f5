// tests/platform/user/windows_test.cpp: classes, creation, destruction, the window tree and
// the window text.
#include "platform/user/user_internal.h"
#include "tests/platform/user/user_fixture.h"
#include "tests/support/int16_edges.h"
#include "tests/support/live_counts.h"

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace morvane::test {
namespace {

using Windows = UserTest;
using P = std::pair<HWND, UINT>;

// Caps this process's address space at what it uses now plus `room`; false when it cannot.
bool cap_address_space_above_use(size_t room) {
    // The first field of statm is the process's whole virtual size in pages, the same quantity
    // that RLIMIT_AS bounds, so it serves as the base for the cap.
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    const bool read = statm && std::fscanf(statm, "%lu", &pages) == 1;
    if (statm) {
        std::fclose(statm);
    }
    const long page_size = sysconf(_SC_PAGESIZE);
    rlimit limit{};
    if (!read || page_size <= 0 || getrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    // Only the soft limit moves, so the caller can raise it again later. With 1000 pages of 4096
    // bytes and a room of 64 MiB the cap is 4,096,000 + 67,108,864 = 71,204,864 bytes. A result
    // above the hard limit makes setrlimit fail, which gives false.
    limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(page_size) + room;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Whether such a cap holds here: a 256 MB block is refused under one of 64 MB more than in use.
// qemu-user ignores a program's RLIMIT_AS (it would bound the emulator's own memory), so under
// emulation (the ARM builds' tests) it does not. The limit is put back as it was.
void* volatile g_probe_block = nullptr; // stored, so the compiler keeps the allocation

bool address_space_cap_holds() {
    rlimit saved{};
    // The old limit is read before the cap replaces it; the other way round there would be nothing
    // to put back.
    if (getrlimit(RLIMIT_AS, &saved) != 0 || !cap_address_space_above_use(size_t{64} << 20)) {
        return false;
    }
    // The block is four times the room left under the cap, so memory the allocator already holds
    // is unlikely to satisfy it and a cap that is enforced gives null here. Freeing null below
    // does nothing.
    void* block = std::malloc(size_t{256} << 20);
    g_probe_block = block;
    std::free(block);
    setrlimit(RLIMIT_AS, &saved);
    return block == nullptr;
}

// SetUp has already registered "Probe", so "PROBE" counts as a duplicate that differs only in
// case. "Fresh" is accepted once and then refused, which shows that the first refusal was about
// the name and not the record.
TEST_F(Windows, ClassNamesIgnoreCaseAndDuplicatesAreRefused) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PROBE";
    EXPECT_FALSE(RegisterClass(&wc));
    wc.lpszClassName = "Fresh";
    EXPECT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(nullptr));
    EXPECT_EQ(
        CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // Lookup ignores case as registration does: this finds the fixture's "Probe".
    EXPECT_NE(popup({0, 0, 2, 2}, WS_VISIBLE, "pRoBe"), nullptr);
}

TEST_F(Windows, WmCreateArrivesInsideCreateWindowOnAWorkingWindow) {
    RECT during{};
    BOOL alive_during = FALSE;
    // The handler runs before popup returns, while w does not exist yet, so it must use the handle
    // it is given and keep its findings in locals for the checks below.
    on[WM_CREATE] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        alive_during = IsWindow(hwnd);
        GetClientRect(hwnd, &during);
        return 0;
    };
    HWND w = popup({-10, 5, 30, 25});
    ASSERT_TRUE(w);
    ASSERT_EQ(seen({WM_CREATE}), (std::vector<P>{{w, WM_CREATE}}));
    EXPECT_TRUE(alive_during);
    // The popup helper turns edges into a size: 30 - (-10) = 40 wide and 25 - 5 = 20 high. The
    // client rectangle starts at 0, so right and bottom are that size.
    EXPECT_EQ(during.right, 40);
    EXPECT_EQ(during.bottom, 20);
    // No frame, not clamped to the screen: the surface is the client area where asked.
    std::optional<plat::Rect> frame = hb().frame_of(plat::user::surface_of(w));
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, (plat::Rect{-10, 5, 30, 25}));
}

TEST_F(Windows, MinusOneFromWmCreateDestroysTheWindow) {
    on[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    size_t surfaces = hb().surfaces_bottom_to_top().size();
    EXPECT_EQ(popup({0, 0, 4, 4}), nullptr);
    // CreateWindow gave null, so the log is the one place that still has the window's handle. The
    // ASSERT on the count also guarantees that log.back() below has an entry to read.
    ASSERT_EQ(seen({WM_CREATE, WM_DESTROY}).size(), 2u);
    EXPECT_FALSE(IsWindow(log.back().hwnd));
    EXPECT_EQ(hb().surfaces_bottom_to_top().size(), surfaces);
}

TEST_F(Windows, ChildrenHaveIdsAndLiveInTheirParentsClientCoordinates) {
    HWND top = popup({100, 50, 200, 150});
    HWND kid = child(top, 1002, {10, 20, 40, 30});
    HWND grandkid = child(kid, 7, {2, 3, 5, 6});
    EXPECT_EQ(GetDlgItem(top, 1002), kid);
    // The grandchild has id 7, but GetDlgItem looks at direct children and does not search deeper.
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);
    EXPECT_EQ(GetDlgCtrlID(kid), 1002);
    EXPECT_EQ(GetDlgCtrlID(top), 0);
    EXPECT_EQ(GetParent(grandkid), kid);
    EXPECT_EQ(GetParent(top), nullptr);
    RECT r;
    ASSERT_TRUE(GetWindowRect(grandkid, &r));
    // Each level adds its parent's origin: left is 100 + 10 + 2 = 112 and top is 50 + 20 + 3 = 73.
    // The width of 5 - 2 = 3 puts the right edge at 115.
    EXPECT_EQ(r.left, 112);
    EXPECT_EQ(r.top, 73);
    EXPECT_EQ(r.right, 115);
    ASSERT_TRUE(GetClientRect(kid, &r));
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_EQ(child(nullptr, 1, {0, 0, 1, 1}), nullptr) << "a child needs a parent";
}

TEST_F(Windows, DestroyWindowSendsWmDestroyThenDestroysChildrenTimersFocusAndSurface) {
    HWND top = popup({0, 0, 20, 20});
    HWND kid = child(top, 1, {0, 0, 5, 5});
    HWND grandkid = child(kid, 2, {0, 0, 2, 2});
    SetTimer(top, 0, 5, nullptr);
    SetTimer(kid, 1, 5, nullptr);
    // The focus sits on the deepest window, so losing it shows that destruction reaches
    // grandchildren and not just the window named in the call.
    SetFocus(grandkid);
    // Creation and focus messages are dropped here, leaving only what destruction sends for the
    // checks below.
    log.clear();
    ASSERT_TRUE(DestroyWindow(top));
    // Parents hear WM_DESTROY before their children, from the top down. A handler may therefore
    // still find its children alive.
    EXPECT_EQ(seen({WM_DESTROY}),
              (std::vector<P>{{top, WM_DESTROY}, {kid, WM_DESTROY}, {grandkid, WM_DESTROY}}));
    for (HWND w : {top, kid, grandkid}) {
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(hb().surfaces_bottom_to_top().empty());
    log.clear();
    // The timers had periods of 5 ms and the loop runs until 50,000 microseconds, so a surviving
    // timer would have had several chances to fire and be logged.
    plat::user::run_until(50'000);
    EXPECT_TRUE(log.empty()) << "no timer outlives its window";
}

TEST_F(Windows, WmCloseThroughDefWindowProcDestroys) {
    HWND w = popup({0, 0, 4, 4});
    SendMessage(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    HWND v = popup({0, 0, 4, 4});
    hb().close(plat::user::surface_of(v)); // the desktop's close: posted, then the default
    // The close request waits as input until the clock moves and the loop runs, unlike SendMessage
    // above, which has finished by the time it returns.
    hb().advance_by(1000);
    plat::user::run_until(1000);
    EXPECT_EQ(count(v, WM_CLOSE), 1u);
    EXPECT_FALSE(IsWindow(v));
}

// Callers scan the buffer whatever the call found: it is terminated also for a bad window.
TEST_F(Windows, GetWindowTextOfABadWindowLeavesAnEmptyText) {
    // The eight characters and their zero fill all nine bytes, so an empty string afterwards can
    // only come from a write by the call.
    char buffer[9] = "garbage!";
    EXPECT_EQ(GetWindowText(nullptr, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    HWND w = popup({0, 0, 2, 2});
    DestroyWindow(w);
    // The first call emptied the buffer, so it is filled again; otherwise the second check would
    // pass without any write.
    std::strcpy(buffer, "garbage!");
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(Windows, GetWindowTextCopiesAtMostCountMinusOneAndAZero) {
    HWND w = popup({0, 0, 4, 4});
    ASSERT_TRUE(SetWindowText(w, "Morning"));
    EXPECT_EQ(GetWindowTextLength(w), 7);
    struct Case {
        int count;
        int copied;
        const char* text;
    };
    const Case kCases[] = {{100, 7, "Morning"}, {8, 7, "Morning"}, {7, 6, "Mornin"},
                           {1, 0, ""},          {0, 0, "??"},      {-3, 0, "??"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.count);
        char buffer[16] = "??";
        EXPECT_EQ(GetWindowText(w, buffer, c.count), c.copied);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST_F(Windows, AControlAnswersForItsOwnText) {
    on[WM_GETTEXTLENGTH] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 3; };
    // With a capacity of 3, strncpy writes 'a', 'b', 'c' and no terminating zero, and the handler
    // still claims 3. GetWindowText must therefore limit the result to 2 and put the zero in
    // itself, giving "ab".
    on[WM_GETTEXT] = [](HWND, WPARAM capacity, LPARAM buffer) -> LRESULT {
        std::strncpy(reinterpret_cast<char*>(buffer), "abc", capacity);
        return 3; // even when it did not fit
    };
    HWND w = popup({0, 0, 4, 4});
    EXPECT_EQ(GetWindowTextLength(w), 3);
    char buffer[3];
    EXPECT_EQ(GetWindowText(w, buffer, 3), 2);
    EXPECT_STREQ(buffer, "ab");
}

// A top-level window's text is the desktop's title for it, also when it changes; a child's
// text is its own business.
TEST_F(Windows, ATopLevelWindowsTextIsItsTitle) {
    HWND top = CreateWindow(kProbe, "Morvane", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                            nullptr, nullptr, nullptr);
    HWND inner = child(top, 1, {0, 0, 10, 10});
    // The list runs from bottom to top and this test has one top-level window, so the last entry
    // is that window's surface.
    const plat::SurfaceId surface = hb().surfaces_bottom_to_top().back();
    EXPECT_EQ(hb().title_of(surface), "Morvane");
    // The byte 0xE9 is expected back unchanged: the title reaches the backend in the program's own
    // character set, without conversion.
    EXPECT_TRUE(SetWindowText(top, "Caf\xE9"));
    EXPECT_TRUE(SetWindowText(inner, "not a title"));
    EXPECT_EQ(hb().title_of(surface), "Caf\xE9");
}

TEST_F(Windows, PredefinedClassesAreThereWithoutRegistering) {
    HWND top = popup({0, 0, 100, 40});
    // The names mix upper and lower case on purpose, since predefined classes follow the same case
    // rule as registered ones.
    const std::pair<const char*, DWORD> kClasses[] = {
        {"edit", WS_BORDER}, {"BUTTON", BS_PUSHBUTTON}, {"Static", SS_WHITERECT}};
    for (auto [cls, style] : kClasses) {
        SCOPED_TRACE(cls);
        HWND c = CreateWindow(cls, "x", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, top,
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
        EXPECT_TRUE(c);
        DestroyWindow(c);
    }
}

TEST_F(Windows, EnableWindowReportsThePreviousStateAndDropsTheFocus) {
    HWND w = popup({0, 0, 4, 4});
    HWND kid = child(w, 1, {0, 0, 2, 2});
    SetFocus(kid);
    // The return value tells whether the window was disabled before the call: false the first
    // time, true when the call is repeated.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_TRUE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    // The focus was on the child, not on the window being disabled. Disabling an ancestor takes it
    // away too, and the next line shows that the child cannot get it back meanwhile.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(kid), nullptr) << "a disabled window takes no focus";
    EXPECT_TRUE(EnableWindow(w, TRUE));
    EXPECT_TRUE(IsWindowEnabled(w));
}

TEST_F(Windows, ScreenMetricsAndTheArrowCursor) {
    // The metrics come from the backend's screen, which SetUp makes 640 by 480.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(unsupported_since_setup(), 0u);
}

TEST_F(Windows, FindWindowFindsOurTopLevelWindowsByClassAndTitle) {
    HWND w = popup({0, 0, 4, 4});
    // A null title matches whatever the window is called. The popup helper titles its windows
    // "probe", so the next line also shows that titles are compared without regard to case.
    EXPECT_EQ(FindWindow("probe", nullptr), w);
    EXPECT_EQ(FindWindow("Probe", "PROBE"), w);
    EXPECT_EQ(FindWindow("Probe", "other"), nullptr);
    EXPECT_EQ(FindWindow("NotHere", nullptr), nullptr);
}

TEST(Rect, SetRectFillsTheRecordAsGiven) {
    RECT r{};
    EXPECT_TRUE(SetRect(&r, 336, 50, 592, 270));
    EXPECT_EQ(r.left, 336);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 592);
    EXPECT_EQ(r.bottom, 270);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

TEST_F(Windows, AStaleHandleIsRefusedEverywhere) {
    HWND w = popup({0, 0, 4, 4});
    ASSERT_TRUE(DestroyWindow(w));
    HWND bogus = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345));
    // Three kinds of bad handle go through the same calls: one that was valid until its window was
    // destroyed, one that was never given out, and null.
    for (HWND h : {w, bogus, static_cast<HWND>(nullptr)}) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        RECT r;
        PAINTSTRUCT ps;
        char buffer[8] = "x";
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(UpdateWindow(h));
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
        EXPECT_FALSE(ValidateRect(h, nullptr));
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_FALSE(EnableWindow(h, FALSE));
        EXPECT_FALSE(IsWindowEnabled(h));
        EXPECT_FALSE(BringWindowToTop(h));
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(GetDlgItem(h, 1), nullptr);
        EXPECT_EQ(GetDlgCtrlID(h), 0);
        EXPECT_EQ(GetWindowText(h, buffer, 8), 0);
        EXPECT_EQ(GetWindowTextLength(h), 0);
        EXPECT_FALSE(SetWindowText(h, "y"));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        EXPECT_EQ(DefWindowProc(h, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(BeginPaint(h, &ps), nullptr);
        EXPECT_EQ(KillTimer(h, 0), FALSE);
        // Null is left out of these calls because it has a meaning of its own in several of them:
        // SetFocus then clears the focus, GetDC gives the screen and SetTimer makes a timer
        // without a window.
        if (h) {
            EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
            EXPECT_EQ(SetFocus(h), nullptr);
            EXPECT_EQ(SetSysModalWindow(h), nullptr);
            EXPECT_EQ(GetDC(h), nullptr);
            EXPECT_EQ(ReleaseDC(h, nullptr), 0);
            EXPECT_EQ(SetTimer(h, 0, 5, nullptr), 0u);
        }
    }
}

TEST_F(Windows, PositionsBeyondTheSixteenBitRangeAreRefused) {
    HWND top = popup({0, 0, 20, 20});
    std::vector<Int16Edge> edges(std::begin(kInt16Edges), std::end(kInt16Edges));
    // With the width of 10 used below, INT_MAX - 5 + 10 does not fit an int, so the position has
    // to be refused before the edge is computed.
    edges.push_back({INT_MAX - 5, false}); // the right edge would overflow
    edges.push_back({INT_MIN, false});
    for (const Int16Edge& e : edges) {
        SCOPED_TRACE(e.value);
        // Each value is tried once as x and once as y with the other at 0, so a check missing on
        // one axis shows.
        for (POINT at : {POINT{e.value, 0}, POINT{0, e.value}}) {
            HWND kid = CreateWindow(kProbe, "", WS_CHILD | WS_VISIBLE, at.x, at.y, 10, 10, top,
                                    nullptr, nullptr, nullptr);
            HWND pop = CreateWindow(kProbe, "", WS_POPUP, at.x, at.y, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
            EXPECT_EQ(kid != nullptr, e.fits) << "child";
            EXPECT_EQ(pop != nullptr, e.fits) << "pop-up";
            // Refused windows are null here, which DestroyWindow answers with false, so no test
            // for null is needed.
            DestroyWindow(kid);
            DestroyWindow(pop);
        }
    }
    // The limit is on the position alone: the bottom edge of this child is 32767 + 10 = 32777,
    // past the 16-bit range, and the window is still made. Repainting the parent then has to cope
    // with a child far outside it.
    HWND edge = CreateWindow(kProbe, "", WS_CHILD | WS_VISIBLE, INT16_MIN, INT16_MAX, 10, 10, top,
                             nullptr, nullptr, nullptr);
    EXPECT_NE(edge, nullptr);
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_TRUE(UpdateWindow(top));
}

// A side past kMaxWindowSide is refused before anything is allocated, for a child as for a
// pop-up; the largest side is allowed (thin, so that its framebuffer is small).
TEST_F(Windows, SidesBeyondTheLargestAreRefusedLeavingNothingBehind) {
    constexpr int kMax = plat::user::kMaxWindowSide;
    static_assert(kMax >= 7680, "a window may span the largest screens made");
    HWND top = popup({0, 0, 20, 20});
    // The baseline is taken after the parent exists, so the parent is part of every comparison
    // below.
    const LiveCounts before;
    const size_t windows = plat::user::state().windows.live_count();
    const size_t surfaces = hb().surfaces_bottom_to_top().size();
    struct Case {
        const char* name;
        int width;
        int height;
        bool made;
    };
    const Case cases[] = {
        {"the largest width", kMax, 1, true},
        {"the largest height", 1, kMax, true},
        {"one past in width", kMax + 1, 1, false},
        {"one past in height", 1, kMax + 1, false},
        {"a 16-bit platform's largest", INT16_MAX, INT16_MAX, false},
        {"absurd", INT_MAX, INT_MAX, false},
        {"negative", -1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND pop = CreateWindow(kProbe, "", WS_POPUP | WS_VISIBLE, 0, 0, c.width, c.height, nullptr,
                                nullptr, nullptr, nullptr);
        HWND kid = CreateWindow(kProbe, "", WS_CHILD | WS_VISIBLE, 0, 0, c.width, c.height, top,
                                nullptr, nullptr, nullptr);
        EXPECT_EQ(pop != nullptr, c.made) << "pop-up";
        EXPECT_EQ(kid != nullptr, c.made) << "child";
        if (c.made) {
            // This shared pointer ends with the block, before DestroyWindow, so the test itself
            // does not keep the pixels alive past their window.
            std::shared_ptr<plat::Surface> pixels = plat::user::framebuffer_of(pop);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(pixels->width(), c.width);
            EXPECT_EQ(pixels->height(), c.height);
        }
        DestroyWindow(pop);
        DestroyWindow(kid);
        // Compared after every case, not once at the end, so that a leftover is reported under the
        // name of the case that caused it.
        EXPECT_EQ(plat::user::state().windows.live_count(), windows);
        EXPECT_EQ(hb().surfaces_bottom_to_top().size(), surfaces);
    }
    EXPECT_EQ(LiveCounts(), before);
}

// With no memory for its framebuffer, CreateWindow gives 0, leaves nothing behind and the
// program goes on. In a child process whose address space is capped below what the largest
// window's 256 MiB of pixels need.
TEST_F(Windows, NoMemoryForTheFramebufferGivesNoWindow) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any cap would allow";
#endif
    // Where the cap is ignored, the big window would simply be made and the child would exit with
    // 1, so the test is skipped instead of failing.
    if (!address_space_cap_holds()) {
        GTEST_SKIP() << "no cap on the address space holds here (under qemu-user none does)";
    }
    constexpr int kMax = plat::user::kMaxWindowSide;
    // The cap ends with the child process and cannot starve later tests. Its exit status is 2 when
    // the cap could not be set, 1 when the big window was made, something was left over or the
    // small window failed, and 0 otherwise; only 0 passes.
    EXPECT_EXIT(
        {
            const size_t windows = plat::user::state().windows.live_count();
            const size_t surfaces = hb().surfaces_bottom_to_top().size();
            const LiveCounts before;
            if (!cap_address_space_above_use(size_t{64} << 20)) {
                std::_Exit(2);
            }
            HWND big = popup({0, 0, kMax, kMax});
            const bool clean =
                big == nullptr && plat::user::state().windows.live_count() == windows &&
                hb().surfaces_bottom_to_top().size() == surfaces && LiveCounts() == before;
            HWND small = popup({0, 0, 10, 10});
            std::_Exit(clean && small != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace morvane::test
