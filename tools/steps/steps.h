// tools/steps/steps.h: the steps a run of the program carries out, as written: on
// morvane-snapshot's command line, and made from the page's link (web/link.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class StepKind {
    Type,
    Key,
    ClickPlot,
    ClickClose,
    ClickOk,
    ClickAt,
    Wait,
    Expose,
    Shot,
    Screen
};

struct Step {
    StepKind kind;
    std::string text; // the step as written, for messages
    std::string arg;  // Type: the text; Shot, Screen: the file
    int key = 0;      // Key: the virtual key
    int x = 0, y = 0; // ClickAt: main-window client coordinates
    uint64_t ms = 0;  // Wait
};

// The step, or none when it is not one (unknown verb, bad number, a file name without .png),
// with `why` saying what is wrong: "not a step", or more where that would say too little.
std::optional<Step> ParseStep(const std::string& text, std::string& why);

// The steps with what each does, the key names key: takes and the buttons click: takes, for
// --help: written from the very tables ParseStep reads.
std::string StepsHelp();
