// tools/steps/step_runner.h: the one interpreter of steps: each is carried out on a screen
// when the program is idle, with the program's window layout (the coefficient box, the Plot,
// Close and OK buttons) where a step names a part of it. morvane-snapshot runs it on the
// headless screen, the page's link on the browser's.
#pragma once

#include "tools/steps/step_screen.h"
#include "tools/steps/steps.h"

#include "platform/win16.h"

#include <string>
#include <vector>

class StepRunner {
public:
    // After the last step (or the first that fails): CloseProgram ends the program as a user
    // would, a message box first; LeaveRunning leaves it to the user.
    enum class AtTheEnd { CloseProgram, LeaveRunning };

    StepRunner(StepScreen& screen, std::vector<Step> steps, AtTheEnd at_the_end)
        : m_screen(screen), m_steps(std::move(steps)), m_at_the_end(at_the_end) {}

    // The screen's idle handler: true when it gave the program something to do. The first
    // step that fails stops the steps.
    bool OnIdle();

    // The message of the step that failed ("step TEXT: why"); empty when none did.
    const std::string& Failure() const { return m_failure; }
    // The step not carried out yet, if any.
    const Step* Pending() const { return m_next < m_steps.size() ? &m_steps[m_next] : nullptr; }

private:
    bool Carry(const Step& step);
    void Fail(const Step& step, const std::string& why);
    HWND MainWindow(const Step& step);
    bool ClickCentreOf(const Step& step, HWND hwnd);
    bool ClickAt(const Step& step);
    bool Expose(const Step& step);
    void Save(const Step& step);
    bool CloseProgram();

    StepScreen& m_screen;
    std::vector<Step> m_steps;
    AtTheEnd m_at_the_end;
    size_t m_next = 0;
    std::string m_failure;
};
