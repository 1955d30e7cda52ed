#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {
// Built on first use: registrars in other libraries may run before this file's statics.
std::vector<ResetRegistry::Entry>& Registered() {
    static auto* entries = new std::vector<ResetRegistry::Entry>();
    return *entries;
}
}  // namespace

bool ResetRegistry::Add(Entry entry) {
    Registered().push_back(std::move(entry));
    return true;
}

std::vector<const ResetRegistry::Entry*> ResetRegistry::Entries() {
    std::vector<const Entry*> out;
    for (const Entry& e : Registered()) out.push_back(&e);
    std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) {
        return std::tie(a->order, a->name) < std::tie(b->order, b->name);
    });
    return out;
}

void ResetRegistry::ResetAll() {
    for (const Entry* e : Entries()) e->reset();
}

}  // namespace engine
