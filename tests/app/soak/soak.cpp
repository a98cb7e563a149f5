// tests/app/soak/soak.cpp: RunSoak: the runs, their closing, and the checks.
#include "tests/app/soak/soak.h"

#include "app/main_window.h"
#include "graph/graph_state.h"
#include "model/selection.h"
#include "platform/backend/headless.h"
#include "platform/diag.h"
#include "platform/entry.h"
#include "platform/user/user.h"
#include "tests/app/fresh_program.h"
#include "tests/app/soak/random_user.h"
#include "tests/support/live_counts.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

namespace {

using morvane::test::LiveCounts;
using morvane::test::ResetProgram;

// Drives the whole program through repeated runs and checks it from inside its own idle points.
// Run starts runs until the event total is reached; in each, run_program calls back into OnIdle,
// which checks the state, then scripts one random act or, once the run's quota is used up, the
// closing steps. The counters, the list of recent acts and both random generators live across
// runs, so a run depends on those before it and a failure is replayed from the seed, not from a
// run number.
class Soak {
public:
    Soak(uint64_t seed, uint64_t events) : m_seed(seed), m_events(events), m_user(seed) {}

    SoakReport Run() {
        while (m_report.events < m_events) {
            RunProgramOnce();
        }
        return m_report;
    }

private:
    static constexpr size_t kRemembered = 20;
    static constexpr uint64_t kLongestRun = 3000; // events

    // The live counts are taken after the reset and before the backend exists, so whatever the run
    // creates must be gone again when they are compared at the end.
    void RunProgramOnce() {
        ResetProgram();
        const LiveCounts before;
        auto backend = std::make_unique<plat::HeadlessBackend>(plat::Size{1024, 768});
        plat::HeadlessBackend& screen = *backend;
        // Gives 1 to 3000 events: a draw of 7500 leaves 1500, so 1501. At least one act per run
        // keeps the total growing.
        m_run_events = 1 + m_user_length() % kLongestRun;
        m_in_run = 0;
        screen.set_idle_handler([this, &screen] { return OnIdle(screen); });
        plat::EntryOptions entry;
        entry.instance_channel = false; // no second start of a running Morvane
        char program[] = "morvane-soak";
        char* argv[] = {program, nullptr};
        const int code = plat::run_program(WinMain, std::move(backend), 1, argv, entry);
        screen.set_idle_handler(nullptr);
        ++m_report.runs;
        Check(code == 0, "the program's exit code is 0");
        Check(!plat::user::live_timers(), "no timer outlives the program");
        Check(LiveCounts() == before,
              "the run gives back every GDI object, DC, block, file and control record");
    }

    // The program waits: the checks, then the next event, or the end of the run.
    bool OnIdle(plat::HeadlessBackend& screen) {
        CheckRunning();
        // The second test cuts the last run short. Neither counter changes while closing, so each
        // later idle call comes back to Close.
        if (m_in_run >= m_run_events || m_report.events >= m_events) {
            return Close(screen);
        }
        // Remembered before the next check, so the act that broke an invariant is the last one
        // printed.
        Remember(m_user.Act(screen));
        ++m_in_run;
        ++m_report.events;
        return true;
    }

    void CheckRunning() {
        Check(g_generation >= 0 && g_generation <= kGenerations, "g_generation within 0..1000");
        size_t timers = plat::user::live_timers();
        Check(timers <= 1, "at most one timer");
        Check(timers == 0 || g_generation >= 1, "a timer only once a Plot started the curve");
        Check(plat::unsupported_count() == m_unsupported, "no unsupported call");
    }

    // As a user ends it: the box answered first, then the window closed.
    bool Close(plat::HeadlessBackend& screen) {
        // One step per call: the box is answered now, and the window is closed at a later idle
        // call.
        if (FindWindow("#MessageBox", NULL)) {
            screen.key(VK_RETURN);
            Remember("closing: Return to the box");
            return true;
        }
        // With no box and no window left there is nothing more to script.
        if (!IsWindow(g_hwndMain)) {
            return false;
        }
        PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
        screen.advance_by(0);
        Remember("closing: WM_CLOSE");
        return true;
    }

    void Remember(std::string what) {
        m_last.push_back(std::move(what));
        if (m_last.size() > kRemembered) {
            m_last.pop_front();
        }
    }

    void Check(bool holds, const char* what) {
        if (holds) {
            return;
        }
        std::fprintf(stderr,
                     "morvane-soak: broken: %s\n  seed %llu, run %llu, event %llu of the run "
                     "(%llu in all); g_generation %d, timers %zu\n  the last events:\n",
                     what, static_cast<unsigned long long>(m_seed),
                     static_cast<unsigned long long>(m_report.runs),
                     static_cast<unsigned long long>(m_in_run),
                     static_cast<unsigned long long>(m_report.events), g_generation,
                     plat::user::live_timers());
        for (const std::string& event : m_last) {
            std::fprintf(stderr, "    %s\n", event.c_str());
        }
        std::exit(1);
    }

    uint64_t m_seed;
    uint64_t m_events;
    RandomUser m_user;
    // Run lengths have a generator of their own, so drawing one does not shift the sequence of
    // acts. It is seeded from m_seed, which must stay declared above it.
    std::mt19937_64 m_user_length{m_seed ^ 0x5DEECE66Dull};
    SoakReport m_report;
    uint64_t m_run_events = 0;
    uint64_t m_in_run = 0;
    // The count at construction is the baseline, so only calls made during the soak matter.
    size_t m_unsupported = plat::unsupported_count();
    std::deque<std::string> m_last;
};

} // namespace

// Returns only if every check held, since a failed one exits the process; with 0 events no run is
// started.
SoakReport RunSoak(uint64_t seed, uint64_t events) {
    Soak soak(seed, events);
    return soak.Run();
}
