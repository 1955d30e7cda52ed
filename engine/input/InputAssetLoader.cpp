// Content files named "*actions.json" load as input-action assets, so components can
// name them by path ("input/actions.json") like any other asset, and the content
// validator checks them.
#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputActionAsset.h"

namespace engine {

namespace {

const bool registered = [] {
    AssetDatabase::RegisterLoader("actions.json", [](const LoadRequest& req) -> std::unique_ptr<Asset> {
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
