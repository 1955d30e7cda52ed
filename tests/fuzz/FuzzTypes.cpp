// Types the content target loads beside the ones its program links: one of each field
// kind, ranged fields and records that nest, so the engine alone is worth fuzzing.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace fuzz {

enum class FuzzMood { Calm, Angry };
ENGINE_ENUM(FuzzMood, {{"Calm", FuzzMood::Calm}, {"Angry", FuzzMood::Angry}});

// Holds another record of its own type through an owning pointer, so the input alone decides how
// deep a chain goes. The mutator has a token that opens such a record, and repeating it builds the
// nesting.
class FuzzRecord : public engine::Serializable {
public:
    int count = 0;
    std::unique_ptr<FuzzRecord> inner;
};
ENGINE_TYPE(FuzzRecord, void) {
    // The strings are the names content uses, as in the mutator's "inner" token, so renaming one
    // here means changing the tokens and kept inputs too.
    t.Field("count", &FuzzRecord::count, engine::FieldRange::Between(0, 100)).Field("inner", &FuzzRecord::inner);
}

class FuzzData : public engine::Asset {
public:
    float speed = 0;
    std::vector<int64_t> numbers;
    // A plain pointer, unlike the record's inner: this class never frees its target, and assets
    // may point at each other in a ring.
    FuzzData* next = nullptr;
};
ENGINE_TYPE(FuzzData, engine::Asset) {
    t.Field("speed", &FuzzData::speed, engine::FieldRange::AtLeast(0))
        .Field("numbers", &FuzzData::numbers)
        .Field("next", &FuzzData::next);
}

class FuzzThing : public engine::Behaviour {
public:
    // The initialisers on the plain numbers, flags and pointers matter: without them a field that
    // a file leaves out would be indeterminate.
    bool flag = false;
    int32_t size = 0;
    // Eight bits wide, so 256 already lies past its range, well before the 32-bit limits that the
    // tokens aim at.
    uint8_t small = 0;
    double precise = 0;
    std::string label;
    std::vector<float> weights;
    engine::Vector2 offset;
    engine::Vector2Int cell;
    engine::Color tint;
    FuzzMood mood = FuzzMood::Calm;
    FuzzData* data = nullptr;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::GameObject> prefab;
    std::unique_ptr<FuzzRecord> record;
    engine::Event<> onPoke;
    // Registered by name below; the empty body means that calling it changes nothing.
    void Poke() {}
};
ENGINE_TYPE(FuzzThing, engine::Behaviour) {
    t.Field("flag", &FuzzThing::flag)
        .Field("size", &FuzzThing::size, engine::FieldRange::Between(0, 1000))
        .Field("small", &FuzzThing::small)
        .Field("precise", &FuzzThing::precise)
        .Field("label", &FuzzThing::label)
        .Field("weights", &FuzzThing::weights, engine::FieldRange::Between(-1, 1))
        .Field("offset", &FuzzThing::offset)
        .Field("cell", &FuzzThing::cell)
        .Field("tint", &FuzzThing::tint)
        .Field("mood", &FuzzThing::mood)
        .Field("data", &FuzzThing::data)
        .Field("other", &FuzzThing::other)
        .Field("prefab", &FuzzThing::prefab)
        .Field("record", &FuzzThing::record)
        .Field("onPoke", &FuzzThing::onPoke)
        .Method("Poke", &FuzzThing::Poke);
}

}  // namespace fuzz
