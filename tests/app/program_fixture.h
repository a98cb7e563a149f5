// tests/app/program_fixture.h: WinMain run in this process on a headless 1024 x 768 screen, with
// steps carried out whenever the program is idle, and the program's state open to the test.
// Every test ends with the GDI objects, DCs, memory blocks and files it began with, and no call
// the layer does not support.
#pragma once

#include "app/main_window.h"
#include "graph/graph_state.h"
#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/gdi/gdi.h"
#include "platform/handles.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "tests/app/fresh_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::test {

// A step returns true when it gave the program input or time, false when it only looked.
using ProgramStep = std::function<bool(plat::HeadlessBackend&)>;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{1024, 768});
        m_screen = backend.get();
        plat::set_backend(std::move(backend));
        m_blocks_before = plat::kernel::live_global_blocks();
        m_local_blocks_before = plat::kernel::live_local_blocks();
        m_files_before = plat::kernel::open_files();
        m_objects_before = plat::gdi::live_objects();
        m_dcs_before = plat::gdi::live_dcs();
        m_unsupported_before = plat::unsupported_count();
    }
    void TearDown() override {
        plat::user::reset();
        plat::kernel::set_module_file_name(nullptr);
        EXPECT_EQ(plat::kernel::live_global_blocks(), m_blocks_before);
        EXPECT_EQ(plat::kernel::live_local_blocks(), m_local_blocks_before);
        EXPECT_EQ(plat::kernel::open_files(), m_files_before);
        EXPECT_EQ(plat::gdi::live_objects(), m_objects_before);
        EXPECT_EQ(plat::gdi::live_dcs(), m_dcs_before);
        EXPECT_EQ(plat::unsupported_count(), m_unsupported_before);
    }

    static HINSTANCE Instance() {
        return plat::to_api<HINSTANCE>(plat::pack_handle(plat::HandleKind::Instance, 0, 1));
    }

    // Runs WinMain through the steps; after them the window is closed as Close would.
    int RunProgram(std::vector<ProgramStep> steps, HINSTANCE previous = 0) {
        size_t next = 0;
        m_screen->set_idle_handler([&] {
            while (next < steps.size()) {
                if (steps[next++](*m_screen)) {
                    return true;
                }
            }
            if (!IsWindow(g_hwndMain)) {
                return false;
            }
            PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
            m_screen->advance_by(0);
            return true;
        });
        char command_line[] = "";
        const int code = WinMain(Instance(), previous, command_line, SW_SHOWNORMAL);
        m_screen->set_idle_handler(nullptr);
        EXPECT_EQ(next, steps.size()) << "the program ended before all steps were carried out";
        return code;
    }

    static ProgramStep Click(int id) {
        return [id](plat::HeadlessBackend& screen) {
            RECT r;
            EXPECT_TRUE(GetWindowRect(GetDlgItem(g_hwndMain, id), &r));
            screen.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            return true;
        };
    }
    static ProgramStep Type(const char* text) {
        return [text](plat::HeadlessBackend& screen) {
            HWND edit = GetDlgItem(g_hwndMain, IDC_COEFFICIENT);
            RECT r;
            EXPECT_TRUE(GetWindowRect(edit, &r));
            SetWindowText(edit, "");
            screen.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            screen.type_text(text);
            return true;
        };
    }
    static ProgramStep Wait(uint64_t ms) {
        return [ms](plat::HeadlessBackend& screen) {
            screen.advance_by(ms * 1000);
            return true;
        };
    }
    static ProgramStep Check(std::function<void()> check) {
        return [check](plat::HeadlessBackend&) {
            check();
            return false;
        };
    }

    plat::HeadlessBackend* m_screen = nullptr;
    size_t m_blocks_before = 0;
    size_t m_local_blocks_before = 0;
    size_t m_files_before = 0;
    size_t m_objects_before = 0;
    size_t m_dcs_before = 0;
    size_t m_unsupported_before = 0;
};

} // namespace morvane::test
