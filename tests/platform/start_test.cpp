// The layer's start-up: the predefined classes exist after it, and only after it, so that USER
// never reaches up into the controls for them.
#include "platform/backend/headless.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"
#include "platform/win16.h"
#include "tests/support/live_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::test {
namespace {

// Each class by a spelling of its name, with a style it supports.
struct Predefined {
    const char* name;
    DWORD style;
};
constexpr Predefined kPredefined[] = {
    {"edit", 0}, {"button", BS_PUSHBUTTON}, {"static", SS_WHITERECT}, {"EDIT", 0}, {"Button", 0}};

// USER afresh on a headless screen, the start-up left to each test.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::user::reset();
        auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{64, 48});
        m_hb = backend.get();
        plat::set_backend(std::move(backend));
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "StartTestParent";
        ASSERT_TRUE(RegisterClass(&wc)); // a look-up of its own, which must register nothing
        m_parent = CreateWindow("StartTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override { plat::user::reset(); }
    HWND control(const Predefined& c) {
        return CreateWindow(c.name, "", WS_CHILD | WS_VISIBLE | c.style, 1, 1, 10, 10, m_parent,
                            nullptr, nullptr, nullptr);
    }
    static size_t classes() { return plat::user::state().classes.size(); }

    plat::HeadlessBackend* m_hb = nullptr;
    HWND m_parent = nullptr;
};

TEST_F(StartTest, BeforeStartUpThereAreNoPredefinedClasses) {
    const LiveCounts before;
    const size_t classes_before = classes();
    for (const Predefined& c : kPredefined) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(control(c), nullptr);
    }
    EXPECT_EQ(classes(), classes_before) << "a look-up registered a class";
    EXPECT_EQ(LiveCounts(), before);
    EXPECT_EQ(m_hb->surfaces_bottom_to_top().size(), 1u);
    // The program may take a predefined class's name for its own before start-up.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "static";
    EXPECT_TRUE(RegisterClass(&wc));
}

TEST_F(StartTest, StartUpRegistersEachPredefinedClassOnce) {
    const size_t classes_before = classes();
    plat::start_layer();
    ASSERT_EQ(classes(), classes_before + 3);
    plat::start_layer();
    EXPECT_EQ(classes(), classes_before + 3) << "a second start-up adds nothing";
    for (const Predefined& c : kPredefined) {
        SCOPED_TRACE(c.name);
        HWND hwnd = control(c);
        EXPECT_NE(hwnd, nullptr);
        DestroyWindow(hwnd);
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = c.name;
        EXPECT_FALSE(RegisterClass(&wc)) << "the predefined class is taken";
    }
    EXPECT_EQ(classes(), classes_before + 3);
    // A reset is the state before start-up: the classes go with the rest.
    plat::user::reset();
    EXPECT_EQ(classes(), 0u);
}

} // namespace
} // namespace morvane::test
