// WM_COMMAND from every control that sends one, laid out as a native Win32 build sees it.
#include "tests/platform/controls/controls_fixture.h"

#include <functional>

namespace plat::controls::test {
namespace {

constexpr RECT kControl = {2, 2, 62, 22};
constexpr Point kInside = {30, 12};
// Both words in use, so that a code spilling into the id (or the id into the code) shows.
constexpr int kId = 0x7A5C;

using CommandTest = ControlsTest;

TEST_F(CommandTest, IdAndCodeInWParamTheControlInLParam) {
    const struct {
        const char* name;
        const char* cls;
        std::function<void(HeadlessBackend&, HWND parent, HWND control)> act;
        WORD code;
    } kCases[] = {
        {"button click", "button", [](HeadlessBackend& b, HWND, HWND) { b.click(kInside); },
         BN_CLICKED},
        {"edit gains the focus", "edit", [](HeadlessBackend&, HWND, HWND c) { SetFocus(c); },
         EN_SETFOCUS},
        {"edit loses the focus", "edit",
         [](HeadlessBackend&, HWND parent, HWND c) {
             SetFocus(c);
             s_commands.clear();
             SetFocus(parent);
         },
         EN_KILLFOCUS},
        {"edit text typed", "edit",
         [](HeadlessBackend& b, HWND, HWND c) {
             SetFocus(c);
             s_commands.clear();
             b.type_text("5");
         },
         EN_CHANGE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        make_parent(64, 24);
        HWND control = make_child(c.cls, "", 0, kControl, kId);
        pump();
        s_commands.clear();
        c.act(*m_backend, m_parent, control);
        pump();
        ASSERT_EQ(s_commands.size(), 1u);
        const Command& got = s_commands[0];
        EXPECT_EQ(got.id, kId);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(got.control, control);
        EXPECT_EQ(got.wParam, (static_cast<WPARAM>(c.code) << 16) | kId) << "nothing else";
        DestroyWindow(m_parent);
    }
}

} // namespace
} // namespace plat::controls::test
