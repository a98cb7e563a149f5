// The program's start, its state through an animation, its message handling and its end.
#include "app/bitmap_path.h"
#include "platform/user/user_internal.h"
#include "tests/app/program_fixture.h"
#include "tests/app/snapshot_run.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace morvane::test {
namespace {

bool TimerRunning() {
    return plat::user::next_timer_deadline() != UINT64_MAX;
}

TEST_F(ProgramTest, StartsCentredWithItsChildrenAndEndsWithZero) {
    const int code = RunProgram({Check([] {
        RECT r;
        ASSERT_TRUE(GetWindowRect(g_hwndMain, &r));
        EXPECT_EQ(r.left, 202);
        EXPECT_EQ(r.top, 228);
        EXPECT_EQ(r.right - r.left, 622);
        EXPECT_EQ(r.bottom - r.top, 321);
        const struct {
            int id;
            RECT rect;
        } children[] = {{IDC_COEFFICIENT, {111, 170, 191, 195}},
                        {IDC_PLOT, {61, 238, 141, 263}},
                        {IDC_CLOSE, {171, 238, 251, 263}},
                        {IDC_GRAPH, {336, 50, 592, 270}}};
        for (const auto& child : children) {
            SCOPED_TRACE(child.id);
            RECT c;
            ASSERT_TRUE(GetWindowRect(GetDlgItem(g_hwndMain, child.id), &c));
            EXPECT_EQ(c.left - r.left, child.rect.left);
            EXPECT_EQ(c.top - r.top, child.rect.top);
            EXPECT_EQ(c.right - r.left, child.rect.right);
            EXPECT_EQ(c.bottom - r.top, child.rect.bottom);
        }
        EXPECT_EQ(GetFocus(), GetDlgItem(g_hwndMain, IDC_COEFFICIENT));
        EXPECT_EQ(g_generation, 0);
        EXPECT_FALSE(TimerRunning());
    })});
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(g_hwndMain));
}

TEST_F(ProgramTest, TheTickAfterPoint999StopsTheTimer) {
    const int code = RunProgram({
        Type("1"),
        Click(IDC_PLOT),
        Check([] {
            EXPECT_EQ(g_coefficient, 1.0f);
            EXPECT_EQ(g_generation, 1);
            EXPECT_TRUE(TimerRunning());
        }),
        Wait(600),
        Check([] { EXPECT_EQ(g_generation, 101); }),
        Wait(5394), // 999 ticks after the Plot: point 999 drawn
        Check([] {
            EXPECT_EQ(g_generation, 1000);
            EXPECT_TRUE(TimerRunning());
        }),
        Wait(6), // the next tick stops the timer and draws nothing
        Check([] {
            EXPECT_EQ(g_generation, 1000);
            EXPECT_FALSE(TimerRunning());
        }),
    });
    EXPECT_EQ(code, 0);
}

TEST_F(ProgramTest, ARefusedTextKeepsTheCoefficientAndTheSeries) {
    RunProgram({Type("0.25"), Click(IDC_PLOT), Wait(60), Type("0.5x"), Click(IDC_PLOT), Check([] {
                    // The box is open; behind it the animation goes on.
                    EXPECT_EQ(g_coefficient, 0.25f);
                    EXPECT_TRUE(plat::user::open_message_box() != 0);
                }),
                Wait(60), Check([] {
                    EXPECT_EQ(g_generation, 21);
                    EXPECT_EQ(g_coefficient, 0.25f);
                }),
                [](plat::HeadlessBackend& screen) {
                    screen.key(VK_RETURN);
                    return true;
                },
                Check([] { EXPECT_EQ(plat::user::open_message_box(), HWND{}); })});
}

TEST_F(ProgramTest, CommandsOtherThanPlotAndCloseArePassedOn) {
    RunProgram({Check([] {
        for (WPARAM command :
             {WPARAM{0}, WPARAM{3}, MAKEWPARAM(IDC_COEFFICIENT, EN_CHANGE), WPARAM{IDC_GRAPH}}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(MAINDLGPROC(g_hwndMain, WM_COMMAND, command, 0), FALSE);
        }
        EXPECT_EQ(MAINDLGPROC(g_hwndMain, WM_CLOSE, 0, 0), FALSE);
        EXPECT_EQ(MAINDLGPROC(g_hwndMain, WM_KEYDOWN, VK_RETURN, 0), FALSE);
        EXPECT_TRUE(IsWindow(g_hwndMain));
    })});
}

// The id is the low word of wParam; the high word is the code, which the program ignores.
TEST_F(ProgramTest, ACommandIsKnownByItsIdWhateverItsCode) {
    RunProgram({Type("0.5"), Check([] {
                    // Code 1, as an accelerator sends it.
                    SendMessage(g_hwndMain, WM_COMMAND, MAKEWPARAM(IDC_PLOT, 1), 0);
                    EXPECT_EQ(g_coefficient, 0.5f);
                    EXPECT_EQ(g_generation, 1);
                    EXPECT_TRUE(TimerRunning());
                })});
}

TEST_F(ProgramTest, TheCloseButtonEndsTheProgramWithZero) {
    EXPECT_EQ(RunProgram({Click(IDC_CLOSE)}), 0);
    EXPECT_FALSE(IsWindow(g_hwndMain));
}

TEST_F(ProgramTest, ASecondStartReadsNoPictureAndMakesNoWindow) {
    plat::kernel::set_module_file_name("/nonexistent/folder/morvane");
    char command_line[] = "";
    EXPECT_EQ(WinMain(Instance(), Instance(), command_line, SW_SHOWNORMAL), 0);
    EXPECT_EQ(g_hwndMain, HWND{});
    EXPECT_EQ(g_bitmapPath[0], '\0');
    EXPECT_EQ(plat::kernel::open_files(), 0u);
}

// What the program's box showed: its caption, the texts drawn into it, and its stop mark.
struct BoxSeen {
    int boxes = 0;
    std::string caption;
    std::string text;
    bool stop_mark = false;
};

// At the program's first idle moment with a box open, reads the box and presses Enter in it.
void CloseBoxWhenIdle(plat::HeadlessBackend& screen, BoxSeen& seen) {
    plat::gdi::start_recording();
    screen.set_idle_handler([&screen, &seen] {
        HWND box = plat::user::open_message_box();
        if (box == 0) {
            return false;
        }
        ++seen.boxes;
        char caption[64] = "";
        GetWindowText(box, caption, sizeof caption);
        seen.caption = caption;
        for (const plat::gdi::Call& call : plat::gdi::stop_recording()) {
            if (call.name == "DrawText") {
                seen.text += call.text + "\n";
            }
        }
        // The mark's red above its cross, left of the text and below the caption bar.
        if (const plat::Surface* shown = screen.presented(plat::user::surface_of(box))) {
            seen.stop_mark = shown->at(1 + 16 + 16, 1 + 20 + 16 + 4) == 0xE81123u;
        }
        screen.key(VK_RETURN);
        return true;
    });
}

// The start ends with 0 after the stderr line and a box captioned "Morvane" with the stop mark,
// which names the file and the reason; Enter closes it.
TEST_F(ProgramTest, NoPictureOrAPathTooLongEndsWithZeroAfterABoxThatSaysWhy) {
    const std::string too_long = "/" + std::string(800, 'd') + "/morvane";
    const struct {
        std::string program;
        const char* err;
        const char* box; // a part of the box's text
    } cases[] = {
        {"/nonexistent/folder/morvane", "morvane: /nonexistent/folder/BKGND.BMP: not found\n",
         "/nonexistent/folder/BKGND.BMP\nNot found."},
        {too_long, "morvane: BKGND.BMP: the program file's path is unknown or too long\n",
         "longer than 259 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.size());
        plat::kernel::set_module_file_name(c.program.c_str());
        char command_line[] = "";
        BoxSeen seen;
        CloseBoxWhenIdle(*m_screen, seen);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(WinMain(Instance(), 0, command_line, SW_SHOWNORMAL), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        m_screen->set_idle_handler(nullptr);
        EXPECT_EQ(seen.boxes, 1);
        EXPECT_EQ(seen.caption, "Morvane");
        EXPECT_NE(seen.text.find(c.box), std::string::npos) << seen.text;
        EXPECT_TRUE(seen.stop_mark);
        EXPECT_EQ(g_hwndMain, HWND{});
        EXPECT_TRUE(m_screen->surfaces_bottom_to_top().empty());
    }
}

// Windows gives a program file a path of up to 259 characters; the program takes them all.
TEST_F(ProgramTest, AProgramPathOf255To259CharactersFindsItsPicture) {
    const std::string folder = ::testing::TempDir() + "program_path_" + std::to_string(getpid());
    for (size_t length : {255u, 259u}) {
        SCOPED_TRACE(length);
        const std::string picture_folder =
            folder + "/" + std::string(length - folder.size() - 2 - 7, 'p');
        const std::string program = picture_folder + "/morvane";
        ASSERT_EQ(program.size(), length);
        std::filesystem::create_directories(picture_folder);
        std::filesystem::copy_file(ProgramFolder() + "/BKGND.BMP", picture_folder + "/BKGND.BMP");
        plat::kernel::set_module_file_name(program.c_str());
        EXPECT_EQ(RunProgram({Check([] { EXPECT_TRUE(IsWindow(g_hwndMain)); })}), 0);
        EXPECT_EQ(std::string(g_bitmapPath), picture_folder + "/BKGND.BMP");
        std::filesystem::remove_all(folder);
        // The next start as a fresh one: its class not yet registered.
        plat::user::reset();
        ResetProgram();
    }
}

TEST(BitmapPath, ReplacesTheProgramNameAfterTheLastSeparator) {
    const struct {
        const char* program;
        int size;
        const char* path; // null: refused, unchanged
    } cases[] = {
        {"/usr/lib/morvane/morvane", 256, "/usr/lib/morvane/BKGND.BMP"},
        {"C:\\MORVANE\\MORVANE.EXE", 256, "C:\\MORVANE\\BKGND.BMP"},
        {"/a/b\\c", 256, "/a/b\\BKGND.BMP"},
        {"/x", 11, "/BKGND.BMP"},
        {"/x", 10, nullptr},
        {"morvane", 256, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        char path[256];
        std::strcpy(path, c.program);
        EXPECT_EQ(MakeBitmapPath(path, c.size), c.path ? TRUE : FALSE);
        EXPECT_STREQ(path, c.path ? c.path : c.program);
    }
}

} // namespace
} // namespace morvane::test
