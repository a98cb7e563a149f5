// tests/platform/user/user_fixture.h: USER on a fresh headless backend, with a probe class
// whose procedure logs every message and answers the ones a test gives handlers for.
#pragma once

#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/start.h"
#include "platform/user/user.h"
#include "platform/win16.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace morvane::test {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint64_t at_us;
};

using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

class UserTest : public ::testing::Test {
protected:
    static constexpr const char* kProbe = "Probe";
    static constexpr const char* kInkProbe = "InkProbe"; // erased black, COLOR_WINDOWTEXT

    void SetUp() override {
        plat::user::reset();
        plat::start_layer();
        auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{640, 480});
        m_hb = backend.get();
        plat::set_backend(std::move(backend));
        s_current = this;
        register_probe(kProbe, nullptr);
        register_probe(kInkProbe, reinterpret_cast<HBRUSH>(COLOR_WINDOWTEXT + 1));
        m_dcs_before = plat::gdi::live_dcs();
        m_unsupported_before = plat::unsupported_count();
    }
    void TearDown() override {
        plat::user::reset();
        EXPECT_EQ(plat::gdi::live_dcs(), m_dcs_before);
        s_current = nullptr;
    }

    plat::HeadlessBackend& hb() { return *m_hb; }
    size_t unsupported_since_setup() const {
        return plat::unsupported_count() - m_unsupported_before;
    }

    HWND popup(plat::Rect r, DWORD extra = WS_VISIBLE, const char* cls = kProbe) {
        return CreateWindow(cls, "probe", WS_POPUP | extra, r.left, r.top, r.width(), r.height(),
                            nullptr, nullptr, nullptr, nullptr);
    }
    HWND child(HWND parent, int id, plat::Rect r, DWORD extra = WS_VISIBLE,
               const char* cls = kProbe) {
        return CreateWindow(cls, "", WS_CHILD | extra, r.left, r.top, r.width(), r.height(), parent,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }

    // The logged messages among `only`, in order, with their windows.
    std::vector<std::pair<HWND, UINT>> seen(std::initializer_list<UINT> only) const {
        std::set<UINT> keep(only);
        std::vector<std::pair<HWND, UINT>> out;
        for (const Logged& l : log) {
            if (keep.count(l.message)) {
                out.emplace_back(l.hwnd, l.message);
            }
        }
        return out;
    }
    size_t count(HWND hwnd, UINT message) const {
        size_t n = 0;
        for (const Logged& l : log) {
            n += l.hwnd == hwnd && l.message == message;
        }
        return n;
    }

    // The pixels last presented for a top-level window.
    plat::Surface presented(HWND hwnd) {
        const plat::Surface* s = hb().presented(plat::user::surface_of(hwnd));
        return s ? *s : plat::Surface(0, 0);
    }

    std::vector<Logged> log;
    // Per message: the answer instead of DefWindowProc's, for every probe window.
    std::map<UINT, Handler> on;

private:
    static LRESULT CALLBACK probe_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        UserTest* t = s_current;
        if (!t) {
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        t->log.push_back({hwnd, message, wParam, lParam, plat::backend().now_us()});
        if (auto it = t->on.find(message); it != t->on.end()) {
            Handler h = it->second; // the handler may replace itself
            return h(hwnd, wParam, lParam);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static void register_probe(const char* name, HBRUSH brush) {
        WNDCLASS wc{};
        wc.lpfnWndProc = probe_proc;
        wc.hbrBackground = brush;
        wc.lpszClassName = name;
        ASSERT_TRUE(RegisterClass(&wc));
    }

    plat::HeadlessBackend* m_hb = nullptr;
    size_t m_dcs_before = 0;
    size_t m_unsupported_before = 0;
    static inline UserTest* s_current = nullptr;
};

// Fills r (client coordinates) with a colour, a one-pixel line per row: the GDI has no brushes.
inline void ink(HDC hdc, RECT r, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    for (LONG y = r.top; y < r.bottom; ++y) {
        MoveTo(hdc, r.left, y);
        LineTo(hdc, r.right, y);
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// A WM_PAINT handler that inks the whole client area (the DC clips it to the update region).
inline Handler paint_with(COLORREF color) {
    return [color](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        ink(hdc, r, color);
        EndPaint(hwnd, &ps);
        return 0;
    };
}

} // namespace morvane::test
