// The battle's screens on every window shape a player may have, from 4:3 to 21:9 and
// phones held upright (9:16, 9:21): the level-up cards lie in one row on a wide screen
// and wrap into centred rows on a tall one with Confirm under them, and every card,
// button and end-screen line stays inside the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/PowerupMenuState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/EndScreenUIC.h"
#include "game/BattleScene.h"
#include "player/PlayerXP.h"
#include "ui/PowerupDescription.h"

namespace kelvane {
namespace {

using engine::GameObject;
using engine::Rect;

// One window size in pixels. The name ends up in the test's own name, so it has to meet the rules
// given where the suite is instantiated.
struct Shape {
    const char* name;
    int w, h;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Shape. Without it a failing parameter is printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class WindowShapesTest : public testing::BattleSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The base class has to be set up before the battle is opened. Both tests therefore start with
    // the battle already laid out for their window size.
    void SetUp() override {
        BattleSceneTest::SetUp();
        OpenBattle(GetParam().w, GetParam().h);
    }
    static Rect ScreenRect(const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->worldRect(); }
    // Allows half a pixel of rounding on each side. The checks are non-fatal, so one run reports
    // each side that is crossed, and the label tells which element it was.
    void ExpectInside(const Rect& r, const std::string& what) const {
        const float w = static_cast<float>(GetParam().w), h = static_cast<float>(GetParam().h);
        EXPECT_GE(r.xMin(), -0.5f) << what;
        EXPECT_LE(r.xMax(), w + 0.5f) << what;
        EXPECT_GE(r.yMin(), -0.5f) << what;
        EXPECT_LE(r.yMax(), h + 0.5f) << what;
    }
    bool portrait() const { return GetParam().h > GetParam().w; }
};

TEST_P(WindowShapesTest, TheLevelUpCardsFitTheWindowInRowsAndConfirmSitsUnderThem) {
    Player::PlayerXP* xp = controller->playerXP.get();
    // One point more than the next level needs forces exactly this level-up. The state is asserted
    // with no frame in between, so the menu has to open inside GainXP itself.
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    ASSERT_TRUE(dynamic_cast<PowerupMenuState*>(controller->CurrentState()));
    Frames(90);  // the cards have slid in
    auto* menu = controller->powerupMenu->GetComponent<UI::PowerupMenu>();
    ASSERT_EQ(menu->toggles.size(), 5u);
    std::vector<Rect> cards;
    for (auto& t : menu->toggles) {
        ASSERT_TRUE(t->gameObject()->activeInHierarchy());
        cards.push_back(ScreenRect(t.get()));
        ExpectInside(cards.back(), t->gameObject()->name);
    }
    // Neighbours pass if the left one ends before the next begins, or if the earlier one lies
    // wholly above the next. The second case covers the wrap from card 2 to card 3 on a tall
    // window. Y grows upwards here.
    for (size_t i = 0; i + 1 < cards.size(); ++i)  // no card covers another
        EXPECT_TRUE(cards[i].xMax() <= cards[i + 1].xMin() + 0.5f || cards[i].yMin() >= cards[i + 1].yMax() - 0.5f) << i;
    const float middle = GetParam().w / 2.0f;
    if (portrait()) {
        // Three over two, the short row centred.
        EXPECT_NEAR(cards[0].center().y, cards[2].center().y, 0.5f);
        EXPECT_LT(cards[3].yMax(), cards[0].yMin());
        // Two cards are centred when the mean of their centres is the window's middle, which is
        // 360 for a 720 wide window.
        EXPECT_NEAR((cards[3].center().x + cards[4].center().x) / 2, middle, 1.0f);
    } else {
        for (const Rect& c : cards) EXPECT_NEAR(c.center().y, cards[0].center().y, 0.5f) << "one row";
    }
    // The first row ends at card 2 when it holds three cards and at card 4 when it holds all five.
    // The same midpoint test then serves both layouts.
    EXPECT_NEAR((cards[0].center().x + cards[portrait() ? 2 : 4].center().x) / 2, middle, 1.0f);
    GameObject* confirm = nullptr;
    // The button is looked up by its object's name, so renaming it ends the test at the assertion
    // below.
    for (auto* b : controller->powerupMenuPanel->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name == "Confirm") confirm = b->gameObject();
    ASSERT_NE(confirm, nullptr);
    const Rect c = confirm->GetComponent<engine::RectTransform>()->worldRect();
    ExpectInside(c, "Confirm");
    for (const Rect& card : cards) EXPECT_LT(c.yMax(), card.yMin()) << "Confirm under the cards";
}

TEST_P(WindowShapesTest, TheEndScreenLinesAndButtonsStayInsideTheWindow) {
    controller->ChangeState<PlayerDeadState>();
    // Waits for the Retry button instead of a fixed time, and gives up after 600 frames. The
    // assertion after the loop tells a timeout from success.
    for (int i = 0; i < 600 && !controller->retryRunButton->gameObject()->activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(controller->retryRunButton->gameObject()->activeInHierarchy());
    EndScreenUIC* end = controller->endScreenUIC.get();
    for (auto& line : end->scorePanels) ExpectInside(line->GetComponent<engine::RectTransform>()->worldRect(), line->name);
    ExpectInside(end->youDiedPanel->GetComponent<engine::RectTransform>()->worldRect(), "the banner");
    // The two icons are taken by position as the banner's first two children, so reordering those
    // children changes what is checked.
    for (GameObject* icon : {end->youDiedPanel->transform()->children()[0]->gameObject(),
                             end->youDiedPanel->transform()->children()[1]->gameObject()})
        ExpectInside(icon->GetComponent<engine::RectTransform>()->worldRect(), icon->name);
    ExpectInside(ScreenRect(controller->retryRunButton.get()), "Retry");
    ExpectInside(ScreenRect(controller->quitToTitleButton.get()), "Title");
}

// Three wide and two tall shapes, so both branches of the card test are run.
const Shape kShapes[] = {
    {"4x3", 1024, 768}, {"16x9", 1280, 720}, {"21x9", 1680, 720}, {"9x16", 720, 1280}, {"9x21", 720, 1680},
};
// GoogleTest accepts only letters, digits and underscores in a parameter name, and each must be
// unique. That is why a shape reads 4x3, as 4:3 would be rejected.
INSTANTIATE_TEST_SUITE_P(EveryShape, WindowShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
