// tools/morvane-snapshot/headless_screen.h: the steps' screen for a snapshot: the headless
// backend, its virtual clock, and the pictures written as PNG files.
#pragma once

#include "platform/backend/headless.h"
#include "tools/steps/step_screen.h"

class HeadlessScreen final : public StepScreen {
public:
    explicit HeadlessScreen(plat::HeadlessBackend& screen) : m_screen(screen) {}

    void Click(plat::Point screen) override { m_screen.click(screen); }
    void Key(int virtual_key, bool shift, bool ctrl) override {
        m_screen.key(virtual_key, shift, ctrl);
    }
    void TypeText(std::string_view text) override { m_screen.type_text(text); }
    bool PassTime(uint64_t us, std::string& why) override;
    bool Expose(plat::SurfaceId id, std::string& why) override;
    bool SaveMainWindow(plat::SurfaceId id, const std::string& file, std::string& why) override;
    bool SaveScreen(const std::string& file, std::string& why) override;

private:
    plat::HeadlessBackend& m_screen;
};
