#pragma once
// Fuzz targets: each takes one input of any bytes and must neither crash, hang nor
// break its own promise (a property check that fails aborts, so the fuzzer keeps the
// input). Run by libFuzzer in the fuzzing build and by a seeded mutation loop in the
// test suite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

/// Up to four content files separated by a line "===": a scene, two templates and a
/// data asset, which may refer to each other; every one is loaded as the game would.
int Content(const uint8_t* data, size_t size);
/// The text as a save file and as a preference file: each loads without a crash, and
/// whatever loads is written and read back unchanged.
int Saves(const uint8_t* data, size_t size);

/// Where the targets write their files: memory when the system has a folder in it, as
/// the saves' flushes to disk would otherwise set the pace.
inline std::filesystem::path ScratchFolder() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

/// The separator between the files of one content input.
inline const std::string kFileSeparator = "\n===\n";

}  // namespace fuzz
