// Cloning a bullet-sized template: a root and one child, five components of about
// ten serialized fields each, two references inside the hierarchy.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"

using namespace engine;

namespace bench_clone {

// The type that carries the ten registered fields, mixing floats, ints, a bool, a vector, a colour
// and a string, so a clone has to copy more than plain numbers. LinkedPart derives from it and
// adds the reference.
class Part : public Behaviour {
public:
    float a = 1, b = 2, c = 3, d = 4;
    int e = 5, f = 6;
    bool g = true;
    Vector2 h{1, 2};
    Color i = Color::white();
    std::string j = "bullet";
};
ENGINE_TYPE(Part, Behaviour) {
    t.Field("a", &Part::a).Field("b", &Part::b).Field("c", &Part::c).Field("d", &Part::d).Field("e", &Part::e);
    t.Field("f", &Part::f).Field("g", &Part::g).Field("h", &Part::h).Field("i", &Part::i).Field("j", &Part::j);
}

class LinkedPart : public Part {
public:
    Ref<GameObject> other;
};
ENGINE_TYPE(LinkedPart, Part) { t.Field("other", &LinkedPart::other); }

}  // namespace bench_clone

using namespace bench_clone;

static void BM_InstantiateBulletTemplate(benchmark::State& state) {
    Runtime::Get().Reset();
    GameObject* tpl = GameObject::Create("Bullet", Runtime::Get().templateScene());
    GameObject* child = GameObject::Create("Trail", Runtime::Get().templateScene());
    child->transform()->SetParent(tpl->transform(), false);
    // The two references form a cycle, root to child and child to root, so whichever object is
    // copied first refers to one copied later.
    tpl->AddComponent<LinkedPart>()->other = child;
    child->AddComponent<LinkedPart>()->other = tpl;
    tpl->AddComponent<Part>();
    tpl->AddComponent<Part>();
    child->AddComponent<Part>();
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int n = 0; n < copies; ++n) {
            GameObject* g = Instantiate(tpl);
            benchmark::DoNotOptimize(g);
        }
        // Clearing is left out of the timing. It empties only the active scene; the template was
        // created in the template scene and is still there for the next iteration.
        state.PauseTiming();
        Runtime::Get().activeScene()->Clear();
        state.ResumeTiming();
    }
    // Counts single clones: with Arg(5000), 10 iterations report 50,000 items.
    state.SetItemsProcessed(state.iterations() * copies);
    Runtime::Get().Reset();
}
BENCHMARK(BM_InstantiateBulletTemplate)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
