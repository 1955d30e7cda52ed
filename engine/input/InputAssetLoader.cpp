// Content files named "*actions.json" load as input-action assets, so components can
// name them by path ("input/actions.json") like any other asset, and the content
// validator checks them. "input/actions.json#PlayerMap/Fire" names one action.
#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"

namespace engine {

namespace {

const bool registered = [] {
    AssetDatabase::RegisterLoader("actions.json", [](const LoadRequest& req) -> std::unique_ptr<Asset> {
        if (!req.fragment.empty()) {
            auto* asset = dynamic_cast<InputActionAsset*>(AssetDatabase::LoadFor(req.contentPath, *req.ctx, req.jsonPath));
            if (!asset) return nullptr;
            InputAction* action = asset->FindAction(req.fragment);
            if (!action) {
                req.ctx->Error(req.jsonPath.empty() ? "$" : req.jsonPath,
                               "no action '" + req.fragment + "' in " + req.contentPath);
                return nullptr;
            }
            auto ref = std::make_unique<InputActionReference>();
            ref->asset = asset;
            ref->action = action;
            return ref;
        }
        std::string text;
        if (!AssetDatabase::ReadText(req.fullPath, text)) {
            req.ctx->Error("$", "the file cannot be read");
            return nullptr;
        }
        auto asset = InputActionAsset::Parse(text, req.contentPath, req.ctx->issues);
        asset->path = req.contentPath;
        return asset;
    });
    return true;
}();

}  // namespace
}  // namespace engine
