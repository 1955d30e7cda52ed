#include "meta/SaveSystem.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace kelvane {
namespace {

/// The record in a file, or nothing (with the reason logged) when it cannot be used.
std::optional<SaveData> ReadRecord(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("Save file '{}' exists but cannot be read: it is not a regular file.", path);
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never pulled into memory. If the size cannot
    // be found, the read below is still tried.
    if (!ec && size > SaveSystem::MaxFileBytes) {
        engine::Log::Error("Save file '{}' is {} bytes, too large to be a save; ignoring it.", path, size);
        return std::nullopt;
    }
    std::string error;
    auto text = engine::Files::ReadAllText(path, &error);
    if (!text) {
        engine::Log::Error("Save file '{}' exists but cannot be read: {}", path, error);
        return std::nullopt;
    }
    auto record = SaveData::FromJson(*text, &error);
    if (!record) engine::Log::Warning("Save file '{}' could not be parsed ({}).", path, error);
    return record;
}

}  // namespace

std::string SaveSystem::PrimaryPath() { return engine::Paths::persistentDataPath() + FileName; }
std::string SaveSystem::BackupPath() { return engine::Paths::persistentDataPath() + BackupFileName; }

void SaveSystem::Load() {
    const std::string primary = PrimaryPath();
    std::error_code ec;
    // Anything at the path counts as a file that exists, readable or not.
    if (!std::filesystem::exists(primary, ec)) {
        data = SaveData{};
        return;
    }
    if (auto record = ReadRecord(primary)) {
        data = std::move(record);
        return;
    }
    const std::string backup = BackupPath();
    if (!std::filesystem::exists(backup, ec)) {
        data = SaveData{};
        return;
    }
    auto record = ReadRecord(backup);
    data = record ? std::move(*record) : SaveData{};
}

bool SaveSystem::Save() {
    if (!data) return false;
    const std::string text = data->ToJson();
    // Each write replaces its file whole or not at all, so a primary that cannot be
    // replaced (a folder in its place, say) is no reason to keep the backup stale.
    const bool primary = engine::Files::WriteAllText(PrimaryPath(), text);
    const bool backup = engine::Files::WriteAllText(BackupPath(), text);
    if (!primary && backup)
        engine::Log::Error("Save file '{}' could not be replaced; the record is kept in '{}'.", PrimaryPath(), BackupPath());
    else if (!primary || !backup)
        engine::Log::Error("The save was not written to {}.", !primary && !backup ? "either file" : "the backup");
    return primary && backup;
}

ENGINE_RESET(SaveSystem, data);

}  // namespace kelvane
