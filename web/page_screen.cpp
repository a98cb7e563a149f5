// web/page_screen.cpp: PageScreen: key strokes as the layer's events, and what a page cannot.
#include "web/page_screen.h"

#include "platform/backend/strokes.h"

void PageScreen::Push(const std::vector<plat::InputEvent>& events) {
    for (const plat::InputEvent& event : events) {
        m_page.push(event);
    }
}

void PageScreen::Key(int virtual_key, bool shift, bool ctrl) {
    Push(plat::strokes::key(virtual_key, shift, ctrl));
}

void PageScreen::TypeText(std::string_view text) {
    Push(plat::strokes::text(text));
}

// The browser's clock runs by itself: there is nothing to wait for with input given.
bool PageScreen::PassTime(uint64_t us, std::string& why) {
    if (us == 0) {
        return true;
    }
    why = "the page's clock is the browser's";
    return false;
}

bool PageScreen::Expose(plat::SurfaceId, std::string& why) {
    why = "the page keeps what it shows";
    return false;
}

bool PageScreen::SaveMainWindow(plat::SurfaceId, const std::string&, std::string& why) {
    why = "the page writes no files";
    return false;
}

bool PageScreen::SaveScreen(const std::string&, std::string& why) {
    why = "the page writes no files";
    return false;
}
