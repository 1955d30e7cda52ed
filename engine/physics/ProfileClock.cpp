// Box2D 2.4 reads the wall clock several times per island and per step to fill
// b2World::GetProfile, which nothing here reads. Every bullet is an island of its own,
// so a night full of them paid thousands of clock reads a step. These definitions take
// the place of the library's (its calls to them go through the symbol table).
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
