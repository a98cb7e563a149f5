// web/main.cpp: main() of the page's program: Morvane over the browser backend, with what the
// page's link asks for (web/link.h), and the page told when the program has ended.
#include "platform/backend/web_backend.h"
#include "platform/entry.h"
#include "platform/win16/user.h"
#include "web/link.h"

#include <memory>

int main(int argc, char** argv) {
    auto backend = std::make_unique<plat::web::WebBackend>();
    plat::web::WebBackend& page = *backend;
    LinkSteps link(page, ParseLinkArguments(argc, argv));
    page.set_idle_handler([&link] { return link.OnIdle(); });
    // Each tab is a program of its own: no single-instance channel.
    plat::EntryOptions entry;
    entry.instance_channel = false;
    char* program_only[] = {argv[0], nullptr};
    const int exit_code = plat::run_program(WinMain, std::move(backend), 1, program_only, entry);
    page.close_page(exit_code);
    return exit_code;
}
