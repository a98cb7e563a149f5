// web/link.cpp: ParseLinkArguments.
#include "web/link.h"

#include "platform/backend/ansi.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// Turns the program's arguments into steps by writing each as step text for ParseStep. Text that
// it refuses is dropped without a message.
void Add(std::vector<Step>& steps, const std::string& text) {
    std::string why;
    if (std::optional<Step> step = ParseStep(text, why)) {
        steps.push_back(*step);
    }
}

} // namespace

std::vector<Step> ParseLinkArguments(int argc, char** argv) {
    std::optional<std::string> text;
    bool plot = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--type") == 0 && i + 1 < argc) {
            text = argv[++i];
        } else if (std::strcmp(argv[i], "--plot") == 0) {
            plot = true;
        }
    }
    std::vector<Step> steps;
    // An empty --type still gives a step, unlike an absent one. Typing comes before the click
    // whatever the arguments' order.
    if (text) {
        Add(steps, "type:" + plat::ansi::from_utf8(*text));
    }
    if (plot) {
        Add(steps, "click:plot");
    }
    return steps;
}
