// The program's frames, headless: a tick presents a few pixels around its new segment, an
// uncovered window all of it, and after every present the host's copy of each window is its
// framebuffer.
#include "tests/app/program_fixture.h"
#include "tests/support/pixels.h"

#include <span>

namespace morvane::test {
namespace {

// Compares what the host holds with the framebuffer after every present.
class CheckedHost : public plat::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void present(plat::SurfaceId id, plat::PixelsView client_area,
                 std::span<const plat::Rect> changed) override {
        HeadlessBackend::present(id, client_area, changed);
        ++checked;
        const plat::Surface* shown = presented(id);
        for (int y = 0; y < client_area.h; ++y) {
            for (int x = 0; x < client_area.w; ++x) {
                if (shown->at(x, y) != client_area.at(x, y)) {
                    ++stale;
                    return;
                }
            }
        }
    }
    int checked = 0;
    int stale = 0; // presents after which the host showed something else
};

class Frames : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        auto host = std::make_unique<CheckedHost>(plat::Size{1024, 768});
        m_host = host.get();
        m_screen = host.get();
        plat::set_backend(std::move(host));
    }
    std::vector<plat::Rect> LastRects() const {
        return m_host->last_presented_rects(plat::user::surface_of(g_hwndMain));
    }
    CheckedHost* m_host = nullptr;
};

constexpr plat::Rect kPanel{336, 50, 592, 270}; // the graph panel in the main window

TEST_F(Frames, ATickPresentsItsSegmentAndEveryFrameIsTheFramebuffer) {
    const int code = RunProgram({
        Type("0.5"),
        Click(IDC_PLOT),
        Wait(600),
        Check([&] {
            // The 2-pixel pen's segment to the newest point, with its caps.
            const std::vector<plat::Rect> rects = LastRects();
            ASSERT_EQ(rects.size(), 1u);
            const plat::Rect r = rects[0];
            EXPECT_EQ(r.intersect(kPanel), r);
            EXPECT_TRUE(r.contains({kPanel.left + g_lastPoint.x, kPanel.top + g_lastPoint.y}));
            EXPECT_LE(r.width() * r.height(), 6 * 6) << r.width() << " x " << r.height();
        }),
        [](plat::HeadlessBackend& screen) {
            screen.expose(plat::user::surface_of(g_hwndMain));
            return true;
        },
        Check([&] {
            EXPECT_EQ(LastRects(), (std::vector<plat::Rect>{{0, 0, 622, 321}}));
        }),
        Type("1.5"),
        Click(IDC_PLOT), // refused: a message box over the window
        Wait(300),
        [](plat::HeadlessBackend& screen) {
            screen.key(VK_RETURN);
            return true;
        },
        Wait(6000),
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(m_host->checked, 1000);
    EXPECT_EQ(m_host->stale, 0);
}

} // namespace
} // namespace morvane::test
