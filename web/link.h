// web/link.h: what a link to the page asks for. `index.html?s=0.25` types 0.25 into the edit
// box once the window is up, as a person would (a click into the box, Ctrl+A, the keys);
// `&plot=1` then presses Plot. The page's script reads the address and passes the two on as
// the program's arguments: --type TEXT and --plot.
#pragma once

#include "platform/backend/web_backend.h"
#include "platform/win16.h"

#include <optional>
#include <string>

struct LinkRequest {
    std::optional<std::string> text; // UTF-8, as the address gave it
    bool plot = false;
};

// Unknown arguments are ignored: a link is no place for errors.
LinkRequest ParseLinkArguments(int argc, char** argv);

// Carries the request out once, when the program first waits with its main window shown.
class LinkSteps {
public:
    LinkSteps(plat::web::WebBackend& page, LinkRequest request)
        : m_page(page), m_request(std::move(request)) {}

    // The page's idle handler: true when it gave the program input.
    bool OnIdle();

private:
    bool ClickCentreOf(HWND hwnd);

    plat::web::WebBackend& m_page;
    LinkRequest m_request;
    bool m_done = false;
};
