#pragma once
// The renderer as an app service: opens the window, or renders offscreen (headless
// with --screenshot) or not at all (headless), paces frames, writes screenshots.
// The app adds it with MainLoop::AddService(&RenderService::Instance()).
#include "engine/app/MainLoop.h"

namespace engine {

class RenderService final : public AppService {
public:
    static RenderService& Instance();
    bool Start(const AppConfig& config) override;
    void Stop() override;
    bool WriteScreenshot(const std::string& file) override;
};

}  // namespace engine
