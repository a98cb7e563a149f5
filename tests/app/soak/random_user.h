// tests/app/soak/random_user.h: a user who does random things to the program, from a seed.
//
// Each act scripts one event on the headless screen: typing digits, a point or garbage (or a
// whole coefficient over the box's text), the edit keys, clicks on the edit box, Plot, the
// Range Error box's OK, Close, an expose, or a wait of random length. The same seed gives the same
// acts, so a failure can be run again.
#pragma once

#include "platform/backend/headless.h"
#include "platform/win16.h"

#include <cstdint>
#include <random>
#include <string>

class RandomUser {
public:
    explicit RandomUser(uint64_t seed) : m_random(seed) {}

    // Scripts one event and says what it was.
    std::string Act(plat::HeadlessBackend& screen);

private:
    uint64_t Below(uint64_t n) { return m_random() % n; }
    std::string Type(plat::HeadlessBackend& screen, const char* alphabet, uint64_t most);
    std::string Coefficient(plat::HeadlessBackend& screen);
    std::string Key(plat::HeadlessBackend& screen);
    std::string Click(plat::HeadlessBackend& screen, HWND hwnd, const char* name);
    std::string Wait(plat::HeadlessBackend& screen);

    std::mt19937_64 m_random;
};
