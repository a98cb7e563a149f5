// web/page_screen.h: the steps' screen on the page: input given as if from the page, through
// the browser backend. The page's clock is the browser's, and the page writes no files, so
// wait:, expose, shot: and screen: are not for it.
#pragma once

#include "platform/backend/web_backend.h"
#include "tools/steps/step_screen.h"

class PageScreen final : public StepScreen {
public:
    explicit PageScreen(plat::web::WebBackend& page) : m_page(page) {}

    void Click(plat::Point screen) override { m_page.click(screen); }
    void Key(int virtual_key, bool shift, bool ctrl) override;
    void TypeText(std::string_view text) override;
    bool PassTime(uint64_t us, std::string& why) override;
    bool Expose(plat::SurfaceId id, std::string& why) override;
    bool SaveMainWindow(plat::SurfaceId id, const std::string& file, std::string& why) override;
    bool SaveScreen(const std::string& file, std::string& why) override;

private:
    void Push(const std::vector<plat::InputEvent>& events);

    plat::web::WebBackend& m_page;
};
