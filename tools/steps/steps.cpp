// tools/steps/steps.cpp: ParseStep and StepsHelp, both read from the tables below.
#include "tools/steps/steps.h"

#include "platform/win16.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reads written steps and prints their help from the same tables, so a row added to one reaches
// both. ParseStep splits the text at its first colon and tries each form whose verb fits, until
// that form's reader accepts the argument. The reader sets the step's kind and whatever values it
// took from the argument.
struct KeyName {
    const char* name;
    int key;
};

const KeyName kKeys[] = {
    {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Left", VK_LEFT},    {"Right", VK_RIGHT},
    {"Home", VK_HOME},      {"End", VK_END},       {"Enter", VK_RETURN}, {"Tab", VK_TAB},
    {"Escape", VK_ESCAPE},  {"Space", VK_SPACE},
};

struct Button {
    const char* name;
    StepKind kind;
    const char* what;
};

const Button kButtons[] = {
    {"plot", StepKind::ClickPlot, "the Plot button"},
    {"close", StepKind::ClickClose, "the Close button"},
    {"ok", StepKind::ClickOk, "a message box's OK button"},
};

// A whole decimal number in [0, limit]; none for anything else.
std::optional<long> ParseNumber(const std::string& text, long limit) {
    // Nine digits at most, leading zeros included, fit even a 32-bit long, so strtol cannot
    // overflow. Signs, spaces and empty text are refused here too.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value <= limit ? std::optional<long>(value) : std::nullopt;
}

// Each reads a step's argument into `step`; false, with `why` set if "not a step" says too
// little, when the argument is not one the step takes.
using ArgumentReader = bool (*)(const std::string& arg, Step& step, std::string& why);

// Any text will do, even none: ParseStep has already put it in step.arg.
bool ReadText(const std::string&, Step& step, std::string&) {
    step.kind = StepKind::Type;
    return true;
}

// Names match exactly, case included: Enter is a key, enter is not.
bool ReadKey(const std::string& arg, Step& step, std::string&) {
    for (const KeyName& k : kKeys) {
        if (arg == k.name) {
            step.kind = StepKind::Key;
            step.key = k.key;
            return true;
        }
    }
    return false;
}

bool ReadButton(const std::string& arg, Step& step, std::string&) {
    for (const Button& b : kButtons) {
        if (arg == b.name) {
            step.kind = b.kind;
            return true;
        }
    }
    return false;
}

// Splits at the first comma: 10,20 gives x 10 and y 20, while 1,2,3 fails because 2,3 is not a
// number. A missing half is empty and fails as well.
bool ReadPoint(const std::string& arg, Step& step, std::string&) {
    const size_t comma = arg.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    std::optional<long> x = ParseNumber(arg.substr(0, comma), 32767);
    std::optional<long> y = ParseNumber(arg.substr(comma + 1), 32767);
    if (!x || !y) {
        return false;
    }
    step.kind = StepKind::ClickAt;
    step.x = static_cast<int>(*x);
    step.y = static_cast<int>(*y);
    return true;
}

bool ReadMilliseconds(const std::string& arg, Step& step, std::string&) {
    constexpr long kLongestWaitMs = 24L * 60 * 60 * 1000; // a day of virtual time
    std::optional<long> ms = ParseNumber(arg, kLongestWaitMs);
    if (!ms) {
        return false;
    }
    step.kind = StepKind::Wait;
    step.ms = static_cast<uint64_t>(*ms);
    return true;
}

bool ReadNothing(const std::string&, Step& step, std::string&) {
    step.kind = StepKind::Expose;
    return true;
}

// The tool writes PNG only; a name that says otherwise would mislead whoever opens the file.
bool IsPngName(const std::string& arg, std::string& why) {
    // The length test refuses a bare .png; the ending is matched with its case, so a.PNG is
    // refused as well.
    if (arg.size() > 4 && arg.ends_with(".png")) {
        return true;
    }
    why = "the picture's file name must end in .png";
    return false;
}

// The kind is set even when the name is refused: ParseStep then drops the step and keeps only why.
bool ReadWindowPicture(const std::string& arg, Step& step, std::string& why) {
    step.kind = StepKind::Shot;
    return IsPngName(arg, why);
}

bool ReadScreenPicture(const std::string& arg, Step& step, std::string& why) {
    step.kind = StepKind::Screen;
    return IsPngName(arg, why);
}

// One way of writing a step: VERB:ARGUMENT, or VERB alone when argument is null.
struct StepForm {
    const char* verb;
    const char* argument;
    const char* what;
    ArgumentReader read;
};

// The two click rows are tried in turn: 10,20 is no button's name, so ReadButton fails and
// ReadPoint gets it.
const StepForm kForms[] = {
    {"type", "TEXT", "type TEXT into the coefficient box, in place of its text", ReadText},
    {"key", "NAME", "press the key NAME (names below)", ReadKey},
    {"click", "BUTTON", "click the button BUTTON (buttons below)", ReadButton},
    {"click", "X,Y", "click the main window at X,Y from its top left corner", ReadPoint},
    {"wait", "MS", "let MS milliseconds of the virtual clock pass (at most a day)",
     ReadMilliseconds},
    {"expose", nullptr, "uncover the main window, as when a window above it goes", ReadNothing},
    {"shot", "FILE.png", "save the main window as a PNG picture", ReadWindowPicture},
    {"screen", "FILE.png", "save the whole screen as a PNG picture", ReadScreenPicture},
};

std::string FormText(const StepForm& form) {
    return form.argument ? std::string(form.verb) + ":" + form.argument : form.verb;
}

} // namespace

std::optional<Step> ParseStep(const std::string& text, std::string& why) {
    const size_t colon = text.find(':');
    const std::string verb = text.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    why = "not a step";
    for (const StepForm& form : kForms) {
        const bool takes_argument = form.argument != nullptr;
        // A colon must be there exactly when the form takes an argument: type alone and expose:
        // match no row, but type: with nothing after it does.
        if (verb != form.verb || takes_argument != (colon != std::string::npos)) {
            continue;
        }
        // Each row starts from a new Step, so a reader that fails leaves nothing behind. Expose
        // only fills the field until the reader sets the kind.
        Step step{StepKind::Expose, text, arg};
        if (form.read(arg, step, why)) {
            return step;
        }
    }
    return std::nullopt;
}

std::string StepsHelp() {
    size_t width = 0;
    for (const StepForm& form : kForms) {
        width = std::max(width, FormText(form).size());
    }
    std::string help = "Steps:\n";
    for (const StepForm& form : kForms) {
        const std::string name = FormText(form);
        // The longest form, screen:FILE.png, has 15 characters, so each description starts 17
        // after the indent: key:NAME gets 9 spaces.
        help += "  " + name + std::string(width + 2 - name.size(), ' ') + form.what + "\n";
    }
    help += "\nKey names for key:NAME:\n ";
    for (const KeyName& k : kKeys) {
        help += std::string(" ") + k.name;
    }
    help += "\n\nButtons for click:BUTTON:\n";
    for (const Button& b : kButtons) {
        const std::string name = b.name;
        // Buttons use the forms' width. The subtraction is unsigned, so a name longer than width +
        // 2 would wrap round to a huge count.
        help += "  " + name + std::string(width + 2 - name.size(), ' ') + b.what + "\n";
    }
    return help;
}
