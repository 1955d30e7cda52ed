/*
 * Reads a localized string field from JSON through the reflected field's own reader, in two
 * accepted shapes and two rejected ones, then writes it back and expects the bare key.
 */
#include "frontend/localization/LocalizedString.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "frontend/localization/TextLocalizerUI.h"

namespace kelvane {
namespace {

TEST(LocalizedStringTest, ContentWritesTheBareKey) {
    const engine::TypeInfo* type = engine::TypeRegistry::Of<TextLocalizerUI>();
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->FindField("localizedString");
    ASSERT_NE(field, nullptr);

    engine::Runtime::Get().Reset();
    auto* label = engine::GameObject::Create("label")->AddComponent<TextLocalizerUI>();
    struct Case {
        engine::Json json;
        std::string key;
        bool ok;
    };
    // The rows share one label, so their order matters: the two rejected rows expect "quit"
    // because the second row left it there.
    const Case cases[] = {
        {"play", "play", true},
        {{{"key", "quit"}}, "quit", true},
        {42, "quit", false},  // rejected with its path; the value stays
        {{{"text", "x"}}, "quit", false},
    };
    for (const Case& c : cases) {
        engine::ReadContext ctx;
        ctx.file = "label.json";
        field->read(label, c.json, ctx, "/localizedString");
        EXPECT_EQ(label->localizedString.key, c.key) << c.json.dump();
        EXPECT_EQ(ctx.issues.empty(), c.ok) << c.json.dump();
        if (!c.ok) {
            ASSERT_FALSE(ctx.issues.empty());
            EXPECT_EQ(ctx.issues[0].path, "/localizedString");
        }
    }
    // The value last came from an object with a "key" member, yet it is written as a plain string.
    EXPECT_EQ(field->write(label), engine::Json("quit"));
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane
