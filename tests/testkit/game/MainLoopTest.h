#pragma once
// Fixtures that run whole programs through the main loop, headless, with the renderer
// service the game binary installs: the autoplay bot from the battle or the title.
#include "engine/app/MainLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderService.h"
#include "testkit/RuntimeTest.h"

namespace kelvane::testkit {

class MainLoopTest : public engine::testkit::RuntimeTest {
protected:
    void SetUp() override {
        // The main loop keeps its services for the whole process: install it once.
        static const bool services = [] {
            engine::MainLoop::AddService(&engine::RenderService::Instance());
            return true;
        }();
        (void)services;
        RuntimeTest::SetUp();
        engine::InputSystem::Get().Install();
    }
};

}  // namespace kelvane::testkit
