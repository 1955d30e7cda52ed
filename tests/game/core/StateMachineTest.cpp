/*
 * Drives a state machine component through state changes and checks which Enter and Exit calls
 * run, and in what order. The sample states write to a common journal that each test compares with
 * the expected sequence. The cases cover returning to a state, changing state from inside Enter,
 * and losing the current state to null or to destruction.
 */
#include "core/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace kelvane {
namespace {

// Global because the machine creates the states itself, so a test has no chance to hand them a
// list. SetUp empties it.
std::vector<std::string> journal;

struct Machine : StateMachine {};

struct Calm : State {
    int visits = 0;
    void Enter() override {
        ++visits;
        journal.push_back("Calm.Enter");
    }
    void Exit() override { journal.push_back("Calm.Exit"); }
};

struct Fight : State {
    void Enter() override { journal.push_back("Fight.Enter"); }
    void Exit() override { journal.push_back("Fight.Exit"); }
};

// Hands over to Fight as soon as it is entered.
struct Opening : State {
    void Enter() override {
        journal.push_back("Opening.Enter");
        // This change is complete when the call returns: Opening has exited and Fight has entered
        // before the next line is recorded.
        GetComponent<Machine>()->ChangeState<Fight>();
        journal.push_back("Opening.Enter done");
    }
    void Exit() override { journal.push_back("Opening.Exit"); }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        journal.clear();
        object = engine::GameObject::Create("machine");
        machine = object->AddComponent<Machine>();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    engine::GameObject* object = nullptr;
    Machine* machine = nullptr;
};

TEST_F(StateMachineTest, StatesAreComponentsOfTheMachineKeptBetweenVisits) {
    EXPECT_EQ(machine->CurrentState(), nullptr);
    // Asking for a state creates its component without entering it. The visit count of 2 further
    // down comes from the two changes to Calm alone.
    Calm* calm = machine->GetState<Calm>();
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->gameObject(), object);
    EXPECT_EQ(machine->GetState<Calm>(), calm);

    machine->ChangeState<Calm>();
    machine->ChangeState<Fight>();
    machine->ChangeState<Calm>();
    EXPECT_EQ(machine->CurrentState(), calm);
    EXPECT_EQ(calm->visits, 2);
    EXPECT_EQ(object->GetComponents<Calm>().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"Calm.Enter", "Calm.Exit", "Fight.Enter", "Fight.Exit", "Calm.Enter"}));
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateDoesNothing) {
    machine->ChangeState<Calm>();
    journal.clear();
    machine->ChangeState<Calm>();
    // Setting the state directly is ignored in the same way as ChangeState when it is already
    // current.
    machine->SetCurrentState(machine->GetState<Calm>());
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineTest, AChangeInsideEnterWinsAndExitsTheFirstStateBeforeTheNextEnters) {
    machine->ChangeState<Opening>();
    // The outer change to Opening finishes after the inner one and must not put Opening back as
    // the current state.
    EXPECT_EQ(machine->CurrentState(), machine->GetState<Fight>());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Opening.Enter", "Opening.Exit", "Fight.Enter", "Opening.Enter done"}));
}

TEST_F(StateMachineTest, TransitionToNullExitsAndLeavesNoState) {
    machine->ChangeState<Fight>();
    machine->Transition(nullptr);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Fight.Enter", "Fight.Exit"}));
}

TEST_F(StateMachineTest, ADestroyedStateIsNoLongerCurrent) {
    machine->ChangeState<Fight>();
    engine::Object::Destroy(machine->GetState<Fight>());
    // The frame lets the destruction go through before the machine is asked for its state.
    engine::Runtime::Get().StepFrames(1);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->ChangeState<Calm>();  // no Exit on the destroyed state
    EXPECT_EQ(journal, (std::vector<std::string>{"Fight.Enter", "Calm.Enter"}));
}

}  // namespace
}  // namespace kelvane
