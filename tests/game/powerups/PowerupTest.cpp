// Taking powerups: first and repeat takes, working copies, stats, descriptions, the
// player's destruction, the tripled take and the debugging apply.
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/PowerupIcon.h"
#include "frontend/PowerupListUI.h"
#include "game/gun/GunScene.h"
#include "game/perks/PerkScene.h"
#include "perks/triggers/NotificationTriggers.h"
#include "perks/triggers/PlayerEventTriggers.h"
#include "perks/triggers/TimeTriggers.h"
#include "powerups/PerkTest.h"
#include "powerups/TripleNextPowerup.h"
#include "upgrades/XPPickup.h"

namespace kelvane::PowerupSystem::testing {
namespace {

using PerkSystem::PerkEffect;
using namespace PerkSystem::Triggers;

/// Counts into a shared tally, so the count survives the working copy it belongs to.
class TallyAction : public PerkSystem::Action {
public:
    static inline int tally = 0;
    static inline std::vector<std::string> log;
    // SetUp does not reset this hook, so a test that sets it must put it back to nullptr before
    // the locals its lambda captured go out of scope.
    static inline std::function<void()> onActivate;
    std::string tag;
    void Activate(engine::GameObject*) override {
        ++tally;
        log.push_back(tag);
        // The hook runs last, so it sees this activation already counted and logged.
        if (onActivate) onActivate();
    }
};
ENGINE_TYPE(TallyAction, PerkSystem::Action) { t.Field("tag", &TallyAction::tag); }

class PowerupTest : public PerkSystem::testing::PerkScene {
public:
    void SetUp() override {
        PerkScene::SetUp();
        TallyAction::tally = 0;
        TallyAction::log.clear();
    }

    // Takes ownership of the trigger and pairs it with a fresh TallyAction. Effects made without a
    // tag log an empty string, so tests that use them check the tally instead of the log.
    template <class T>
    static PerkEffect Tally(std::unique_ptr<T> trigger, std::string tag = {}) {
        PerkEffect e;
        auto a = std::make_unique<TallyAction>();
        a->tag = std::move(tag);
        e.trigger = std::move(trigger);
        e.action = std::move(a);
        return e;
    }
    static std::unique_ptr<OnShootTrigger> EveryShot() { return std::make_unique<OnShootTrigger>(); }
    // Reads the bonus alone, without the base of 1: two takes of 0.25 give 0.5, not 1.5. It
    // dereferences stats, so it must not be called once the stats holder is destroyed.
    float Mult(StatType t) const { return (*stats)[t].MultiplierBonus(); }
};

// The two powerups differ in stackedEffects. Plain has none, so its second take equips effects
// again. Stacking has one, so its first take equips effects and the later two equip stackedEffects
// instead.
TEST_F(PowerupTest, RepeatTakesApplyStatsAgainAndEquipStackedEffectsWhenThereAreAny) {
    Powerup* plain = MakePowerup("Plain");
    // The fields are the stat, whether the change is flat, the flat amount and the multiplier. The
    // flag decides which of the two amounts counts.
    plain->statChanges = {{StatType::FireRate, false, 0, 0.25f}};
    plain->effects.push_back(Tally(EveryShot(), "plain"));
    Powerup* stacking = MakePowerup("Stacking");
    stacking->statChanges = {{StatType::MaxAmmo, true, 2, 0}};
    stacking->effects.push_back(Tally(EveryShot(), "first"));
    stacking->stackedEffects.push_back(Tally(EveryShot(), "stack"));

    std::vector<engine::Object*> applied;
    kelvane::testing::Observer observer(Powerup::AppliedNotifcation,
                                        [&](engine::Object* sender, NotificationArg) { applied.push_back(sender); });
    perks->Equip(plain);
    perks->Equip(plain);
    perks->Equip(stacking);
    perks->Equip(stacking);
    perks->Equip(stacking);

    EXPECT_FLOAT_EQ(Mult(StatType::FireRate), 0.5f);
    // Stat changes apply on all three takes, 3 x 2 = 6, including the two that equip
    // stackedEffects in place of effects.
    EXPECT_EQ((*stats)[StatType::MaxAmmo].FlatBonus(), 6);
    ASSERT_EQ(applied.size(), 5u);
    for (engine::Object* sender : applied) {
        EXPECT_NE(sender, plain);
        EXPECT_NE(sender, stacking) << "the copy is the sender, not the asset";
    }
    gun->OnShoot.Invoke();
    // Sorting takes the firing order out of the comparison: the test fixes which effects fire and
    // how often, not their sequence.
    std::sort(TallyAction::log.begin(), TallyAction::log.end());
    EXPECT_EQ(TallyAction::log, (std::vector<std::string>{"first", "plain", "plain", "stack", "stack"}))
        << "two independent copies of effects, one first-take effect and two stacked ones";
    // Five takes leave two entries, because a repeat take raises the count of the existing entry
    // instead of adding another.
    EXPECT_EQ(perks->equippedPerks().size(), 2u);
    EXPECT_EQ(perks->TakeCount(stacking), 3);
    // The asset itself was never equipped.
    EXPECT_FALSE(stacking->effects[0]._subscribed);
}

TEST_F(PowerupTest, WorkingCopiesAreNewObjectsThatShareAssetsAndCountAsTheSamePowerup) {
    Powerup* prereq = MakePowerup("Prereq");
    Powerup* asset = MakePowerup("Asset");
    PowerupTreeUIData tree;
    asset->prereqs = {prereq};
    asset->powerupTreeUIData = &tree;
    asset->nameStrID = "some_name";
    PerkEffect limited = Tally(std::make_unique<OnShootTrigger>());
    limited.limitActivations = true;
    // The limit is set on the asset before it is equipped, so both takes get it through their
    // copies.
    limited.limit = 1;
    asset->effects.push_back(std::move(limited));

    perks->Equip(asset);
    perks->Equip(asset);
    ASSERT_EQ(perks->equippedPerks().size(), 1u);
    // The first take made this entry and the second added none, so index 0 is the copy from the
    // first take.
    const Powerup* copy = perks->equippedPerks()[0].get();
    EXPECT_NE(copy, asset);
    // Trigger and action must be separate objects per copy, since they carry running state such as
    // the subscription. Prerequisites, tree data and the name are plain references or values and
    // compare equal below.
    EXPECT_NE(copy->effects[0].trigger.get(), asset->effects[0].trigger.get());
    EXPECT_NE(copy->effects[0].action.get(), asset->effects[0].action.get());
    EXPECT_EQ(copy->prereqs, asset->prereqs);
    EXPECT_EQ(copy->powerupTreeUIData, &tree);
    EXPECT_EQ(copy->nameStrID.key, "some_name");
    // The relation must hold from copy to asset and from asset to copy, because callers may hold
    // either one. Has(copy) below relies on the same idea.
    EXPECT_TRUE(copy->IsSame(asset));
    EXPECT_TRUE(asset->IsSame(copy));
    EXPECT_FALSE(copy->IsSame(prereq));
    EXPECT_TRUE(perks->Has(copy));

    // Each take has its own limit: two takes of a once-only effect fire twice in all.
    for (int i = 0; i < 4; ++i) gun->OnShoot.Invoke();
    // Four shots reach both takes. A limit shared between them would give 1, and no limit at all
    // would give 8.
    EXPECT_EQ(TallyAction::tally, 2);
}

TEST_F(PowerupTest, AnInstantEffectRunsBeforeTheNextEffectIsEquipped) {
    Powerup* asset = MakePowerup("Order");
    asset->effects.push_back(Tally(std::make_unique<InstantTrigger>(), "instant"));
    asset->effects.push_back(Tally(EveryShot(), "shot"));
    std::vector<bool> secondSubscribed;
    // This runs inside Equip and reads the last entry, so it also needs the working copy to be in
    // equippedPerks before its effects are equipped.
    TallyAction::onActivate = [&] { secondSubscribed.push_back(perks->equippedPerks().back()->effects[1]._subscribed); };
    perks->Equip(asset);
    TallyAction::onActivate = nullptr;
    // One element means the instant effect fired once; false means the shot effect behind it was
    // not yet subscribed at that moment.
    EXPECT_EQ(secondSubscribed, std::vector<bool>{false});
    EXPECT_TRUE(perks->equippedPerks()[0]->effects[1]._subscribed);
}

TEST_F(PowerupTest, DestroyingThePlayerUnequipsEveryTake) {
    Powerup* asset = MakePowerup("Hits");
    asset->effects.push_back(Tally(std::make_unique<OnXPPickupTrigger>()));
    // The chance is set to 1 so that no random roll can make the counts below vary. The cast is
    // needed because the effect holds its trigger by base type, and the change comes before Equip
    // so the copies inherit it.
    dynamic_cast<OnXPPickupTrigger*>(asset->effects[0].trigger.get())->chanceToActivate = 1;
    perks->Equip(asset);
    perks->Equip(asset);
    engine::GameObject* poster = engine::GameObject::Create("Gem");
    PostNotification(poster, Pickups::XPPickup::XPPickupEvent);
    EXPECT_EQ(TallyAction::tally, 2);
    // Destruction is followed by a frame so that it has taken effect before the second post. The
    // poster is a separate object and is still there to send it.
    engine::Object::Destroy(playerObject);
    Frame();
    PostNotification(poster, Pickups::XPPickup::XPPickupEvent);
    // A take left subscribed would raise the tally to 3, and two would raise it to 4.
    EXPECT_EQ(TallyAction::tally, 2);
}

TEST_F(PowerupTest, DescriptionListsEachStatChangeThenTheText) {
    Powerup* asset = MakePowerup("Described");
    // Both sides look this key up through the same function, so the comparison holds whatever the
    // lookup returns for it.
    asset->desStrID = "no_such_key_for_test";
    // The same size of change shows as +15% but -16%. The float 0.15f lies slightly above 0.15,
    // and rounding down takes 15.000001 to 15 but -15.000001 to -16. The Bounce entry changes
    // nothing, so it shows its label with no number and no line break.
    asset->statChanges = {{StatType::FireRate, false, 0, 0.15f},
                          {StatType::ReloadRate, false, 0, -0.15f},
                          {StatType::MaxAmmo, true, 2, 0},
                          {StatType::MaxHP, true, -1, 0},
                          {StatType::Bounce, false, 0, 0}};
    auto label = [](const char* key) { return LocalizationSystem::GetLocalizedValue(key) + " "; };
    const std::string expected = label("fire_rate_label") + "<color=#f5d6c1>+15%</color><br>" +
                                 label("reload_rate_label") + "<color=#fd5161>-16%</color><br>" +
                                 label("max_ammo_label") + "<color=#f5d6c1>+2</color><br>" +
                                 label("max_hp_label") + "<color=#fd5161>-1</color><br>" + label("bounce_label") +
                                 LocalizationSystem::GetLocalizedValue("no_such_key_for_test");
    EXPECT_EQ(asset->description(), expected);
}

TEST_F(PowerupTest, TripleNextPowerupStacksTheNextTakeTwiceThenGoes) {
    Powerup* first = MakePowerup("First");
    first->statChanges = {{StatType::BulletDamage, false, 0, 0.1f}};
    Powerup* later = MakePowerup("Later");
    later->statChanges = {{StatType::MoveSpeed, false, 0, 0.1f}};
    engine::GameObject* holder = engine::GameObject::Create("Triple");
    holder->AddComponent<TripleNextPowerup>();
    // The take below has to find the component already listening, so frames run first.
    Frame(3);
    int applications = 0;
    kelvane::testing::Observer observer(Powerup::AppliedNotifcation, [&](engine::Object*, NotificationArg) { ++applications; });
    perks->Equip(first);
    // One real take plus two extra ones. The extra takes post the same notification, so a
    // component that answered those as well would push the count past 3.
    EXPECT_EQ(applications, 3);
    EXPECT_EQ(perks->TakeCount(first), 3);
    EXPECT_EQ(perks->equippedPerks().size(), 1u) << "the extra takes are repeats";
    // Three additions of 0.1f may round, hence the tolerance.
    EXPECT_NEAR(Mult(StatType::BulletDamage), 0.3f, 1e-6f);
    // The component is gone after this frame, so the next take counts once and the total goes from
    // 3 to 4.
    Frame();
    perks->Equip(later);
    EXPECT_EQ(perks->TakeCount(later), 1);
    EXPECT_EQ(applications, 4);
}

TEST_F(PowerupTest, PerkTestAppliesTheAssetItselfWithoutListingItAndLogsIt) {
    Powerup* asset = MakePowerup("Debug");
    asset->statChanges = {{StatType::Knockback, false, 0, 0.5f}};
    asset->nameStrID = "debug_perk_name";
    engine::GameObject* go = engine::GameObject::Create("PerkTest");
    auto* test = go->AddComponent<PerkTest>();
    test->player = player;
    test->perk = asset;
    test->AddPerk();
    EXPECT_FLOAT_EQ(Mult(StatType::Knockback), 0.5f);
    // The stats changed above although the list is empty: AddPerk applies the asset directly and
    // does not go through Equip, so no working copy is recorded.
    EXPECT_TRUE(perks->equippedPerks().empty());
    // The capture starts after AddPerk, so a match can come only from SerializePerk.
    engine::LogCapture log;
    test->SerializePerk();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "\"nameStrID\":\"debug_perk_name\""));
}

TEST_F(PowerupTest, WithoutAStatsHolderTheStatsAreSkippedWithAWarningButTheEffectsEquip) {
    // The holder must be gone before Equip looks for it, so a frame follows the destruction.
    engine::Object::Destroy(stats);
    Frame();
    Powerup* asset = MakePowerup("NoStats");
    asset->statChanges = {{StatType::FireRate, false, 0, 0.25f}};
    asset->effects.push_back(Tally(EveryShot()));
    engine::LogCapture log;
    perks->Equip(asset);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot apply stat mods. No stats holder on target game object."));
    gun->OnShoot.Invoke();
    // The missing holder stops the stat changes but not the rest of the take: the effect is still
    // subscribed and fires on the shot.
    EXPECT_EQ(TallyAction::tally, 1);
}

TEST_F(PowerupTest, ThePowerupListAddsOneIconPerApplicationEvenWhileHidden) {
    engine::GameObject* prefab = engine::GameObject::Create("Icon", engine::Runtime::Get().templateScene());
    prefab->AddComponent<engine::Image>();
    prefab->AddComponent<PowerupIcon>();
    // A scale other than 1 on the prefab lets the check below show that the list resets it on the
    // icons it makes.
    prefab->transform()->SetLocalScale({3, 3, 3});
    engine::GameObject* hud = engine::GameObject::Create("PowerupList");
    auto* list = hud->AddComponent<PowerupListUI>();
    list->powerupIconPrefab = prefab;
    // Hidden before the first take and shown only after the last, so the icons depend on the list
    // hearing notifications while inactive.
    hud->SetActive(false);

    engine::Sprite spriteA, spriteB;
    Powerup* a = MakePowerup("A");
    a->icon = &spriteA;
    Powerup* b = MakePowerup("B");
    b->icon = &spriteB;
    perks->Equip(a);
    perks->Equip(b);
    perks->Equip(a);
    engine::GameObject* stranger = engine::GameObject::Create("NotAPowerup");
    // The right notification from a sender that is not a Powerup: the list must check the sender's
    // type before making an icon.
    PostNotification(stranger, Powerup::AppliedNotifcation);
    hud->SetActive(true);
    Frame();
    // The argument true includes inactive children, so a hidden icon could not escape the count.
    std::vector<PowerupIcon*> icons = hud->GetComponentsInChildren<PowerupIcon>(true);
    ASSERT_EQ(icons.size(), 3u) << "one per take, and none for a sender that is no powerup";
    std::vector<const engine::Sprite*> shown;
    for (PowerupIcon* icon : icons) {
        EXPECT_EQ(icon->transform()->localScale().x, 1.0f);
        shown.push_back(icon->GetComponent<engine::Image>()->sprite);
    }
    EXPECT_EQ(shown, (std::vector<const engine::Sprite*>{&spriteA, &spriteB, &spriteA}));
    EXPECT_EQ(icons[0]->data(), perks->equippedPerks()[0].get()) << "bound to the working copy that was applied";
    // The repeat take's copy is not in equippedPerks, so it is matched by identity with IsSame
    // instead of by pointer.
    EXPECT_TRUE(icons[2]->data()->IsSame(a));
    EXPECT_NE(icons[2]->data(), icons[0]->data()) << "the repeat take's own copy";
}

}  // namespace
}  // namespace kelvane::PowerupSystem::testing
