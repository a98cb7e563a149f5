// What the control tests share: a headless backend, a top-level parent that records the
// WM_COMMAND messages its children send, and views of the parent's framebuffer.
#pragma once

#include "platform/backend/headless.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plat::controls::test {

// A WM_COMMAND as the parent received it, read where a native Win32 build finds its parts:
// the id in LOWORD(wParam), the code in HIWORD(wParam), the control's handle in lParam.
struct Command {
    WORD id;
    WORD code;
    HWND control;
    WPARAM wParam = 0; // as sent, so that a test can see nothing else rides in it
    friend bool operator==(const Command& a, const Command& b) {
        return a.id == b.id && a.code == b.code && a.control == b.control;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::reset();
        start_layer();
        auto backend = std::make_unique<HeadlessBackend>(Size{640, 480});
        m_backend = backend.get();
        set_backend(std::move(backend));
        s_commands.clear();
        s_parent_paint = RGB(0, 0, 0);
        m_unsupported = unsupported_count();
        m_states = live_states();
        m_dcs = gdi::live_dcs();
        m_objects = gdi::live_objects();
        WNDCLASS wc{};
        wc.lpfnWndProc = parent_proc;
        wc.lpszClassName = "ControlsTestParent";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    void TearDown() override {
        user::reset();
        EXPECT_EQ(live_states(), m_states);
        EXPECT_EQ(gdi::live_dcs(), m_dcs);
        EXPECT_EQ(gdi::live_objects(), m_objects);
    }

    // A visible top-level window at the screen's origin, so screen and client coordinates agree.
    HWND make_parent(int w, int h) {
        m_parent = CreateWindow("ControlsTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h,
                                nullptr, nullptr, nullptr, nullptr);
        return m_parent;
    }

    HWND make_child(const char* cls, const char* text, DWORD style, RECT r, int id) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, m_parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    }

    // Runs the loop until the script is used up and nothing is left to do.
    void pump() { user::run_until(m_backend->now_us() + 1000); }

    // The parent's framebuffer inside r (parent client coordinates).
    PixelsView pixels(RECT r) {
        std::shared_ptr<Surface> fb = user::framebuffer_of(m_parent);
        PixelsView all = fb->view();
        return {all.row(r.top) + r.left, r.right - r.left, r.bottom - r.top, all.stride};
    }

    bool unsupported_since_setup() const { return unsupported_count() != m_unsupported; }

    static std::string text_of(HWND hwnd) {
        char buffer[256];
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    inline static std::vector<Command> s_commands;
    inline static COLORREF s_parent_paint = RGB(0, 0, 0);
    HeadlessBackend* m_backend = nullptr;
    HWND m_parent = nullptr;

private:
    // Paints itself in s_parent_paint, so that a child painting outside its rectangle shows.
    static LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept {
        if (message == WM_COMMAND) {
            s_commands.push_back(
                {LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam), wParam});
            return 0;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            fill_rect(hdc, client, s_parent_paint);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    size_t m_unsupported = 0;
    size_t m_states = 0;
    size_t m_dcs = 0;
    size_t m_objects = 0;
};

} // namespace plat::controls::test
