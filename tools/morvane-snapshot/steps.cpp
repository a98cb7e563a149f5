// tools/morvane-snapshot/steps.cpp: ParseStep.
#include "tools/morvane-snapshot/steps.h"

#include "platform/win16.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the text of one step into a Step, or into nullopt when the text is malformed. ParseStep
// cuts it at the first colon into a verb and an argument, stores the whole text and the argument
// in the Step, then sets the kind and the fields which that kind needs. Click targets go through
// ParseClick, and numbers through ParseNumber with a limit. No state is kept between calls.
struct KeyName {
    const char* name;
    int key;
};

const KeyName kKeys[] = {
    {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Left", VK_LEFT},    {"Right", VK_RIGHT},
    {"Home", VK_HOME},      {"End", VK_END},       {"Enter", VK_RETURN}, {"Tab", VK_TAB},
    {"Escape", VK_ESCAPE},  {"Space", VK_SPACE},
};

// A whole decimal number in [0, limit]; none for anything else.
std::optional<long> ParseNumber(const std::string& text, long limit) {
    // Nine digits at most stay below 2^31, so strtol cannot overflow even where long has 32 bits.
    // The digit check shuts out signs, spaces and trailing text, which strtol would accept.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value <= limit ? std::optional<long>(value) : std::nullopt;
}

std::optional<Step> ParseClick(Step step, const std::string& where) {
    if (where == "plot") {
        step.kind = StepKind::ClickPlot;
    } else if (where == "close") {
        step.kind = StepKind::ClickClose;
    } else if (where == "ok") {
        step.kind = StepKind::ClickOk;
    } else {
        const size_t comma = where.find(',');
        if (comma == std::string::npos) {
            return std::nullopt;
        }
        // "120,45" gives x 120 and y 45. A second comma falls into the y part, where ParseNumber
        // rejects it.
        std::optional<long> x = ParseNumber(where.substr(0, comma), 32767);
        std::optional<long> y = ParseNumber(where.substr(comma + 1), 32767);
        if (!x || !y) {
            return std::nullopt;
        }
        step.kind = StepKind::ClickAt;
        step.x = static_cast<int>(*x);
        step.y = static_cast<int>(*y);
    }
    return step;
}

} // namespace

std::optional<Step> ParseStep(const std::string& text) {
    const size_t colon = text.find(':');
    const std::string verb = text.substr(0, colon);
    // Only the first colon splits, so "type:a:b" has the argument "a:b".
    const std::string arg = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    // Expose is just the starting kind; the branches for other verbs overwrite it before they
    // return the step.
    Step step{StepKind::Expose, text, arg};
    if (verb == "expose" && colon == std::string::npos) {
        return step;
    }
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    if (verb == "type") {
        step.kind = StepKind::Type;
        return step;
    }
    if (verb == "key") {
        for (const KeyName& k : kKeys) {
            if (arg == k.name) {
                step.kind = StepKind::Key;
                step.key = k.key;
                return step;
            }
        }
        return std::nullopt;
    }
    if (verb == "click") {
        return ParseClick(step, arg);
    }
    if (verb == "wait") {
        // At most a day of virtual time.
        std::optional<long> ms = ParseNumber(arg, 86400000);
        if (!ms) {
            return std::nullopt;
        }
        step.kind = StepKind::Wait;
        step.ms = static_cast<uint64_t>(*ms);
        return step;
    }
    if ((verb == "shot" || verb == "screen") && !arg.empty()) {
        step.kind = verb == "shot" ? StepKind::Shot : StepKind::Screen;
        return step;
    }
    return std::nullopt;
}
